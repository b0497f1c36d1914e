#include "runtime/time/NextTurn.h"

#include <QMetaObject>
#include <QObject>

namespace rt {

void NextTurn::post(std::function<void()> callback) {
    cancel();
    context_ = new QObject;
    QMetaObject::invokeMethod(
        context_,
        [this, callback = std::move(callback)] {
            // The context is inside its own event here: let the loop delete it.
            context_->deleteLater();
            context_ = nullptr;
            callback();
        },
        Qt::QueuedConnection);
}

void NextTurn::cancel() {
    delete context_;
    context_ = nullptr;
}

} // namespace rt
