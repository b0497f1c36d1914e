/*
 * Checks when the web view counts as visible and which area it covers. A small platform view
 * records the requested rectangle, and a headless host supplies a stage that can be resized.
 * Showing needs both an available platform view and a running controller, so the tests leave out
 * each in turn and then provide both. The platform view is installed before a test first asks for
 * the wrapper.
 */
#include "app/utils/WebView.h"

#include "app/Velmora.h"
#include "app/utils/AppTimer.h"
#include "app/utils/ConfigStorage.h"
#include "app/utils/Translator.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/services/Folders.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Tweener.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using velmora::utils::WebView;

namespace {

// A platform that has a web engine: it remembers where it was asked to show.
class ShowingView : public rt::WebView {
public:
    bool isAvailable() const override { return true; }
    bool show(const QRect& viewport) override {
        viewport_ = viewport;
        shown_ = true;
        return true;
    }
    // Only the flag is cleared, so the last rectangle can still be read after hiding.
    void hide() override { shown_ = false; }
    bool showing() const override { return shown_; }

private:
    bool shown_ = false;
};

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetState();
        saved_ = rt::Folders::paths();
        rt::Folders::setPaths({QStringLiteral(VELMORA_MEDIA_DIR), temp_.filePath("storage"),
                               temp_.filePath("home"), temp_.filePath("documents")});
    }
    void TearDown() override {
        // The wrapper goes first, while the controller and the stage still exist. Installing null
        // then removes the factory, so that a later test does not get a ShowingView.
        WebView::resetInstance();
        rt::Provider<rt::WebView>::install(nullptr);
        controller_.reset();
        host_.reset();
        resetState();
        rt::Folders::setPaths(saved_);
    }
    // These objects and the clock are shared by the whole process, so they are reset both before
    // and after a test.
    static void resetState() {
        rt::Tweener::removeAllTweens();
        rt::Clock::reset();
        velmora::Velmora::resetInstance();
        velmora::utils::Translator::resetInstance();
        velmora::utils::ConfigStorage::resetInstance();
        velmora::utils::AppTimer::reset();
    }
    // A controller on a headless screen, past the step that makes it the running one.
    void startController() {
        host_ = std::make_unique<rt::HeadlessHost>(QSize(480, 800));
        controller_ = velmora::Velmora::make();
        host_->stage().addChild(controller_);
        // The controller becomes the running instance only after some time on the stage. The
        // assert stops a test early if that step has not happened.
        host_->advance(110);
        ASSERT_EQ(velmora::Velmora::instance(), controller_);
    }

    std::unique_ptr<rt::HeadlessHost> host_;
    std::shared_ptr<velmora::Velmora> controller_;
    QTemporaryDir temp_;
    rt::Folders::Paths saved_;
};

TEST_F(WebViewTest, NeverCountsAsVisibleWithoutAWebEngine) {
    startController();
    WebView& web = WebView::instance();
    EXPECT_EQ(&web, &WebView::instance());
    EXPECT_FALSE(web.view().isAvailable());
    // The request is accepted without an error, but visible reports what is really shown.
    web.setVisible(true);
    EXPECT_FALSE(web.visible());
}

TEST_F(WebViewTest, CoversTheWholeStageWhileVisibleAndFollowsItsSize) {
    rt::Provider<rt::WebView>::install([] { return std::make_shared<ShowingView>(); });
    startController();
    WebView& web = WebView::instance();
    // Reads the stage anew at each call, so it gives the expected rectangle both before and after
    // a resize.
    const auto stageRect = [&] {
        return QRect(0, 0, int(host_->stage().stageWidth()), int(host_->stage().stageHeight()));
    };
    web.setVisible(true);
    EXPECT_TRUE(web.visible());
    EXPECT_EQ(web.view().viewport(), stageRect());

    // The resize alone must move the view, with no second setVisible call. The check against 600
    // by 900 also fails if the stage itself kept its old size.
    host_->resize(600, 900);
    EXPECT_EQ(web.view().viewport(), stageRect());
    EXPECT_EQ(web.view().viewport().size(), QSize(600, 900));

    web.setVisible(false);
    EXPECT_FALSE(web.visible());
    host_->resize(300, 500);
    EXPECT_EQ(web.view().viewport().size(), QSize(600, 900)) << "a hidden view is not resized";
}

TEST_F(WebViewTest, WithoutAControllerTheFlagIsKeptButNothingShows) {
    rt::Provider<rt::WebView>::install([] { return std::make_shared<ShowingView>(); });
    WebView& web = WebView::instance();
    web.setVisible(true);
    // The installed view could show, so this result comes from the missing controller.
    EXPECT_FALSE(web.visible());
}

} // namespace
