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

    bool operator==(const StampKey&) const = default;
};

} // namespace velmora::tools::brushtool
