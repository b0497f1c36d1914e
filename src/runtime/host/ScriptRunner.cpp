/*
 * Turns script text into steps and hands each one to the handler registered under its first word.
 * Lines are parsed and run one at a time, so the steps before a faulty line have already taken
 * effect when the error comes back. An empty optional from run or runStep means success, a string
 * is the error.
 */
#include "runtime/host/ScriptRunner.h"

#include "runtime/services/InFlight.h"

#include <QFile>
#include <QRegularExpression>

namespace rt {

void ScriptRunner::registerStep(const QString& name, const QString& usage, Handler handler) {
    steps_[name] = Entry{usage, std::move(handler)};
}

std::optional<ScriptStep> ScriptRunner::parseLine(const QString& text, int line) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return std::nullopt;
    QStringList words = trimmed.split(spaces);
    // Braces evaluate left to right, so the name is taken out before the rest of the list is
    // moved: "wait 50" gives the name "wait" and the one argument "50".
    ScriptStep step{line, words.takeFirst(), std::move(words)};
    return step;
}

std::optional<QString> ScriptRunner::run(const QString& script) const {
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto step = parseLine(lines[i], int(i + 1));
        if (!step)
            continue;
        if (auto error = runStep(*step))
            return QStringLiteral("line %1: %2").arg(step->line).arg(*error);
    }
    return std::nullopt;
}

std::optional<QString> ScriptRunner::runFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read script '%1': %2").arg(path, file.errorString());
    return run(QString::fromUtf8(file.readAll()));
}

std::optional<QString> ScriptRunner::runStep(const ScriptStep& step) const {
    const auto found = steps_.find(step.name);
    if (found == steps_.end())
        return QStringLiteral("unknown step '%1'").arg(step.name);
    // The virtual clock never outruns an answer the application waits for.
    if (!InFlight::settle())
        return QStringLiteral("a request is still in flight after a minute");
    const StepResult result = found->second.handler(step);
    switch (result.kind) {
    case StepResult::Kind::Done:
        return std::nullopt;
    case StepResult::Kind::BadArguments:
        return QStringLiteral("bad arguments for '%1', expected: %2").arg(step.name, found->second.usage);
    case StepResult::Kind::Failed:
        return QStringLiteral("%1: %2").arg(step.name, result.reason);
    }
    return std::nullopt;
}

} // namespace rt
