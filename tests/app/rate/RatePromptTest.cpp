/*
 * Tests when the application asks the user to rate it and what the prompt does with the answer.
 * AppRate keeps start counters, total run time and the never-ask flag in a small XML file; it
 * allows asking with a run time above 10, a start counter above 5, no start counted as short of
 * space and no refusal. The prompt is offered once per run, either on a requested exit, which it
 * holds back, or after a save. AppRate is a singleton and the folders, clock, volumes and hooks
 * are global, so tests set them up before use.
 */
#include "Pictures.h"
#include "app/HeadlessVelmora.h"
#include "app/rate/AppRate.h"
#include "app/rate/LikeWindow.h"
#include "app/userinterface/UI.h"
#include "app/utils/StatusAnimation.h"
#include "runtime/services/Application.h"
#include "runtime/services/FakeVolumes.h"
#include "runtime/services/Files.h"

#include <QTemporaryDir>
#include <limits>
#include <gtest/gtest.h>

using velmora::rate::AppRate;
using velmora::rate::LikeWindow;

namespace {

// Wraps the counters in the root element AppRate reads and writes. The results are compared byte
// for byte, so added whitespace would break the tests.
QByteArray config(const QByteArray& children) {
    return "<config>" + children + "</config>";
}

// The counters alone, on a storage folder of their own.
class AppRateTest : public ::testing::Test {
protected:
    // The application folder stays as it is and the other three move to the temporary folder. The
    // instance is dropped after the paths change, so the next instance() call works on the new
    // folder, and the clock is reset because run time is taken from it.
    void SetUp() override {
        saved_ = rt::Folders::paths();
        rt::Folders::setPaths({saved_.application, storage_.path(), storage_.path(), storage_.path()});
        AppRate::resetInstance();
        rt::Clock::reset();
    }
    void TearDown() override {
        AppRate::resetInstance();
        rt::Folders::setPaths(saved_);
    }
    QString file() const { return storage_.filePath(AppRate::kFileName); }

    QTemporaryDir storage_;
    rt::Folders::Paths saved_;
};

TEST_F(AppRateTest, TheCountersDecideWhetherToAsk) {
    const struct {
        const char* what;
        QByteArray file;
        bool asks;
    } cases[] = {
        {"no file", {}, false},
        {"settled", config("<runTime>11</runTime><okStorageCounter>6</okStorageCounter>"), true},
        {"runTime of exactly 10", config("<runTime>10</runTime><okStorageCounter>6</okStorageCounter>"),
         false},
        {"only four starts", config("<runTime>99</runTime><okStorageCounter>5</okStorageCounter>"), false},
        {"a start without space",
         config("<runTime>99</runTime><okStorageCounter>9</okStorageCounter><badStorageCounter>1</"
                "badStorageCounter>"),
         false},
        {"never", config("<runTime>99</runTime><okStorageCounter>9</okStorageCounter><neverAsk>1</neverAsk>"),
         false},
        {"malformed", "<config><runTime>99</runTime><okStorageCounter>9", false},
        {"not numbers", config("<runTime>lots</runTime><okStorageCounter>0</okStorageCounter>"), false},
    };
    // The limits are strict: a runTime of 10 is refused and 11 accepted. The start counter begins
    // at 1, so 5 means four starts and 6 is the first value that may ask. A file cut off in the
    // middle gives no permission, even though the numbers in it look high enough.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the instance of the previous case, so that instance() below reads the file written
        // for this one.
        AppRate::resetInstance();
        rt::Files::remove(file());
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(rt::Files::write(file(), c.file));
        }
        EXPECT_EQ(AppRate::instance().canAskUser(), c.asks);
    }
    // Reads the instance left by the last row, so the row with a start counter of 0 has to stay
    // last.
    EXPECT_EQ(AppRate::instance().okStorageCounter(), 1) << "0 reads as the default";
}

TEST_F(AppRateTest, TheRunsTimeIsAddedOncePerRun) {
    ASSERT_TRUE(
        rt::Files::write(file(), config("<okStorageCounter>3</okStorageCounter><runTime>4</runTime>")));
    AppRate& rate = AppRate::instance();
    // 7999 ms count as 7 whole seconds, so 4 becomes 11. The later 5000 ms add nothing, because
    // the first autoRunTime call has already counted this run.
    rt::Clock::advance(7999);
    rate.autoRunTime();
    EXPECT_EQ(rate.runTime(), 11) << "whole seconds";
    rt::Clock::advance(5000);
    rate.autoRunTime();
    EXPECT_EQ(rate.runTime(), 11);
    // Written at once, the counters in the order they were first set.
    EXPECT_EQ(rt::Files::read(file()), config("<okStorageCounter>3</okStorageCounter><runTime>11</runTime>"));
    // neverAsk was not in the file, so it is appended behind the two counters that were.
    rate.setNeverAsk(true);
    EXPECT_EQ(rt::Files::read(file()),
              config("<okStorageCounter>3</okStorageCounter><runTime>11</runTime><neverAsk>1</neverAsk>"));
    EXPECT_FALSE(rate.canAskUser());
}

