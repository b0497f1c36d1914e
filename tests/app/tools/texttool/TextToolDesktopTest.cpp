/*
 * Runs the text tool through real Qt window events on real time: a click opens a field, key events
 * fill it, and Escape turns it into one filed stroke and pixels on the canvas.
 */
#include "app/HeadlessVelmora.h"
#include "app/tools/texttool/TextTool.h"
#include "app/tools/texttool/TextToolField.h"
#include "runtime/host/WindowHost.h"

#include <QTest>
#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

using tools::texttool::TextToolField;

// The application in a real window on real time, with a mouse and a physical keyboard.
TEST(TextToolDesktop, APhysicalKeyboardTypesAndEscapeCommits) {
    HeadlessVelmora app; // the folders and the class-wide state; its own screen stays unused
    rt::Device::Facts facts = rt::Device::facts();
    facts.touch = false;
    facts.dpi = 240;
    facts.language = QStringLiteral("en");
    // The changed copy is put back before the controller is made, so startup already runs with
    // these facts.
    rt::Device::setFacts(facts);
    rt::WindowHost window({480, 800});
    utils::ConfigStorage::instance().write(AppMenus::kTitlePageSeen, true);
    app.controller = Velmora::make();
    window.stage().addChild(app.controller);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // qWaitFor keeps processing events while it polls, and gives false on timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.controller->phase() == Velmora::Phase::Workspace; }));
    app.controller->selectToolById(QStringLiteral("text"));

    const rt::Point tap = app.screen({60, 200});
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(int(tap.x), int(tap.y)));
    const auto field = TextToolField::activeField();
    ASSERT_NE(field, nullptr);
    // Each character travels as the event's text under Key_unknown, so the Cyrillic letters need
    // no key code.
    for (const QChar ch : QStringLiteral("Hi Мир"))
        QTest::sendKeyEvent(QTest::Click, &window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    EXPECT_EQ(field->textField()->text(), QStringLiteral("Hi Мир"));
    QTest::keyClick(&window, Qt::Key_Escape);

    const auto strokes = filedStrokes();
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_TRUE(strokes.front()->entryPoints()[1].get("text").toText().contains(QStringLiteral("Hi Мир")));
    // The local shared pointer keeps the field alive after the commit, so its parent can still be
    // asked for.
    EXPECT_EQ(field->parent(), nullptr) << "the field left the canvas";
    EXPECT_FALSE(app.canvas().equals(rt::Raster(app.canvas().width(), app.canvas().height(), false)));
    // Locals are destroyed in reverse order, window before app, so the controller leaves the stage
    // while both exist.
    window.stage().removeChild(app.controller);
}

} // namespace
} // namespace velmora::testing
