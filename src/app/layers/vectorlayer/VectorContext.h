#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace velmora::layers::vectorlayer {

// What placed objects need of the application around them, handed in by the controller: the
// source dialog, whether the selection tool is active, the change permission and translations.
struct VectorContext {
    // An open source dialog; dropping it closes the dialog and withdraws its answer.
    class SourceDialog {
    public:
        virtual ~SourceDialog() = default;
    };
    // The answer: "webcam" or "file", or none when the dialog was cancelled.
    using SourceAnswer = std::function<void(std::optional<QString> source)>;

    std::function<std::unique_ptr<SourceDialog>(SourceAnswer)> openSourceDialog;
    std::function<bool()> selecting = [] { return false; };
    std::function<bool()> askForChanges = [] { return true; };
    std::function<QString(const QString& key)> translate = [](const QString& key) { return key; };
    // Layer units per interface unit, so that handles keep the interface's size at any zoom.
    std::function<double()> handleScale = [] { return 1.0; };
};

} // namespace velmora::layers::vectorlayer
