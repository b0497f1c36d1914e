/*
 * Follows the application's controller from its launch to the workspace and then through the
 * requests it serves. A launch shows two start pictures while the configuration, tools and
 * language load, and the phase becomes Workspace once all are read; a file that fails to load
 * stops the chain. The fixture builds a new application for each test or table case, and the tests
 * move its time on with run(). Requests are events that bubble up from a child of the controller,
 * so they take the path that interface parts use.
 */
#include "app/Velmora.h"
#include "app/HeadlessVelmora.h"

#include "app/events/AdvancedEvent.h"
#include "app/utils/AppTimer.h"
#include "app/utils/Translator.h"
#include "runtime/display/NodePath.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/input/SimulatedSoftKeyboard.h"
#include "runtime/services/Application.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Tweener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using velmora::Velmora;
using velmora::VelmoraPtr;
using velmora::utils::Translator;
using Phase = Velmora::Phase;

namespace {

// The lines written to the "velmora" debug category while a test runs.
QStringList logLines;

// While this handler is installed, messages of other categories are dropped. The category pointer
// is tested first because a message context can come without one.
void recordLog(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (context.category && QLatin1String(context.category) == QLatin1String("velmora"))
        logLines << message;
}

struct Screen {
    int width;
    int height;
    double dpi;
};

// A fresh runtime and application state per test, with the real media and a temporary storage folder.
class VelmoraTest : public ::testing::Test {
protected:
    // Must be paired with TearDown(). A second call in a row would save recordLog itself as the
    // previous handler, and the real one would be lost.
    void SetUp() override {
        app.emplace();
        logLines.clear();
        previousHandler_ = qInstallMessageHandler(recordLog);
    }

    void TearDown() override {
        qInstallMessageHandler(previousHandler_);
        app.reset();
        // The keyboard and the hooks are installed globally and not in the fixture, so a test's
        // own versions would reach the next test unless they were replaced here.
        rt::SoftKeyboard::install(nullptr);
        rt::Application::instance().setHooks(rt::Application::Hooks::system());
    }

    // Starts the next case of a table from a fresh state.
    void restart() {
        TearDown();
        SetUp();
    }

    // Puts the controller on a headless screen of a device with these facts.
    void launch(Screen screen = {480, 800, 240}, const QString& language = QStringLiteral("en")) {
        // Returns with the first start picture showing; loading goes on only as run() moves the
        // time forward.
        app->launch({screen.width, screen.height}, screen.dpi, language);
    }
    void run(std::int64_t ms) { app->run(ms); }

    void start(Screen screen = {480, 800, 240}, const QString& language = QStringLiteral("en")) {
        launch(screen, language);
        // One second is enough for the whole start with intact media. A failed check here ends
        // this helper, not the test that called it.
        run(1000);
        ASSERT_EQ(controller()->phase(), Phase::Workspace);
    }

    // Makes a copy of the media in folder the application folder, with file holding content instead
    // (missing when content is null).
    static void useMediaWith(const QTemporaryDir& media, const char* file, const char* content) {
        // The listing covers plain files in the top folder, so the language folder is made
        // separately, with the English file alone. Tests using this media have to start in
        // English.
        for (const QString& name : QDir(VELMORA_MEDIA_DIR).entryList(QDir::Files))
            QFile::copy(QStringLiteral(VELMORA_MEDIA_DIR) + "/" + name, media.filePath(name));
        QDir(media.path()).mkpath("language");
        QFile::copy(QStringLiteral(VELMORA_MEDIA_DIR "/language/en.xml"), media.filePath("language/en.xml"));
        // The copy is removed first, which leaves the file missing when content is null.
        QFile::remove(media.filePath(file));
        if (content) {
            QFile written(media.filePath(file));
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(content);
        }
        // Replaces the application folder and keeps the other paths. The call belongs between
        // restart() and launch(), before loading begins, and the temporary folder has to outlive
        // the run.
        rt::Folders::Paths paths = rt::Folders::paths();
        paths.application = media.path();
        rt::Folders::setPaths(paths);
    }

    // A child of the controller from which requests bubble up, as interface parts raise them.
    rt::SpritePtr part() { return controller()->addChild(rt::Sprite::create()); }

