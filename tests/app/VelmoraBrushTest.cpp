#include "app/Velmora.h"

#include "app/controller/USerStorage.h"
#include "app/events/AdvancedEvent.h"
#include "app/history/NewTimeMachine.h"
#include "app/tools/ToolClass.h"
#include "app/tools/brushtool/BrushCache.h"
#include "app/tools/brushtool/BrushTool.h"
#include "app/tools/erasertool/EraserTool.h"
#include "app/tools/pickertool/PickerTool.h"
#include "app/utils/AppTimer.h"
#include "app/utils/ConfigStorage.h"
#include "app/utils/Translator.h"
#include "runtime/Clock.h"
#include "runtime/Device.h"
#include "runtime/Folders.h"
#include "runtime/HeadlessHost.h"
#include "runtime/Tweener.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using velmora::Velmora;
using velmora::events::AdvancedEvent;
using velmora::history::NewTimeMachine;
using velmora::tools::brushtool::BrushCache;
using velmora::tools::brushtool::BrushTool;
using velmora::tools::erasertool::EraserTool;
using velmora::tools::pickertool::PickerTool;

namespace {

// The whole application on a headless 480 x 800 screen with a mouse, the real media and a temporary
// storage folder; positions in the tests are in document pixels.
class VelmoraBrushTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetState();
        savedFolders_ = rt::Folders::paths();
        savedFacts_ = rt::Device::facts();
        const QString root = temp_.path();
        rt::Folders::setPaths(
            {QStringLiteral(VELMORA_MEDIA_DIR), root + "/storage", root + "/home", root + "/documents"});
        rt::Device::Facts facts = savedFacts_;
        facts.dpi = 240;
        facts.language = QStringLiteral("en");
        facts.touch = false;
        rt::Device::setFacts(facts);
        host_ = std::make_unique<rt::HeadlessHost>(QSize(480, 800));
        controller = Velmora::make();
        host_->stage().addChild(controller);
        for (int t = 0; t < 2000; t += 10) {
            host_->advance(10);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(controller->phase(), Velmora::Phase::Workspace);
    }
    void TearDown() override {
        controller.reset();
        host_.reset();
        resetState();
        rt::Folders::setPaths(savedFolders_);
        rt::Device::setFacts(savedFacts_);
    }
    static void resetState() {
        rt::Tweener::removeAllTweens();
        rt::Clock::reset();
        Velmora::resetInstance();
        velmora::utils::Translator::resetInstance();
        velmora::utils::ConfigStorage::resetInstance();
        velmora::utils::AppTimer::reset();
        velmora::tools::ToolClass::resetAllOptions();
        NewTimeMachine::reset();
        BrushCache::clear();
        velmora::controller::USerStorage::reset();
    }

    rt::Point screen(rt::Point document) const {
        return controller->documentContainer()->layerContainer()->localToGlobal(document);
    }
    void stroke(const std::vector<rt::Point>& points) {
        host_->mouseDown(screen(points.front()));
        for (std::size_t i = 1; i < points.size(); ++i)
            host_->mouseMove(screen(points[i]));
        host_->mouseUp(screen(points.back()));
    }
    void chooseBrush(int number) { controller->chooseBrush(controller->brushes().at(number - 1)); }
    void setColor(unsigned color) { controller->dispatchEvent(AdvancedEvent(Velmora::UPDATE_COLOR, color)); }
    rt::Raster& canvas() const { return *controller->bitmapLayer()->bitmap(); }

    // A wavy line of n pointer samples.
    static std::vector<rt::Point> wave(double y, int n, double step) {
        std::vector<rt::Point> points;
        for (int i = 0; i < n; ++i)
            points.push_back({30 + i * step, y + 25 * std::sin(i * 0.35)});
        return points;
    }

    std::shared_ptr<Velmora> controller;

private:
    QTemporaryDir temp_;
    std::unique_ptr<rt::HeadlessHost> host_;
    rt::Folders::Paths savedFolders_;
    rt::Device::Facts savedFacts_;
};

} // namespace

TEST_F(VelmoraBrushTest, BrushEraserAndPickerAreSelectedThroughTheController) {
    controller->selectToolById("brush");
    EXPECT_EQ(controller->activeToolClass(), &BrushTool::type());
    EXPECT_EQ(controller->pickers().brushlistMode(), "brush");
    chooseBrush(10);
    EXPECT_EQ(controller->activeBrush(), controller->brushes()[9]);
    EXPECT_EQ(controller->pickers().brushlistMode(), "");
    controller->selectToolById("eraser");
    EXPECT_EQ(controller->activeToolClass(), &EraserTool::type());
    chooseBrush(3);
    EXPECT_EQ(controller->activeToolClass(), &EraserTool::type())
        << "a tip chosen while erasing keeps the eraser";
    EXPECT_EQ(controller->activeBrush(), controller->brushes()[2]);
    controller->selectToolById("picker");
    EXPECT_EQ(controller->activeToolClass(), &PickerTool::type());
    chooseBrush(1);
    EXPECT_EQ(controller->activeToolClass(), &BrushTool::type());
}

TEST_F(VelmoraBrushTest, PaintingWithTipsColoursAndTheEraserReplaysToTheLivePixels) {
    struct Layer {
        const char* tool;
        int brush;
        unsigned color;
        double y;
    };
    const Layer layers[] = {{"brush", 1, 0xD03030, 60},  {"brush", 10, 0x2060C0, 150},
                            {"brush", 5, 0x20A050, 240}, {"brush", 16, 0x202020, 330},
                            {"eraser", 18, 0, 150},      {"brush", 2, 0xE0A000, 420}};
    std::vector<std::shared_ptr<rt::Raster>> live;
    for (const Layer& layer : layers) {
        controller->selectToolById(layer.tool);
        chooseBrush(layer.brush);
        setColor(layer.color);
        stroke(wave(layer.y, 40, 10));
        live.push_back(canvas().clone());
    }
    EXPECT_EQ(canvas().getPixel(30, 60), 0xD03030u) << "the first stamp of a hard round tip";

    NewTimeMachine::setProgress(0);
    EXPECT_TRUE(canvas().equals(rt::Raster(canvas().width(), canvas().height(), false)));
    NewTimeMachine::setProgress(1);
    EXPECT_TRUE(canvas().equals(*live.back()));
    for (int undone = int(std::size(layers)) - 2; undone >= 0; --undone) {
        NewTimeMachine::undo();
        EXPECT_TRUE(canvas().equals(*live[undone])) << "after undoing back to stroke " << undone;
    }
    NewTimeMachine::redo();
    EXPECT_TRUE(canvas().equals(*live[1]));
}

TEST_F(VelmoraBrushTest, PickerSendsTheColourUnderThePointerFromTheController) {
    controller->selectToolById("brush");
    chooseBrush(1);
    setColor(0x3366CC);
    stroke({{200, 200}});
    std::vector<unsigned> picked;
    rt::Listener listening = controller->listen(PickerTool::FORCE_COLOR, [&picked](rt::Event& event) {
        picked.push_back(static_cast<unsigned>(static_cast<AdvancedEvent&>(event).data().toNumber()));
    });
    controller->selectToolById("picker");
    stroke({{200, 200}, {5, 5}});
    EXPECT_EQ(picked, (std::vector<unsigned>{0x3366CC, 0xFFFFFF}));
    EXPECT_EQ(NewTimeMachine::globalBounds()->finish, NewTimeMachine::currentPosition()) << "nothing filed";
}
