#pragma once

#include "app/layers/vectorlayer/VectorContext.h"
#include "app/userinterface/dialogs/UIDialog.h"
#include "runtime/events/Subscriptions.h"

namespace velmora::controller {

// The image-source dialog as a placed picture holds it: open from construction, answering once
// ("webcam", "file", or none for a cancel); dropping it closes the dialog if it is still up.
class SourceDialog : public layers::vectorlayer::VectorContext::SourceDialog {
public:
    static inline const QString NAME = QStringLiteral("userinterface.dialogs.UIImageSelectDialog");

    // Opens the dialog on the dialog manager; null when there is no manager.
    static std::unique_ptr<SourceDialog> open(layers::vectorlayer::VectorContext::SourceAnswer answer);
    ~SourceDialog() override;

private:
    SourceDialog(userinterface::dialogs::UIDialogPtr dialog, layers::vectorlayer::VectorContext::SourceAnswer answer);

    userinterface::dialogs::UIDialogPtr dialog_;
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::controller
