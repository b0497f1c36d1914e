#pragma once

#include "runtime/host/StageHost.h"
#include "runtime/input/KeyTable.h"

namespace rt {

// A stage without a window, on the virtual clock: tests and the scripted mode inject input, move
// time by hand and render frames to pictures. Input goes through the stage's InputRouter exactly as
// the window host sends it, so what works here works there.
class HeadlessHost {
public:
    // A stage of size screen pixels (portrait 480 x 800 unless told otherwise).
    explicit HeadlessHost(QSize screen = {480, 800});

    Stage& stage() { return host_.stage(); }
    const StagePtr& stagePtr() const { return host_.stagePtr(); }
    InputRouter& input() { return host_.input(); }

    void touchDown(int id, Point position) { input().touchBegin(id, position); }
    void touchMove(int id, Point position) { input().touchMove(id, position); }
    void touchUp(int id, Point position) { input().touchEnd(id, position); }
    void mouseDown(Point position) { input().mouseDown(position); }
    void mouseMove(Point position) { input().mouseMove(position); }
    void mouseUp(Point position) { input().mouseUp(position); }
    void wheel(Point position, int delta) { input().wheel(position, delta); }
    // Presses and releases the key.
    void key(KeyStroke stroke);

    // Moves the virtual clock forward by ms, running the timers and frames that fall due.
    void advance(std::int64_t ms);
    // Moves the virtual clock to the end of the n-th next frame.
    void frames(int n);

    // The screen as it looks now (painted again only if something changed).
    QImage render();
    // The area of the screen the last paint covered.
    const QRegion& painted() const { return host_.painted(); }
    // Changes the screen size; the stage raises "resize".
    void resize(int width, int height) { host_.resize({width, height}); }

private:
    StageHost host_;
};

} // namespace rt
