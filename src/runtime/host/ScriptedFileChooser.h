#pragma once

#include "runtime/platform/FileChooser.h"

#include <QString>
#include <memory>
#include <optional>

namespace rt {

// The file chooser of the scripted mode: the step "pick FILE" answers the chooser that is open with
// that file, or, when none is open, the next one to open. A chooser dropped while open answers
// nothing.
class ScriptedFileChooser : public FileChooser {
public:
    ~ScriptedFileChooser() override;

    bool isAvailable() const override { return true; }
    // Opens; answers at once when a pick is waiting.
    bool browse(const QString& description, const QString& patterns) override;

    // Answers "select" with path (made absolute) on the next turn, to the open chooser or the next.
    static void pick(const QString& path);

private:
    void answerWith(const QString& path);

    static inline ScriptedFileChooser* open_ = nullptr;
    static inline std::optional<QString> waiting_;
};

} // namespace rt
