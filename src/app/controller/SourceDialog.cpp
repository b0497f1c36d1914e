/*
 * Turns the image-source dialog's two outcomes into a single callback. open() asks the dialog
 * manager for the dialog and yields null when there is no manager or no dialog; otherwise the
 * object subscribes to the dialog's OK and cancel events and passes the chosen source, or nothing,
 * to answer.
 */
#include "app/controller/SourceDialog.h"

#include "app/userinterface/UI.h"
#include "app/userinterface/dialogs/DialogEvent.h"

namespace velmora::controller {

using userinterface::dialogs::DialogEvent;

std::unique_ptr<SourceDialog> SourceDialog::open(layers::vectorlayer::VectorContext::SourceAnswer answer) {
    const auto manager = userinterface::UI::instance();
    auto dialog = manager ? manager->showDialog(NAME, QString()) : nullptr;
    if (!dialog)
        return nullptr;
    return std::unique_ptr<SourceDialog>(new SourceDialog(std::move(dialog), std::move(answer)));
}

SourceDialog::SourceDialog(userinterface::dialogs::UIDialogPtr dialog,
                           layers::vectorlayer::VectorContext::SourceAnswer answer)
    : dialog_(std::move(dialog)) {
    subscriptions_.on(*dialog_, DialogEvent::OK_DIALOG, [answer](rt::Event& event) {
        const auto* reply = event.as<events::AdvancedEvent>();
        const auto record = reply ? reply->data().record() : nullptr;
        // An OK event that carries no record is answered like a cancel.
        answer(record ? std::optional(record->get(QStringLiteral("source")).toText()) : std::nullopt);
    });
    subscriptions_.on(*dialog_, DialogEvent::CANCEL_DIALOG, [answer](rt::Event&) { answer(std::nullopt); });
}

SourceDialog::~SourceDialog() {
    // Unsubscribing comes before close(), so nothing the closing dialog raises can reach answer.
    subscriptions_.clear();
    // A dialog that answered is closing already and takes no more presses.
    if (dialog_->parent() && dialog_->mouseEnabled())
        dialog_->close();
}

} // namespace velmora::controller