TEST_F(AppRateTest, CountersAtTheEndOfTheRangeStayThere) {
    // The largest 64-bit value, where one more start or second would overflow; the counters have
    // to stay put instead of wrapping to a negative number.
    const QByteArray most = QByteArray::number(std::numeric_limits<std::int64_t>::max());
    ASSERT_TRUE(rt::Files::write(file(), config("<okStorageCounter>" + most + "</okStorageCounter><badStorageCounter>" +
                                                most + "</badStorageCounter><runTime>" + most + "</runTime>")));
    AppRate& rate = AppRate::instance();
    rate.countStart(true);
    rate.countStart(false);
    rt::Clock::advance(5000);
    rate.autoRunTime();
    EXPECT_EQ(rate.okStorageCounter(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(rate.badStorageCounter(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(rate.runTime(), std::numeric_limits<std::int64_t>::max());
}

// Five starts of the application on one storage folder, each running about four seconds: the
// prompt is offered at the fifth exit and not before.
TEST(RatePromptRuns, TheFifthSettledStartMayAsk) {
    // Lives outside the loop so the counter file survives from one start to the next, while the
    // application is built anew each time.
    QTemporaryDir storage;
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        velmora::testing::HeadlessVelmora app;
        // Only the storage path is replaced, and before app.start(), which counts the start in the
        // file kept there.
        rt::Folders::Paths paths = rt::Folders::paths();
        paths.storage = storage.path();
        rt::Folders::setPaths(paths);
        ASSERT_NO_FATAL_FAILURE(app.start());
        const QString file = storage.filePath(AppRate::kFileName);
        // Counting begins at 1, so the first start writes 2 and the fifth writes 6, the first
        // value above the limit of 5. The check stands here because the count is saved during the
        // start, not at exit.
        EXPECT_TRUE(rt::Files::read(file)->contains(
            QStringLiteral("<okStorageCounter>%1</okStorageCounter>").arg(start + 1).toUtf8()));
        app.host().advance(2000);
        int quits = 0;
        rt::Application::instance().setHooks({.openUrl = nullptr, .quit = [&quits](int) { ++quits; }});
        // When nothing holds the exit back, requestExit returns true and the quit hook runs. At
        // the fifth start it returns false, the prompt opens and quits stays 0.
        const bool exited = rt::Application::instance().requestExit();
        EXPECT_EQ(exited, start < 5);
        EXPECT_EQ(app.controller->getChildByName("like_window") != nullptr, start == 5);
        EXPECT_EQ(quits, start < 5 ? 1 : 0);
        // The hook refers to the local quits, so it has to go before this pass ends.
        rt::Application::instance().setHooks({});
    }
}

// Less than 20,000,000 bytes free at one start stops the asking for good.
TEST(RatePromptRuns, AStartWithLittleSpaceStopsTheAsking) {
    const struct {
        // One byte below and one above the limit, with counters in the file that would otherwise
        // allow asking.
        qint64 free;
        int bad;
    } cases[] = {{19'999'999, 1}, {20'000'001, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free);
        velmora::testing::HeadlessVelmora app;
        const QString file = app.path("storage/" + AppRate::kFileName);
        ASSERT_TRUE(
            rt::Files::write(file, config("<runTime>50</runTime><okStorageCounter>8</okStorageCounter>")));
        // The fake volumes must be in place before app.start(), where the free space is judged.
        // Storage and documents get the same figure, so the result does not depend on which of
        // them is measured.
        auto volumes = std::make_shared<rt::FakeVolumes>();
        volumes->set(app.path("storage"), c.free);
        volumes->set(app.path("documents"), c.free);
        rt::Volumes::setCurrent(volumes);
        ASSERT_NO_FATAL_FAILURE(app.start());
        EXPECT_EQ(AppRate::instance().badStorageCounter(), c.bad);
        EXPECT_EQ(AppRate::instance().canAskUser(), c.bad == 0);
        rt::Volumes::setCurrent(nullptr);
    }
}

// A settled user on a running workspace; quits counts the ends of the application.
struct SettledRun {
    velmora::testing::HeadlessVelmora app;
    int quits = 0;

    // Not a constructor, because fatal assertions need a function returning void; callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE so that they stop as well.
    void start() {
        ASSERT_TRUE(rt::Files::write(app.path("storage/" + AppRate::kFileName),
                                     config("<runTime>50</runTime><okStorageCounter>8</okStorageCounter>")));
        ASSERT_NO_FATAL_FAILURE(app.start());
        // The hook captures this, so a SettledRun must stay in place after start().
        rt::Application::instance().setHooks({.openUrl = nullptr, .quit = [this](int) { ++quits; }});
    }
    // Runs before the members are destroyed, so no quit can reach a counter that is gone.
    ~SettledRun() { rt::Application::instance().setHooks({}); }
    rt::DisplayObjectPtr window() const { return app.controller->getChildByName("like_window"); }
    // Takes the place of a real save: it sends ASK_USER from the document container without any
    // file being saved.
    void askAfterSave() {
        rt::Event ask(velmora::IVelmora::ASK_USER, true);
        app.controller->documentContainer()->dispatchEvent(ask);
    }
};

TEST(LikeWindowTest, TheFaceFollowsTheLanguage) {
    SettledRun run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    // ru, ua and uk share face 3, while de shows the same face as en.
    for (const auto& [language, face] : {std::pair{"en", 1}, {"ru", 3}, {"ua", 3}, {"uk", 3}, {"de", 1}}) {
        velmora::utils::Translator::instance().setLanguage(QString::fromLatin1(language));
        auto prompt = LikeWindow::create(*run.app.controller, nullptr);
        run.app.controller->addChild(prompt);
        EXPECT_EQ(prompt->face(), face) << language;
        velmora::testing::keepPicture(run.app.host().render(), QStringLiteral("rate_prompt_") + language);
        prompt->destroy();
    }
}

// At exit every answer ends the application; after a save every answer returns to the workspace.
TEST(LikeWindowTest, EveryAnswerClosesThePrompt) {
    const struct {
        const char* button;
        bool atExit;
        bool never;
    } cases[] = {{"yes_btn", true, false},  {"later_btn", true, false},  {"never_btn", true, true},
                 {"yes_btn", false, false}, {"later_btn", false, false}, {"never_btn", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.atExit ? " at exit" : " after a save"));
        // A new run for each row, since a run offers the prompt only once.
        SettledRun run;
        ASSERT_NO_FATAL_FAILURE(run.start());
        if (c.atExit) {
            // The prompt holds the exit back here; the quit counted below comes from the tap on a
            // button.
            EXPECT_FALSE(rt::Application::instance().requestExit());
        } else {
            run.askAfterSave();
        }
        ASSERT_NE(run.window(), nullptr);
        EXPECT_TRUE(run.app.tap(QStringLiteral("like_window.") + c.button));
        EXPECT_EQ(run.window(), nullptr);
        EXPECT_EQ(run.quits, c.atExit ? 1 : 0);
        EXPECT_EQ(AppRate::instance().neverAsk(), c.never);
        // The quit hook only counts, so even after an answer at exit the application is still
        // there to be asked again.
        run.askAfterSave();
        EXPECT_EQ(run.window(), nullptr) << "once per run";
    }
}

// After a save the prompt waits for the success tick to go, then stands above a dialog opened
// before, however often the dialog manager raises itself.
TEST(LikeWindowTest, AfterASaveThePromptWaitsForTheTickAndStandsAboveDialogs) {
    SettledRun run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    // A notice that lets painting go on beneath it, as the journal's are, is open before the save.
    ASSERT_NE(velmora::userinterface::UI::instance()->showDialog(
                  QStringLiteral("userinterface.dialogs.UIImageSelectDialog"), QString(), {{"modal", false}}),
              nullptr);
    run.app.stroke({{60, 100}, {200, 140}, {380, 100}});
    ASSERT_TRUE(run.app.tap(QStringLiteral("options_btn")));
    run.app.host().advance(400);
    ASSERT_TRUE(run.app.tap(QStringLiteral("btn_save")));
    // 600 ms after the tap the tick is showing; 1500 ms later activeAnimation is -1, meaning none
    // is running, and the prompt has opened.
    run.app.host().advance(600);
    const auto status = velmora::utils::StatusAnimation::instance();
    ASSERT_EQ(status->activeAnimation(), velmora::utils::StatusAnimation::OK);
    EXPECT_EQ(run.window(), nullptr) << "not under the tick";
    run.app.host().advance(1500);
    EXPECT_EQ(status->activeAnimation(), -1);
    ASSERT_NE(run.window(), nullptr);
    // Three more seconds give the dialog manager time to raise itself. The prompt must still be
    // the last child, the one drawn on top.
    run.app.host().advance(3000);
    const auto& controller = *run.app.controller;
    EXPECT_EQ(controller.getChildAt(controller.numChildren() - 1), run.window()) << "above the dialogs";
    velmora::testing::keepPicture(run.app.host().render(), QStringLiteral("rate_prompt_over_dialog"));
}

} // namespace
