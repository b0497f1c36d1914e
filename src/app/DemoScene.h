#pragma once

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Subscriptions.h"

#include <map>
#include <vector>

namespace velmora {

// The scene shown until the painting interface exists: a title bar, a sheet of paper where every
// finger (or a mouse drag) leaves a round stroke, and a toolbar of colour buttons with a swatch clip
// showing the chosen colour. Named nodes: "demo", "title", "paper", "toolbar", "btn_<colour>",
// "btn_clear", "swatch". It follows the stage's size.
class DemoScene {
public:
    // Builds the scene on top of the stage's children; the scene leaves the stage when destroyed.
    explicit DemoScene(rt::Stage& stage);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // The number of strokes on the paper, finished or not.
    int strokeCount() const;

private:
    // Strokes are keyed by touch id; the mouse has one of its own.
    static constexpr int kMouseStroke = -1;

    void buildTitle();
    void buildPaper();
    void buildToolbar();
    void addColourButton(int index);
    void addClearButton();
    void listenForStrokes();
    void layout();
    void drawPaper(double width, double height);

    void chooseColour(int index);
    void beginStroke(int id, rt::Point stagePoint);
    void extendStroke(int id, rt::Point stagePoint);
    void endStroke(int id) { activeStrokes_.erase(id); }
    void clearStrokes();

    rt::Stage& stage_;
    rt::SpritePtr root_;
    rt::SpritePtr title_;
    rt::SpritePtr paper_;
    rt::SpritePtr strokes_;
    rt::ShapePtr strokeMask_;
    rt::SpritePtr toolbar_;
    rt::ClipPtr swatch_;
    std::vector<rt::SpritePtr> buttons_;
    std::map<int, rt::ShapePtr> activeStrokes_;
    int activeTouches_ = 0;
    int colour_ = 0;
    rt::Subscriptions subscriptions_;
};

} // namespace velmora
