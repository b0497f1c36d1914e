#pragma once

#include <QString>
#include <map>
#include <optional>

namespace velmora::controller {

// The painter's choices that come back at the next start, kept in the settings store under
// "choices": the active tool, the colour, the brush tip (its place in the list of brushes), the
// material, and the size and intensity of each tool.
class LastingChoices {
public:
    static inline const QString kSettingKey = QStringLiteral("choices");

    struct ToolOptions {
        double size = 0;
        double intensity = 0;
    };
    struct Choices {
        QString tool;
        unsigned color = 0;
        int brush = -1;
        QString material;
        std::map<QString, ToolOptions> options;
    };

    // Stores the choices; the store writes them shortly after.
    static void save(const Choices& choices);
    // The stored choices; none before the first save or when the stored value is not a record.
    static std::optional<Choices> load();
};

} // namespace velmora::controller
