#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace rt {

// One line of an input script, split into words: the step's name and its arguments.
struct ScriptStep {
    int line = 0;
    QString name;
    QStringList arguments;

    // The argument at index as a number; nothing when it is missing or not a number.
    std::optional<double> number(qsizetype index) const;
    // The argument at index as a whole number; nothing when it is missing or not one.
    std::optional<int> integer(qsizetype index) const;
};

// What a step handler answers: done, arguments that do not fit the step, or a failure with a reason.
struct StepResult {
    enum class Kind { Done, BadArguments, Failed };
    Kind kind = Kind::Done;
    QString reason;

    static StepResult done() { return {}; }
    static StepResult badArguments() { return {Kind::BadArguments, {}}; }
    static StepResult failed(QString why) { return {Kind::Failed, std::move(why)}; }
};

} // namespace rt
