#pragma once

#include <QString>

namespace velmora::tools::brushtool {

// The five values that make a stamp: the tip, its scale, its opacity, its colour and its turn in
// steps of 20 degrees.
struct StampKey {
    QString url;
    double size = 1;
    double intensity = 1;
    unsigned color = 0;
    int rotation = 0;

    // The numbers first: a brush's stamps mostly share their tip and differ in turn or size.
    bool operator==(const StampKey& other) const {
        return size == other.size && rotation == other.rotation && color == other.color &&
               intensity == other.intensity && url == other.url;
    }
};

} // namespace velmora::tools::brushtool
