#pragma once

#include "runtime/host/ScriptStep.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace rt {

// Runs an input script, one step per line. Blank lines and lines starting with '#' are skipped.
// The runner knows no steps of its own: hosts and the application register them by name. The first
// step that is unknown, has bad arguments or fails ends the run with an error naming its line.
// Before each step the runner waits for the requests and worker jobs in flight (InFlight).
class ScriptRunner {
public:
    using Handler = std::function<StepResult(const ScriptStep&)>;

    // Adds or replaces the step `name`; usage (e.g. "wait MS") is quoted when its arguments are wrong.
    void registerStep(const QString& name, const QString& usage, Handler handler);

    // Runs the script text; gives the error of the first step that did not complete, or nothing.
    std::optional<QString> run(const QString& script) const;
    // Reads the UTF-8 file and runs it; an unreadable file is an error too.
    std::optional<QString> runFile(const QString& path) const;

    // Splits one line into a step; nothing for a blank line or a comment.
    static std::optional<ScriptStep> parseLine(const QString& text, int line);

private:
    struct Entry {
        QString usage;
        Handler handler;
    };

    std::optional<QString> runStep(const ScriptStep& step) const;

    std::map<QString, Entry> steps_;
};

} // namespace rt
