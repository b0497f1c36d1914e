/*
 * Forwards Qt's keyboard rectangle changes to setRectangle, for whichever stage last called show.
 */
#include "runtime/input/SystemSoftKeyboard.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace rt {

SystemSoftKeyboard::SystemSoftKeyboard() {
    QInputMethod* method = QGuiApplication::inputMethod();
    connection_ = QObject::connect(method, &QInputMethod::keyboardRectangleChanged, [this, method] {
        setRectangle(Rect::fromQt(method->keyboardRectangle()));
    });
}

SystemSoftKeyboard::~SystemSoftKeyboard() {
    // The lambda captures this and was connected without a context object, so the connection would
    // otherwise outlive the keyboard.
    QObject::disconnect(connection_);
}

bool SystemSoftKeyboard::show(const std::shared_ptr<Stage>& stage) {
    // Set first, so rectangle changes caused by show() reach this stage.
    setStage(stage);
    QGuiApplication::inputMethod()->show();
    return true;
}

void SystemSoftKeyboard::hide() {
    QGuiApplication::inputMethod()->hide();
}

} // namespace rt
