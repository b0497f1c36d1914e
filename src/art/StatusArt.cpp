/*
 * Builds two timed notices and a static signature. A notice is a clip with all its frames prepared
 * in advance: a drawing function is called once per frame, and two formulas turn the frame number
 * into scale and opacity. The script on the last frame stops the clip and raises the completion
 * event. The notice does not remove itself, so that is left to whoever listens.
 */
#include "art/StatusArt.h"

#include "art/Chips.h"
#include "art/Colors.h"
#include "runtime/events/Event.h"
#include "runtime/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace art {

namespace {

constexpr double kDisc = 120;
constexpr double kCardWidth = 300;
constexpr double kCardHeight = 64;

// Scale and opacity at frame f of a notice: up from 0.6 in five frames, held, faded in the last six.
double noticeScale(int f) {
    // Frame 1 starts at 0.68 and frame 5 reaches 1.0, where the minimum holds it.
    return std::min(1.0, 0.6 + 0.08 * f);
}
double noticeAlpha(int f) {
    // Frame 27 is still fully opaque (6 / 6), frame 28 has 5 / 6, and frame 33 has 0, so the
    // notice is already invisible when it completes.
    return std::clamp((StatusArt::kNoticeFrames - f) / 6.0, 0.0, 1.0);
}

// One frame per step, each holding the same drawing scaled and faded.
std::shared_ptr<rt::Clip> notice(const std::function<rt::SpritePtr()>& drawing) {
    auto clip = rt::Clip::create();
    for (int f = 1; f <= StatusArt::kNoticeFrames; ++f) {
        // Each frame needs a drawing of its own, because scale and opacity belong to the object; a
        // shared one would show the last frame's values throughout.
        rt::SpritePtr face = drawing();
        face->setScaleX(noticeScale(f));
        face->setScaleY(noticeScale(f));
        face->setAlpha(noticeAlpha(f));
        clip->addFrame({face});
    }
    // The clip comes in as an argument; capturing the shared pointer in its own script would make
    // the clip keep itself alive. It is stopped before the event goes out, so listeners find it at
    // rest.
    clip->addFrameScript(StatusArt::kNoticeFrames, [](rt::Clip& c) {
        c.stop();
        rt::Event complete(StatusArt::kComplete, true);
        c.dispatchEvent(complete);
    });
    // A notice lies over the workspace, so neither it nor its children take mouse input.
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    return clip;
}

rt::SpritePtr tickDisc() {
    auto face = rt::Sprite::create();
    rt::Graphics& g = face->graphics();
    g.beginFill(Colors::kInk, 0.12);
    g.drawCircle(0, 4, kDisc / 2 + 2);
    g.endFill();
    g.beginFill(Colors::kWhite);
    g.drawCircle(0, 0, kDisc / 2);
    g.endFill();
    // Set only after both discs are drawn, so that they get no outline.
    g.lineStyle(12, Colors::kTeal);
    g.moveTo(-26, 2);
    g.lineTo(-8, 20);
    g.lineTo(28, -18);
    return face;
}

rt::SpritePtr label(const QString& text, double size, unsigned color, double width) {
    auto caption = rt::TextField::create();
    caption->setSelectable(false);
    caption->setMouseEnabled(false);
    rt::TextFormat format;
    format.font = QStringLiteral("Liberation Sans");
    format.size = size;
    format.color = color;
    caption->setDefaultTextFormat(format);
    caption->setX(-width / 2);
    caption->setAutoSize(rt::TextFieldAutoSize::Center);
    caption->setText(text);
    // The holder lets callers position the label while the caption keeps its own offset of -width
    // / 2 inside it.
    auto holder = rt::Sprite::create();
    holder->addChild(caption);
    return holder;
}

rt::SpritePtr failureCard(bool russian) {
    auto face = rt::Sprite::create();
    rt::Graphics& g = face->graphics();
    Chips::square(g, -kCardWidth / 2, -kCardHeight / 2, kCardWidth, 18);
    g.beginFill(Colors::kCoral);
    g.drawCircle(-kCardWidth / 2 + 32, 0, 14);
    g.endFill();
    g.lineStyle(4, Colors::kWhite);
    // The cross is centred on the coral disc: its arms run from 26 to 38 units off the card's left
    // edge, 6 to each side of the disc's centre at 32.
    g.moveTo(-kCardWidth / 2 + 26, -6);
    g.lineTo(-kCardWidth / 2 + 38, 6);
    g.moveTo(-kCardWidth / 2 + 38, -6);
    g.lineTo(-kCardWidth / 2 + 26, 6);
    const QString text =
        russian ? QString::fromUtf8("Картинка не сохранена") : QStringLiteral("The picture was not saved");
    auto caption = face->addChild(label(text, 19, Colors::kInk, kCardWidth - 40));
    // Shifted right of the card's middle to make room for the disc at the left.
    caption->setX(20);
    caption->setY(-12);
    return face;
}

} // namespace

std::shared_ptr<rt::Clip> StatusArt::successNotice() {
    return notice(tickDisc);
}

std::shared_ptr<rt::Clip> StatusArt::failureNotice(bool russian) {
    // The language is fixed when the frames are drawn, so a notice that already exists does not
    // follow a later change.
    return notice([russian] { return failureCard(russian); });
}

rt::SpritePtr StatusArt::watermark() {
    auto mark = rt::Sprite::create();
    rt::Graphics& g = mark->graphics();
    // Three dabs of the emblem's colours, then the name in quiet ink, ending 6 units from the corner.
    const unsigned dabs[] = {Colors::kCoral, Colors::kSun, Colors::kTeal};
    for (int i = 0; i < 3; ++i) {
        g.beginFill(dabs[i]);
        // Centres at -98, -89 and -80 leave 2 units between dabs of radius 3.5.
        g.drawCircle(-98 + 9 * i, -17, 3.5);
        g.endFill();
    }
    auto name = mark->addChild(label(QStringLiteral("Velmora"), 15, Colors::kQuietInk, 80));
    name->setX(-46);
    name->setY(-27);
    return mark;
}

} // namespace art
