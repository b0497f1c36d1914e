#pragma once

#include "app/events/AdvancedEvent.h"

namespace velmora::userinterface::dialogs {

// The answers of the dialogs and the reports of their OK/cancel pair; none of them bubbles. The
// answers carry a record whose field `data` echoes the dialog's `data`.
class DialogEvent : public events::AdvancedEvent {
public:
    static inline const QString CLOSE_DIALOG = QStringLiteral("close_dialog");
    static inline const QString CANCEL_DIALOG = QStringLiteral("cancel_dialog");
    static inline const QString OK_DIALOG = QStringLiteral("ok_dialog");
    static inline const QString OK_BTN_CLICK = QStringLiteral("ok_btn_click");
    static inline const QString CANCEL_BTN_CLICK = QStringLiteral("cancel_btn_click");
    static inline const QString CONTROLS_UPDATE_LAYOUT = QStringLiteral("update_layout");

    explicit DialogEvent(QString type, rt::Value data = {})
        : AdvancedEvent(std::move(type), std::move(data)) {}
    std::unique_ptr<rt::Event> clone() const override { return std::make_unique<DialogEvent>(*this); }
};

} // namespace velmora::userinterface::dialogs
