#include "art/StatusArt.h"

#include "art/Chips.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "runtime/events/Event.h"
#include "runtime/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace art {

namespace {

constexpr double kDisc = 120;
constexpr double kCross = 18;

// Scale and opacity at frame f of a notice: up from 0.6 while it pops, held, then faded out.
double noticeScale(int f) {
    return std::min(1.0, 0.6 + 0.4 * f / StatusArt::kPopFrames);
}
double noticeAlpha(int f, int total) {
    return std::clamp(double(total - f) / StatusArt::kFadeFrames, 0.0, 1.0);
}

// The notices' texts are single lines in boxes as wide as their words, which need no alignment.
rt::TextFieldPtr plainLine(double size, unsigned color, bool bold) {
    return DialogArt::plainText(size, color, bold, std::nullopt);
}

rt::SpritePtr label(const QString& text, double size, unsigned color, double width) {
    auto caption = plainLine(size, color, false);
    caption->setX(-width / 2);
    caption->setAutoSize(rt::TextFieldAutoSize::Center);
    caption->setText(text);
    auto holder = rt::Sprite::create();
    holder->addChild(caption);
    return holder;
}

// One line of words centred on (x, y + half its height), within width.
rt::TextFieldPtr centredLine(const QString& text, double size, unsigned color, rt::Point at, double width,
                             bool bold) {
    auto line = plainLine(size, color, bold);
    line->setText(text);
    line->setWidth(width);
    line->setAutoSize(rt::TextFieldAutoSize::Center);
    line->setX(at.x - line->width() / 2);
    line->setY(at.y);
    return line;
}

// One frame per step, each holding the same drawing scaled and faded, with the label labelOf gives
// it; presses go through it.
void addNoticeFrames(rt::Clip& clip, int total, const std::function<rt::SpritePtr(int)>& drawing,
                     const std::function<QString(int)>& labelOf = {}) {
    for (int f = 1; f <= total; ++f) {
        rt::SpritePtr face = drawing(f);
        face->setScaleX(noticeScale(f));
        face->setScaleY(noticeScale(f));
        face->setAlpha(noticeAlpha(f, total));
        clip.addFrame({face}, labelOf ? labelOf(f) : QString());
    }
    clip.setMouseEnabled(false);
    clip.setMouseChildren(false);
}

// A notice that stops once it has popped up, until it is sent to "out", and completes after fading.
std::shared_ptr<rt::Clip> notice(const std::function<rt::SpritePtr()>& drawing) {
    auto clip = rt::Clip::create();
    constexpr int hold = StatusArt::kPopFrames + 1;
    addNoticeFrames(*clip, StatusArt::kNoticeFrames, [&drawing](int) { return drawing(); },
                    [](int f) { return f == hold + 1 ? StatusArt::kOut : QString(); });
    clip->addFrameScript(hold, [](rt::Clip& c) { c.stop(); });
    StatusArt::completeAt(*clip, StatusArt::kNoticeFrames);
    return clip;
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

// The tick, and under it the folder the picture went to when there is one.
rt::SpritePtr tickDisc(const QString& folder) {
    auto face = disc();
    rt::Graphics& g = face->graphics();
    g.lineStyle(12, Colors::kTeal);
    g.moveTo(-26, 2);
    g.lineTo(-8, 20);
    g.lineTo(28, -18);
    g.lineStyle();
    if (folder.isEmpty())
        return face;
    constexpr double kPillWidth = 260, kPillHeight = 40, kPillTop = kDisc / 2 + 14, kPillPad = 24;
    auto line = centredLine(folder, 18, Colors::kInk, {0, kPillTop + 9}, kPillWidth - kPillPad, true);
    // A long folder name widens the pill rather than spilling past it.
    const double width = std::max(kPillWidth, line->width() + kPillPad);
    Chips::card(g, -width / 2, kPillTop, width, kPillHeight, kPillHeight, Colors::kWhite);
    face->addChild(line);
    return face;
}

struct FailureWords {
    QString title, reason;
};

FailureWords failureWords(bool russian, StatusArt::Failure why) {
    const bool space = why == StatusArt::Failure::NoSpace;
    if (russian)
        return {QString::fromUtf8("Картинка не сохранена"),
                space ? QString::fromUtf8("На устройстве нет места") : QString::fromUtf8("В папку галереи нельзя писать")};
    return {QStringLiteral("The picture was not saved"),
            space ? QStringLiteral("There is no space left on the device")
                  : QStringLiteral("The gallery folder cannot be written")};
}

// A white card with a coral cross at its left and two lines of words beside it.
rt::SpritePtr failureCard(bool russian, StatusArt::Failure why) {
    auto face = rt::Sprite::create();
    rt::Graphics& g = face->graphics();
    constexpr double w = StatusArt::kCardWidth, h = StatusArt::kCardHeight;
    Chips::card(g, -w / 2, -h / 2, w, h, 36, Colors::kWhite);
    const double crossX = -w / 2 + 40;
    g.beginFill(Colors::kCoral);
    g.drawCircle(crossX, 0, kCross);
    g.endFill();
    g.lineStyle(4, Colors::kWhite);
    g.moveTo(crossX - 7, -7);
    g.lineTo(crossX + 7, 7);
    g.moveTo(crossX + 7, -7);
    g.lineTo(crossX - 7, 7);
    const FailureWords words = failureWords(russian, why);
    // The words take the card right of the cross.
    const double textLeft = crossX + kCross + 12, textWidth = w / 2 - 14 - textLeft;
    const double middle = textLeft + textWidth / 2;
    face->addChild(centredLine(words.title, 19, Colors::kInk, {middle, -28}, textWidth, true));
    face->addChild(centredLine(words.reason, 15, Colors::kQuietInk, {middle, 2}, textWidth, false));
    return face;
}

} // namespace

void StatusArt::addSuccessFrames(rt::Clip& clip) {
    addNoticeFrames(clip, kSuccessFrames, [](int) { return tickDisc(QString()); });
}

void StatusArt::addRateFrames(rt::Clip& clip) {
    addNoticeFrames(clip, kRateFrames, starDisc);
}

void StatusArt::addResumeFrames(rt::Clip& clip) {
    addNoticeFrames(clip, kResumeFrames, resumeDisc);
}

void StatusArt::completeAt(rt::Clip& clip, int frame) {
    clip.addFrameScript(frame, [](rt::Clip& c) {
        c.stop();
        rt::Event complete(kComplete, true);
        c.dispatchEvent(complete);
    });
}

std::shared_ptr<rt::Clip> StatusArt::successNotice(const QString& folder) {
    return notice([folder] { return tickDisc(folder); });
}

std::shared_ptr<rt::Clip> StatusArt::failureNotice(bool russian, Failure why) {
    return notice([russian, why] { return failureCard(russian, why); });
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
