/*
 * Lets a script open dialogs by name and later write what they answered to a file. installInto()
 * registers two steps that share one Answers object: the dialog step opens a dialog, gives it a
 * copy of the painting and attaches listeners that append a line per answer, and the answers step
 * joins those lines into a file. The lines are not cleared by writing, so a later answers step
 * repeats the earlier ones.
 */
#include "app/DialogSteps.h"

#include "app/Velmora.h"
#include "app/events/AdvancedEvent.h"
#include "app/userinterface/UI.h"
#include "app/userinterface/dialogs/DialogEvent.h"
#include "runtime/core/Record.h"
#include "runtime/events/Listener.h"
#include "runtime/services/Files.h"

#include <QStringList>
#include <vector>

namespace velmora {

using userinterface::dialogs::DialogEvent;

namespace {

// The answers heard so far and the listeners that hear them.
struct Answers {
    QStringList lines;
    // Kept beside the lines because the handlers hold a reference to this object and must not
    // outlive it.
    std::vector<rt::Listener> listeners;
};

// The answer's text fields, "name=value", apart from the echoed `data`.
QString fieldsOf(const rt::Event& event) {
    // An event of another class yields a null pointer here, which ends as an empty string and not
    // as an error.
    const auto* answer = dynamic_cast<const events::AdvancedEvent*>(&event);
    const auto record = answer ? answer->data().record() : nullptr;
    QStringList fields;
    if (record)
        for (const auto& [name, value] : record->fields())
            if (name != QLatin1String("data") && value.isText())
                fields << name + QLatin1Char('=') + value.toText();
    return fields.join(QLatin1Char(' '));
}

// The painting as the record a dialog opened by a script echoes; none before the workspace.
rt::Value paintingRecord() {
    const auto controller = Velmora::instance();
    const auto& layer = controller ? controller->bitmapLayer() : nullptr;
    if (!layer || !layer->bitmap())
        return {};
    // A clone, so the dialog's picture does not follow later changes to the painting.
    return rt::Value(rt::Record{{QStringLiteral("bitmap"), rt::Value::ref(layer->bitmap()->clone())}});
}

rt::StepResult open(Answers& answers, const rt::ScriptStep& step) {
    if (step.arguments.isEmpty())
        return rt::StepResult::badArguments();
    const auto manager = userinterface::UI::instance();
    if (!manager)
        return rt::StepResult::failed(QStringLiteral("no dialog manager yet"));
    const QString name = step.arguments[0];
    // The arguments after the name become the header again, joined by single spaces: "dialog
    // dialog_info Hello there" passes "Hello there".
    const auto dialog = manager->showDialog(name, step.arguments.mid(1).join(QLatin1Char(' ')));
    if (!dialog)
        return rt::StepResult::failed(QStringLiteral("no dialog %1").arg(name));
    dialog->setData(paintingRecord());
    // Keeps the part after the last dot, so "userinterface.dialogs.UIImageSelectDialog" is logged
    // as "UIImageSelectDialog"; a name without dots stays whole.
    const QString className = name.section(QLatin1Char('.'), -1);
    for (const QString& type :
         {DialogEvent::OK_DIALOG, DialogEvent::CANCEL_DIALOG, DialogEvent::CLOSE_DIALOG})
        answers.listeners.push_back(dialog->listen(type, [&answers, className](rt::Event& event) {
            answers.lines
                << QStringList{className, event.type(), fieldsOf(event)}.join(QLatin1Char(' ')).trimmed();
        }));
    return rt::StepResult::done();
}

rt::StepResult write(const Answers& answers, const rt::ScriptStep& step) {
    if (step.arguments.size() != 1)
        return rt::StepResult::badArguments();
    // The text always ends in a line break, so with no answers yet the file holds just that one.
    if (!rt::Files::write(step.arguments[0],
                          (answers.lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()))
        return rt::StepResult::failed(QStringLiteral("cannot write '%1'").arg(step.arguments[0]));
    return rt::StepResult::done();
}

} // namespace

void DialogSteps::installInto(rt::ScriptRunner& runner) {
    // Each call makes a new collection, owned jointly by the two step functions.
    const auto answers = std::make_shared<Answers>();
    runner.registerStep(QStringLiteral("dialog"), QStringLiteral("dialog NAME [HEADER]"),
                        [answers](const rt::ScriptStep& step) { return open(*answers, step); });
    runner.registerStep(QStringLiteral("answers"), QStringLiteral("answers FILE.txt"),
                        [answers](const rt::ScriptStep& step) { return write(*answers, step); });
}

} // namespace velmora