    // The last argument makes the event bubble, so that it climbs from the part to the controller.
    // Without data the request carries an empty value.
    static void request(rt::DisplayObject& from, const QString& type, rt::Value data = {}) {
        from.dispatchEvent(velmora::events::AdvancedEvent(type, std::move(data), true));
    }

    // Returns an index for counted(), and counting starts at the subscription. The listener shares
    // the number through its own pointer, so later counters can enlarge the vector without
    // disturbing it.
    int countEvents(const QString& type) {
        auto count = std::make_shared<int>(0);
        listeners_.on(*controller(), type, [count](rt::Event&) { ++*count; });
        counters_.push_back(count);
        return static_cast<int>(counters_.size()) - 1;
    }
    int counted(int counter) const { return *counters_[counter]; }

    const VelmoraPtr& controller() const { return app->controller; }
    rt::Stage& stage() { return host().stage(); }
    rt::HeadlessHost& host() { return app->host(); }

    std::optional<velmora::testing::HeadlessVelmora> app;

private:
    QtMessageHandler previousHandler_ = nullptr;
    std::vector<std::shared_ptr<int>> counters_;
    rt::Subscriptions listeners_;
};

TEST_F(VelmoraTest, ShowsStartPictureOneThenTwoThenBuildsTheWorkspace) {
    launch();
    ASSERT_NE(controller()->getChildByName("start_picture_1"), nullptr);
    // The picture changes between 90 and 110 ms after the launch; the two short runs enclose that
    // moment.
    run(90);
    EXPECT_EQ(controller()->phase(), Phase::StartPicture1);
    run(20);
    EXPECT_EQ(controller()->phase(), Phase::StartPicture2);
    EXPECT_EQ(controller()->getChildByName("start_picture_1"), nullptr);
    EXPECT_NE(controller()->getChildByName("start_picture_2"), nullptr);
    EXPECT_EQ(Velmora::instance(), controller());
    // Brings the total to 1010 ms. The counts below are those of the real media, so adding a
    // brush, tool or material there means changing them.
    run(900);
    ASSERT_EQ(controller()->phase(), Phase::Workspace);
    EXPECT_EQ(controller()->brushes().size(), 18u);
    EXPECT_EQ(controller()->tools().size(), 8u);
    EXPECT_EQ(controller()->materials().size(), 6u);
    // The merge put the tools of "tools.xml" under the configuration's "config".
    EXPECT_NE(controller()->config()->getStorageByPath("config.tools.tool[id=picker]"), nullptr);
    EXPECT_EQ(controller()->documentStage(), &stage());
}

TEST_F(VelmoraTest, DebugLogShowsTheChainInOrder) {
    start();
    // The whole list is compared, so an extra or repeated line fails as well as one out of order.
    const QStringList expected = {"start application", "init",  "load config", "load tools",
                                  "load language en",  "create"};
    EXPECT_EQ(logLines, expected);
}

TEST_F(VelmoraTest, DeviceLanguageChoosesTheLanguage) {
    // The device codes "ua", "uk" and "ru" all lead to Russian. Others, such as "de" and the empty
    // code, fall back to English.
    const struct {
        const char* device;
        const char* language;
        const char* newButton;
    } cases[] = {
        {"ua", "ru", "новый"}, {"uk", "ru", "новый"}, {"ru", "ru", "новый"},
        {"de", "en", "new"},   {"en", "en", "new"},   {"", "en", "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        restart();
        start({480, 800, 240}, QString::fromUtf8(c.device));
        EXPECT_EQ(Translator::instance().getLanguage(), QString::fromUtf8(c.language));
        EXPECT_EQ(Translator::instance().getElement("menu.new"), QString::fromUtf8(c.newButton));
    }
}

TEST_F(VelmoraTest, CreateWaitsOneStepAfterTheLanguageIsReady) {
    launch();
    std::int64_t readyAt = -1;
    rt::Subscriptions subs;
    run(100);
    subs.on(Translator::instance(), Translator::TRANSLATOR_READY,
            [&](rt::Event&) { readyAt = rt::Clock::now(); });
    // Advances in steps of 10 ms to catch the moment of readiness closely, and gives up at 2000 ms
    // so that a language that never loads fails the test and does not hang it.
    while (readyAt < 0 && rt::Clock::now() < 2000)
        run(10);
    ASSERT_GE(readyAt, 0);
    EXPECT_EQ(controller()->phase(), Phase::StartPicture2);
    // Counted from the end of the loop, the workspace is still missing after 90 ms and there after
    // 110.
    run(90);
    EXPECT_EQ(controller()->phase(), Phase::StartPicture2);
    run(20);
    EXPECT_EQ(controller()->phase(), Phase::Workspace);
}

// A configuration that cannot be read stops the chain at start picture 2, without a crash or a retry.
TEST_F(VelmoraTest, BrokenConfigurationLeavesStartPictureTwo) {
    // The last log line shows how far the chain came: with a broken config.xml it ends at "load
    // config", and the tools are not tried.
    const struct {
        const char* what;
        const char* file;
        const char* content; // null: the file is missing
        const char* lastLine;
    } cases[] = {
        {"damaged config.xml", "config.xml", "<config><brushes><brush>", "load config"},
        {"missing config.xml", "config.xml", nullptr, "load config"},
        {"missing tools.xml", "tools.xml", nullptr, "load tools"},
        {"damaged tools.xml", "tools.xml", "<config><tools>", "load tools"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        QTemporaryDir media;
        ASSERT_NO_FATAL_FAILURE(useMediaWith(media, c.file, c.content));

        launch();
        // Twice the time a normal start is given, so a late retry would show up as another log
        // line or phase.
        run(2000);
        EXPECT_EQ(controller()->phase(), Phase::StartPicture2);
        EXPECT_NE(controller()->getChildByName("start_picture_2"), nullptr);
        EXPECT_EQ(logLines.last(), QString::fromUtf8(c.lastLine));
        EXPECT_TRUE(controller()->brushes().empty());
    }
}

// A start that cannot go on says which file stopped it, on the start picture, and ends with an error.
TEST_F(VelmoraTest, ABrokenStartSaysWhichFileAndEndsWithAnError) {
    // One case for each file the start reads: a damaged configuration, a missing tools file and a
    // damaged language file.
    const struct {
        const char* file;
        const char* content;
    } cases[] = {
        {"config.xml", "<config><brushes><brush>"},
        {"tools.xml", nullptr},
        {"language/en.xml", "<dialogs>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        restart();
        QTemporaryDir media;
        ASSERT_NO_FATAL_FAILURE(useMediaWith(media, c.file, c.content));
        std::vector<int> ended;
        // The hook records the exit code in place of ending the test process.
        rt::Application::instance().setHooks({.openUrl = nullptr, .quit = [&ended](int code) { ended.push_back(code); }});
        launch();
        run(2000);
        EXPECT_TRUE(ended.empty()) << "the picture says why first";
        // The quit comes once the message has had its time on the screen, exactly once and with
        // code 1.
        run(Velmora::kProblemShownMs);
        EXPECT_EQ(ended, std::vector<int>{1});
        const auto tagline = std::dynamic_pointer_cast<rt::TextField>(
            rt::NodePath::find(stage(), "start_picture_2.start_tagline"));
        ASSERT_NE(tagline, nullptr);
        EXPECT_EQ(tagline->text(), QString("%1 is missing or damaged").arg(c.file));
    }
}

TEST_F(VelmoraTest, FitsTheScreenWithTheDensityLimit) {
    // The figures show a scale of dpi / 200: 264 dpi gives 1.32. It does not go below 0.8 at 96
    // dpi, yet small screens get less so that 465 x 700 units fit. At 480 x 800 and 240 dpi, 1.2
    // would leave 400 units across, so the scale becomes 480 / 465.
    const struct {
        Screen screen;
        double scale;
        double unitsWide, unitsHigh;
        double docScale;
        double docWidth, docHeight;
        double containerScale;
    } cases[] = {
        {{480, 800, 240}, 480 / 465.0, 465, 775, 1, 480, 706.0645, 465 / 480.0},
        {{1536, 2048, 264}, 1.32, 1163.636, 1551.515, 1, 1536, 1927.88, 0.97 / 1.32},
        {{2560, 1600, 160}, 0.8, 3200, 2000, 1.28, 2000, 1193.125, 0.97 / 0.8 * 1.28},
        {{800, 1280, 96}, 0.8, 1000, 1600, 1, 800, 1207.2, 0.97 / 0.8},
        {{320, 480, 160}, 480 / 700.0, 466.667, 700, 1, 320, 417.6, 700 / 480.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << " x " << c.screen.height);
        restart();
        start(c.screen);
        EXPECT_NEAR(controller()->scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(controller()->scaleY(), c.scale, 1e-9);
        EXPECT_NEAR(controller()->size().width, c.unitsWide, 1e-3);
        EXPECT_NEAR(controller()->size().height, c.unitsHigh, 1e-3);
        EXPECT_EQ(controller()->size().unscaledWidth, c.screen.width);
        EXPECT_EQ(controller()->size().unscaledHeight, c.screen.height);
        EXPECT_DOUBLE_EQ(controller()->docScale(), c.docScale);
        EXPECT_NEAR(controller()->documentSize().width, c.docWidth, 1e-3);
        EXPECT_NEAR(controller()->documentSize().height, c.docHeight, 1e-3);
        EXPECT_EQ(controller()->documentSize().x, 0);
        EXPECT_EQ(controller()->documentSize().y, 0);
        // In the first case the container's 465 / 480 cancels the scale of 480 / 465, so one
        // document pixel covers one screen pixel.
        EXPECT_NEAR(controller()->screenFit().documentScale, c.containerScale, 1e-9);
    }
}

TEST_F(VelmoraTest, StageResizeFitsAgainAndTellsListeners) {
    start();
    const int fits = countEvents(Velmora::STAGE_RESIZE);
    const int documents = countEvents(Velmora::DOCUMENT_RESIZE);
    // The density stays at 240 dpi, so the scale is 240 / 200 = 1.2 and the width 801 / 1.2 =
    // 667.5 units. Listeners hear of the new fit, but the document keeps its size and sends no
    // event.
    host().resize(801, 1280);
    EXPECT_EQ(counted(fits), 1);
    EXPECT_EQ(counted(documents), 0);
    EXPECT_DOUBLE_EQ(controller()->scaleX(), 1.2);
    EXPECT_DOUBLE_EQ(controller()->size().width, 801 / 1.2);
    EXPECT_TRUE(controller()->screenFit().large);
    EXPECT_EQ(stage().scaleMode(), rt::StageScaleMode::NoScale);
    EXPECT_EQ(stage().aspectRatio(), rt::StageAspectRatio::Portrait);
}

TEST_F(VelmoraTest, DocumentResizeRequestKeepsAtLeast100) {
    start();
    // Each side is raised to 100 by itself: 50 x 300 becomes 100 x 300. The position is taken over
    // unchanged, as the last case shows with 5, 6.
    const struct {
        rt::Rect requested;
        rt::Rect document;
    } cases[] = {
        {{0, 0, 50, 300}, {0, 0, 100, 300}},
        {{0, 0, 300, 20}, {0, 0, 300, 100}},
        {{0, 0, 0, 0}, {0, 0, 100, 100}},
        {{5, 6, 640, 480}, {5, 6, 640, 480}},
    };
    const int resizes = countEvents(Velmora::DOCUMENT_RESIZE);
    auto from = part();
    for (const auto& c : cases) {
        request(*from, Velmora::DOCUMENT_RESIZE_REQUEST,
                rt::Value::ref(std::make_shared<rt::Rect>(c.requested)));
        EXPECT_EQ(controller()->documentSize(), c.document);
    }
    EXPECT_EQ(counted(resizes), 4);
    // Requests without a rectangle, whether empty or a plain number, change nothing and send no
    // resize event.
    request(*from, Velmora::DOCUMENT_RESIZE_REQUEST);
    request(*from, Velmora::DOCUMENT_RESIZE_REQUEST, 250);
    EXPECT_EQ(counted(resizes), 4);
    EXPECT_EQ(controller()->documentSize(), cases[3].document);
}

// The shift keeps the edited field in the middle of the part of the screen the keyboard leaves free.
TEST_F(VelmoraTest, KeyboardShiftMovesTheFieldIntoView) {
    start();
    auto keyboard = std::make_unique<rt::SimulatedSoftKeyboard>();
    // The reference is taken before ownership moves to SoftKeyboard; the object itself stays where
    // it is, so the test can go on steering it.
    rt::SimulatedSoftKeyboard& soft = *keyboard;
    rt::SoftKeyboard::install(std::move(keyboard));
    auto field = controller()->addChild(rt::TextField::create());
    field->setType(rt::TextFieldType::Input);
    field->setHeight(20);
    const double s = controller()->scaleX();
    // The shift is the middle of the free part minus the field's centre. A bottom keyboard from
    // 500 leaves a middle of 250, so 250 - 400 = -150. At 700 the result of -450 is limited to the
    // keyboard's height, -300. A shift towards the keyboard is dropped, giving 0 for the field at
    // 100. With the keyboard on top the middle is 550 and 450 moves by 100. A keyboard narrower
    // than the stage shifts nothing.
    const struct {
        const char* where;
        rt::Rect keyboard;
        double fieldCentre; // screen pixels, unshifted
        double shift;
    } cases[] = {
        {"bottom, field low", {0, 500, 480, 300}, 400, -150},
        {"bottom, field under the keyboard", {0, 500, 480, 300}, 700, -300},
        {"bottom, field in the upper half", {0, 500, 480, 300}, 100, 0},
        {"top, field high", {0, 0, 480, 300}, 450, 100},
        {"top, field at the very top", {0, 0, 480, 300}, 50, 300},
        {"top, field low", {0, 0, 480, 300}, 700, 0},
        {"narrower than the stage", {10, 500, 460, 300}, 700, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Dividing by the scale turns screen pixels into the controller's units; taking off 10,
        // half the field's height, puts its centre at the wanted place.
        field->setY(c.fieldCentre / s - 10);
        stage().setFocus(field);
        soft.showAt(host().stagePtr(), c.keyboard);
        EXPECT_NEAR(controller()->y(), c.shift, 1e-9);
        // The keyboard goes with the focus, and the interface moves back.
        stage().setFocus(nullptr);
        EXPECT_EQ(controller()->y(), 0);
        // With a keyboard open, focusing the field is enough to move it into view.
        soft.showAt(host().stagePtr(), c.keyboard);
        EXPECT_EQ(controller()->y(), 0);
        stage().setFocus(field);
        EXPECT_NEAR(controller()->y(), c.shift, 1e-9);
        // An empty rectangle means the keyboard has closed, which also brings the interface back
        // while the field still has the focus.
        soft.setRectangle({});
        EXPECT_EQ(controller()->y(), 0);
        stage().setFocus(nullptr);
    }
}

TEST_F(VelmoraTest, ActiveBrushAndMaterialStartWithTheFirstAndKeepTheChoice) {
    launch();
    // There is no brush to choose until the configuration has been loaded.
    EXPECT_EQ(controller()->activeBrush(), nullptr);
    run(1000);
    ASSERT_EQ(controller()->phase(), Phase::Workspace);
    const auto first = controller()->activeBrush();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getStorageAsString("name"), "@general.brush@ 1");
    // Asking again gives the same brush, so reading the active brush does not move the choice.
    EXPECT_EQ(controller()->activeBrush(), first);
    controller()->setActiveBrush(controller()->brushes()[9]);
    EXPECT_EQ(controller()->activeBrush(), controller()->brushes()[9]);
    EXPECT_EQ(controller()->activeMaterial()->getStorageAsString("id"), "longfur");
    controller()->setActiveMaterial(controller()->materials()[2]);
    EXPECT_EQ(controller()->activeMaterial()->getStorageAsString("id"), "fur");
}

TEST_F(VelmoraTest, UpdateColorStoresTheColourAsUnsigned) {
    start();
    // The data may be of another type: the text "255" is read as a number, -1 wraps to 0xFFFFFFFF,
    // 12.7 loses its fraction and an empty value gives 0.
    const struct {
        rt::Value data;
        unsigned color;
    } cases[] = {
        {0xFF8800u, 0xFF8800}, {QStringLiteral("255"), 255}, {-1, 0xFFFFFFFF}, {12.7, 12}, {rt::Value(), 0},
    };
    auto from = part();
    for (const auto& c : cases) {
        request(*from, Velmora::UPDATE_COLOR, c.data);
        EXPECT_EQ(controller()->activeColor(), c.color);
    }
}

TEST_F(VelmoraTest, ModesAnimateTheirPositions) {
    start();
    auto from = part();
    // The position is 1 for the workspace, 0 for the main mode and -1 for the export. The request
    // starts a movement: at 250 ms it is under way, and by 550 ms it has arrived.
    EXPECT_EQ(controller()->workspacePosition(), 1);
    request(*from, Velmora::SHOW_MAIN_MODE);
    run(250);
    EXPECT_GT(controller()->workspacePosition(), 0);
    EXPECT_LT(controller()->workspacePosition(), 1);
    run(300);
    EXPECT_EQ(controller()->workspacePosition(), 0);
    request(*from, Velmora::EXPORT_VELMORA);
    run(550);
    EXPECT_EQ(controller()->workspacePosition(), -1);

    request(*from, Velmora::TOGGLE_SHARE);
    EXPECT_TRUE(controller()->shareMode());
    run(450);
    EXPECT_EQ(controller()->sharePosition(), 1);
    // Setting the mode that already holds must not start another movement.
    controller()->setShareMode(true);
    EXPECT_FALSE(rt::Tweener::isTweening(controller().get()));
    request(*from, Velmora::TOGGLE_SHARE);
    EXPECT_FALSE(controller()->shareMode());
    run(450);
    EXPECT_EQ(controller()->sharePosition(), 0);
}

TEST_F(VelmoraTest, SetLanguageAndClearDocumentReachTheirServices) {
    start();
    auto from = part();
    request(*from, Velmora::SET_LANGUAGE, QStringLiteral("ru"));
    // The new language is loaded over time, so its texts are looked up only after a short run.
    run(100);
    EXPECT_EQ(Translator::instance().getElement("menu.save"), QString::fromUtf8("сохранить"));
    velmora::utils::AppTimer::time();
    velmora::utils::AppTimer::time();
    request(*from, Velmora::CLEAR_DOCUMENT);
    EXPECT_EQ(velmora::utils::AppTimer::counter(), 1);
}

// The rate prompt is offered once per run when the counters allow: on "ask_user" after a save, or
// when the application exits, which then waits for the answer.
TEST_F(VelmoraTest, RatePromptIsOfferedOncePerRun) {
    // Declared outside the loop because the hook keeps a reference to it, and the hook stays
    // installed until the next restart or TearDown().
    int quits = 0;
    const QByteArray settled = "<config><runTime>50</runTime><okStorageCounter>8</okStorageCounter></config>";
    // With no counters the exit goes through without a window. With 50 and 8 stored, the first
    // exit opens the window and is held back. When the window was already offered by ASK_USER, the
    // same counters let the exit pass.
    const struct {
        const char* what;
        QByteArray counters;
        bool askFirst;
        int windows;
        bool exits;
    } cases[] = {
        {"a fresh installation", {}, false, 0, true},
        {"exit asks and stays", settled, false, 1, false},
        {"asked after a save", settled, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // The file has to be in its final state before start(), so that the run begins with the
        // counters of this case.
        rt::Files::remove(rt::Folders::storage() + "/rate.info");
        if (!c.counters.isEmpty()) {
            ASSERT_TRUE(rt::Files::write(rt::Folders::storage() + "/rate.info", c.counters));
        }
        rt::Application::instance().setHooks({.openUrl = nullptr, .quit = [&quits](int) { ++quits; }});
        quits = 0;
        start();
        if (c.askFirst) {
            auto from = part();
            // Asked twice on purpose: the second request comes when the prompt has already been
            // offered in this run.
            request(*from, velmora::IVelmora::ASK_USER);
            request(*from, velmora::IVelmora::ASK_USER);
        }
        EXPECT_EQ(rt::Application::instance().requestExit(), c.exits);
        // The quit hook runs exactly when requestExit() allowed the exit; a held exit must not
        // reach it.
        EXPECT_EQ(quits, c.exits ? 1 : 0);
        EXPECT_EQ(controller()->userAsked(), c.windows > 0);
        EXPECT_EQ(controller()->getChildByName("like_window") != nullptr, c.windows > 0);
        EXPECT_TRUE(logLines.contains("exiting"));
    }
}

} // namespace
