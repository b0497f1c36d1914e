#include "art/StatusArt.h"

#include "art/Chips.h"
#include "art/Colors.h"
#include "runtime/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace art {

namespace {

constexpr double kDisc = 120;
constexpr double kCardWidth = 300;
constexpr double kCardHeight = 64;

// Scale and opacity at frame f of a notice of total frames: up from 0.6 in five frames, held,
// faded in the last six.
double noticeScale(int f) {
    return std::min(1.0, 0.6 + 0.08 * f);
}
double noticeAlpha(int f, int total) {
    return std::clamp((total - f) / 6.0, 0.0, 1.0);
}

// One frame per step, each holding the same drawing scaled and faded; presses go through it.
void addNoticeFrames(rt::Clip& clip, int total, const std::function<rt::SpritePtr(int)>& drawing) {
    for (int f = 1; f <= total; ++f) {
        rt::SpritePtr face = drawing(f);
        face->setScaleX(noticeScale(f));
        face->setScaleY(noticeScale(f));
        face->setAlpha(noticeAlpha(f, total));
        clip.addFrame({face});
    }
    clip.setMouseEnabled(false);
    clip.setMouseChildren(false);
}

rt::SpritePtr disc() {
    auto face = rt::Sprite::create();
    rt::Graphics& g = face->graphics();
    g.beginFill(Colors::kInk, 0.12);
    g.drawCircle(0, 4, kDisc / 2 + 2);
    g.endFill();
    g.beginFill(Colors::kWhite);
    g.drawCircle(0, 0, kDisc / 2);
    g.endFill();
    return face;
}

// A five-pointed star, its points turned by the frame so that it spins a little as it shows.
rt::SpritePtr starDisc(int f) {
    auto face = disc();
    rt::Graphics& g = face->graphics();
    g.beginFill(Colors::kSun);
    const double turn = -M_PI / 2 + f * 0.02;
    for (int i = 0; i <= 10; ++i) {
        const double r = i % 2 ? 14 : 34, a = turn + i * M_PI / 5;
        i == 0 ? g.moveTo(r * std::cos(a), r * std::sin(a)) : g.lineTo(r * std::cos(a), r * std::sin(a));
    }
    g.endFill();
    return face;
}

// A teal ring filling up around a play mark, so that the wait reads as progress.
rt::SpritePtr resumeDisc(int f) {
    auto face = disc();
    rt::Graphics& g = face->graphics();
    g.lineStyle(8, Colors::kPaperShade);
    g.drawCircle(0, 0, 40);
    g.lineStyle(8, Colors::kTeal);
    const double end = 2 * M_PI * std::min(1.0, f / double(StatusArt::kResumeFrames - 8));
    for (double a = 0; a <= end; a += 0.1)
        a == 0 ? g.moveTo(0, -40) : g.lineTo(40 * std::sin(a), -40 * std::cos(a));
    g.lineStyle();
    g.beginFill(Colors::kInk);
    g.moveTo(-9, -15);
    g.lineTo(17, 0);
    g.lineTo(-9, 15);
    g.endFill();
    return face;
}

rt::SpritePtr tickDisc(int) {
    auto face = disc();
    rt::Graphics& g = face->graphics();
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
    g.moveTo(-kCardWidth / 2 + 26, -6);
    g.lineTo(-kCardWidth / 2 + 38, 6);
    g.moveTo(-kCardWidth / 2 + 38, -6);
    g.lineTo(-kCardWidth / 2 + 26, 6);
    const QString text =
        russian ? QString::fromUtf8("Картинка не сохранена") : QStringLiteral("The picture was not saved");
    auto caption = face->addChild(label(text, 19, Colors::kInk, kCardWidth - 40));
    caption->setX(20);
    caption->setY(-12);
    return face;
}

} // namespace

void StatusArt::addSuccessFrames(rt::Clip& clip) {
    addNoticeFrames(clip, kSuccessFrames, tickDisc);
}

void StatusArt::addFailureFrames(rt::Clip& clip, bool russian) {
    addNoticeFrames(clip, kSuccessFrames, [russian](int) { return failureCard(russian); });
}

void StatusArt::addRateFrames(rt::Clip& clip) {
    addNoticeFrames(clip, kRateFrames, starDisc);
}

void StatusArt::addResumeFrames(rt::Clip& clip) {
    addNoticeFrames(clip, kResumeFrames, resumeDisc);
}

rt::SpritePtr StatusArt::watermark() {
    auto mark = rt::Sprite::create();
    rt::Graphics& g = mark->graphics();
    // Three dabs of the emblem's colours, then the name in quiet ink, ending 6 units from the corner.
    const unsigned dabs[] = {Colors::kCoral, Colors::kSun, Colors::kTeal};
    for (int i = 0; i < 3; ++i) {
        g.beginFill(dabs[i]);
        g.drawCircle(-98 + 9 * i, -17, 3.5);
        g.endFill();
    }
    auto name = mark->addChild(label(QStringLiteral("Velmora"), 15, Colors::kQuietInk, 80));
    name->setX(-46);
    name->setY(-27);
    return mark;
}

} // namespace art
