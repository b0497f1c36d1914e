/*
 * Lets a script move through the painting's history and write down what it finds. Undo, redo and
 * progress act on the time machine through its static calls and need no controller. The other two
 * steps write files: one the bitmap layer's pixels as a PNG, the other a text listing of the filed
 * strokes and the current position. Such a listing can be compared between runs, since its numbers
 * are written exactly.
 */
#include "app/HistorySteps.h"

#include "app/Velmora.h"
#include "app/history/NewTimeMachine.h"
#include "app/tools/ToolClass.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/services/Files.h"

#include <QLocale>
#include <QStringList>
#include <set>

#include <array>

namespace velmora {

using history::NewTimeMachine;

void HistorySteps::installInto(rt::ScriptRunner& runner) {
    struct Entry {
        const char* name;
        const char* usage;
        rt::ScriptRunner::Handler handler;
    };
    const std::array entries{
        Entry{"undo", "undo", &HistorySteps::undo},
        Entry{"redo", "redo", &HistorySteps::redo},
        Entry{"progress", "progress VALUE", &HistorySteps::progress},
        Entry{"canvas", "canvas FILE.png", &HistorySteps::canvas},
        Entry{"history", "history FILE.txt", &HistorySteps::history},
    };
    // The table's order has no effect on the handlers; a new step needs only another entry with
    // its name, usage and function.
    for (const Entry& entry : entries)
        runner.registerStep(QString::fromLatin1(entry.name), QString::fromLatin1(entry.usage), entry.handler);
}

rt::StepResult HistorySteps::undo(const rt::ScriptStep& step) {
    if (!step.arguments.isEmpty())
        return rt::StepResult::badArguments();
    // The step reports done whatever this call found to undo, so a script cannot learn from the
    // result whether anything changed.
    NewTimeMachine::undo();
    return rt::StepResult::done();
}

rt::StepResult HistorySteps::redo(const rt::ScriptStep& step) {
    if (!step.arguments.isEmpty())
        return rt::StepResult::badArguments();
    NewTimeMachine::redo();
    return rt::StepResult::done();
}

rt::StepResult HistorySteps::progress(const rt::ScriptStep& step) {
    const auto value = step.number(0);
    // Exactly one number from 0 to 1 is accepted, both ends included: 0.25 passes, while 1.5, a
    // word or a second argument is refused.
    if (step.arguments.size() != 1 || !value || *value < 0 || *value > 1)
        return rt::StepResult::badArguments();
    NewTimeMachine::setProgress(*value);
    return rt::StepResult::done();
}

rt::StepResult HistorySteps::canvas(const rt::ScriptStep& step) {
    if (step.arguments.size() != 1)
        return rt::StepResult::badArguments();
    const auto controller = Velmora::instance();
    // A missing controller gives a null layer, so the test below covers no controller, no layer
    // and no bitmap with one message.
    const auto& layer = controller ? controller->bitmapLayer() : nullptr;
    if (!layer || !layer->bitmap())
        return rt::StepResult::failed(QStringLiteral("no canvas yet"));
    // Encoded first and written in one go, so that a full disk fails the step instead of leaving a part.
    const auto png = rt::ImageCodec::encodePng(layer->bitmap()->image());
    if (!png || !rt::Files::writeScratch(step.arguments[0], *png))
        return rt::StepResult::failed(QStringLiteral("cannot write '%1'").arg(step.arguments[0]));
    return rt::StepResult::done();
}

namespace {

// Writes the fewest digits that read back as the same double, so 0.1 stays "0.1" and no precision
// is lost.
QString number(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// One line per filed stroke, in the order of the time index: its class, first and last time and
// number of records; then the position and the end of the time line.
QString historyText() {
    QStringList lines;
    std::set<const history::ToolEntry*> listed;
    for (const auto& [cell, entries] : NewTimeMachine::cells())
        for (const auto& entry : entries)
            if (listed.insert(entry.get()).second)
                lines << QStringLiteral("%1 %2 %3 %4")
                             .arg(entry->toolClass().name(), number(entry->firstTime()),
                                  number(entry->recentTime()))
                             .arg(entry->length());
    // The bounds are empty when there is no time line, and the last line then ends in "finish
    // none".
    const auto& bounds = NewTimeMachine::globalBounds();
    lines << QStringLiteral("position %1 finish %2")
                 .arg(number(NewTimeMachine::currentPosition()),
                      bounds ? number(bounds->finish) : QString("none"));
    return lines.join('\n') + '\n';
}

} // namespace

rt::StepResult HistorySteps::history(const rt::ScriptStep& step) {
    if (step.arguments.size() != 1)
        return rt::StepResult::badArguments();
    if (!rt::Files::write(step.arguments[0], historyText().toUtf8()))
        return rt::StepResult::failed(QStringLiteral("cannot write '%1'").arg(step.arguments[0]));
    return rt::StepResult::done();
}

} // namespace velmora
