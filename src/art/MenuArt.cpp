/*
 * Builds the application menu and the title and about pages out of named parts, added to a holder
 * the caller gives. Small helpers make the panel, labels, press areas, cards and veils, and the
 * public methods place them by shared row and step measures. What is added or drawn later lies on
 * top, so the order of the calls decides what shows and what takes the presses. No text is set
 * here.
 */
#include "art/MenuArt.h"

#include "art/BackgroundArt.h"
#include "art/Chips.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "runtime/display/Shape.h"
#include "runtime/text/TextField.h"

#include <QString>

namespace art {

namespace {

constexpr double kMenuLabelSize = 20;
constexpr double kCardCorner = 26;
constexpr double kCardPad = 20;
constexpr double kStepChip = 44;
constexpr double kStepTop = 196;
constexpr double kStepPitch = 80;
constexpr double kTipHeight = 48;
constexpr double kTipWidth = 350;

rt::TextFieldPtr leftLabel(const QString& name, double size, unsigned color, bool bold) {
    auto text = rt::TextField::create();
    text->setName(name);
    text->setSelectable(false);
    text->setMouseEnabled(false);
    rt::TextFormat format;
    format.font = QStringLiteral("Liberation Sans");
    format.size = size;
    format.color = color;
    format.bold = bold;
    format.align = rt::TextAlign::Left;
    text->setDefaultTextFormat(format);
    // Grows to the right with its text while the left edge stays in place.
    text->setAutoSize(rt::TextFieldAutoSize::Left);
    return text;
}

rt::TextFieldPtr centred(rt::DisplayObjectContainer& card, const char* name, double y, double size,
                         unsigned color) {
    // The field fills the card between its pads: 360 wide at x 20.
    auto text = DialogArt::label(QString::fromLatin1(name), MenuArt::kCardWidth - 2 * kCardPad, size, color);
    text->setX(kCardPad);
    text->setY(y);
    card.addChild(text);
    return text;
}

// White rectangles with a hairline edge and a square shadow: they stay true when stretched sideways.
rt::SpritePtr menuPanel() {
    auto panel = rt::Sprite::create();
    panel->setName(QStringLiteral("bg_cl"));
    rt::Graphics& g = panel->graphics();
    // The three rectangles lie 4, 3 and 2 units down, and the white panel hides all but their
    // feet. Their overlap makes the shadow fade: about 14% ink in the first two units below the
    // panel, 10% in the third and 5% in the fourth.
    for (int i = 3; i >= 1; --i) {
        g.beginFill(Colors::kInk, 0.05);
        g.drawRect(0, i + 1, 100, MenuArt::kMenuHeight);
        g.endFill();
    }
    g.beginFill(Colors::kWhite);
    g.lineStyle(0, Colors::kPaperShade);
    g.drawRect(0, 0, 100, MenuArt::kMenuHeight);
    g.lineStyle();
    g.endFill();
    g.beginFill(Colors::kTeal);
    g.drawRect(0, 0, 100, 4);
    g.endFill();
    // Starts at 1 because a divider stands above each row but the first: five lines, at y 88 to
    // 280.
    for (int row = 1; row < MenuArt::kItems; ++row) {
        g.beginFill(Colors::kPaperShade);
        g.drawRect(0, MenuArt::kCaptionHeight + row * MenuArt::kRowHeight, 100, 1);
        g.endFill();
    }
    return panel;
}

rt::SpritePtr pressArea(const QString& name, double width, double height) {
    auto area = rt::Sprite::create();
    area->setName(name);
    // A fill of zero alpha is unseen yet gives the sprite an area to hit; with nothing drawn there
    // would be nothing to press.
    area->graphics().beginFill(Colors::kWhite, 0);
    area->graphics().drawRect(0, 0, width, height);
    area->graphics().endFill();
    area->setButtonMode(true);
    return area;
}

// The background goes into the sprite's own graphics first, so that the chips addStep draws there
// later lie over it.
rt::SpritePtr card(double height) {
    auto content = rt::Sprite::create();
    content->setName(QStringLiteral("content_cl"));
    Chips::card(content->graphics(), 0, 0, MenuArt::kCardWidth, height, kCardCorner, Colors::kWhite);
    auto logo = content->addChild(BackgroundArt::logo());
    logo->setScaleX(0.7);
    logo->setScaleY(0.7);
    logo->setX(MenuArt::kCardWidth / 2);
    logo->setY(62);
    return content;
}

// A 100 x 100 square of one colour, to be stretched.
rt::SpritePtr plate(const QString& name, unsigned color, double alpha) {
    auto bg = rt::Sprite::create();
    bg->setName(name);
    bg->graphics().beginFill(color, alpha);
    bg->graphics().drawRect(0, 0, 100, 100);
    bg->graphics().endFill();
    return bg;
}

rt::SpritePtr veil() {
    return plate(QStringLiteral("bg"), Colors::kPaper, 0.96);
}

void addStep(rt::Sprite& content, int number, Icons::Kind symbol) {
    // Steps count from 1, so their tops are 196, 276 and 356.
    const double y = kStepTop + (number - 1) * kStepPitch;
    Chips::round(content.graphics(), symbol, kCardPad + kStepChip / 2, y + kStepChip / 2, kStepChip, 24);
    auto text = DialogArt::label(QStringLiteral("step%1_c").arg(number), 290, 17, Colors::kInk);
    // Takes the label's own format and changes just the alignment, so that its font, size and
    // colour stay as DialogArt set them.
    rt::TextFormat format = text->defaultTextFormat();
    format.align = rt::TextAlign::Left;
    text->setDefaultTextFormat(format);
    text->setX(kCardPad + kStepChip + 16);
    text->setY(y + 2);
    content.addChild(text);
}

rt::SpritePtr tipPill() {
    auto tip = pressArea(QStringLiteral("tip_cl"), kTipWidth, kTipHeight);
    rt::Graphics& g = tip->graphics();
    // Drawn into the press area's own graphics, so the pill and the clear rectangle around its
    // round ends are one button.
    Chips::card(g, 0, 0, kTipWidth, kTipHeight, kTipHeight, Colors::kPaper);
    Chips::round(g, Icons::Kind::More, kTipHeight / 2 + 2, kTipHeight / 2, 36, 22);
    auto text = DialogArt::label(QStringLiteral("tip_c"), kTipWidth - kTipHeight - 12, 15, Colors::kInk);
    text->setX(kTipHeight + 4);
    text->setY(14);
    tip->addChild(text);
    return tip;
}

} // namespace

void MenuArt::buildApplicationMenu(rt::DisplayObjectContainer& holder) {
    holder.addChild(menuPanel());
    auto caption = rt::Sprite::create();
    caption->setName(QStringLiteral("caption_cl"));
    auto title = DialogArt::label(QStringLiteral("c"), 100, 15, Colors::kQuietInk);
    title->setY(13);
    caption->addChild(title);
    // The caption's label is 13 narrower than the panel: centred over it.
    caption->setX(6.5);
    holder.addChild(caption);
    for (int item = 1; item <= kItems; ++item) {
        auto label = leftLabel(QStringLiteral("c%1").arg(item), kMenuLabelSize, Colors::kInk, false);
        label->setX(kLabelInset);
        label->setY(kCaptionHeight + (item - 1) * kRowHeight + 12);
        holder.addChild(label);
    }
    // A second loop, so that all the press areas lie above all the labels and take the presses
    // over the text.
    for (int item = 1; item <= kItems; ++item) {
        auto row = holder.addChild(pressArea(QStringLiteral("row_%1").arg(item), 100, kRowHeight));
        row->setY(kCaptionHeight + (item - 1) * kRowHeight);
    }
}

rt::SpritePtr MenuArt::menuOutside() {
    return plate(QStringLiteral("menu_outside"), Colors::kWhite, 0);
}

void MenuArt::buildTitlePage(rt::DisplayObjectContainer& holder) {
    holder.addChild(veil());
    // The sums on this page follow from three steps: start_c stands at y 436, the tip spans 476 to
    // 524 and the card ends at 548. A fourth step needs each 3 * kStepPitch changed too.
    auto content = card(kStepTop + 3 * kStepPitch + 112);
    centred(*content, "title_c", 140, 26, Colors::kInk);
    addStep(*content, 1, Icons::Kind::Pencil);
    addStep(*content, 2, Icons::Kind::Options);
    addStep(*content, 3, Icons::Kind::Play);
    centred(*content, "start_c", kStepTop + 3 * kStepPitch, 18, Colors::kTeal);
    auto tip = content->addChild(tipPill());
    tip->setX((kCardWidth - kTipWidth) / 2);
    tip->setY(kStepTop + 3 * kStepPitch + 40);
    holder.addChild(content);
}

void MenuArt::buildAboutPage(rt::DisplayObjectContainer& holder) {
    holder.addChild(veil());
    // The height is fixed, with close_c 50 above the foot, so the libraries and licences have to
    // fit between y 226 and 420.
    auto content = card(470);
    centred(*content, "title_c", 140, 24, Colors::kInk);
    centred(*content, "version_c", 178, 17, Colors::kQuietInk);
    centred(*content, "libraries_c", 226, 17, Colors::kInk);
    centred(*content, "licences_c", 258, 15, Colors::kInk);
    centred(*content, "close_c", 420, 18, Colors::kTeal);
    holder.addChild(content);
}

} // namespace art
