/*
 * Builds the pieces from which callers assemble a dialog; nothing is kept between calls. Text
 * fields start from formatOf and mostly pass through plainText and label, after which headers and
 * button captions switch to bold. Still and animated buttons share their drawing code: drawPill
 * and drawTile take a light level, which pill fixes at 0 and addLitFrames raises from 0 to 1 over
 * the frames. Raised surfaces come from Chips, so cards, buttons and mounts look alike.
 */
#include "art/DialogArt.h"

#include "art/Chips.h"
#include "art/Colors.h"
#include "runtime/display/Shape.h"

namespace art {

namespace {

constexpr double kCorner = 26;
constexpr double kPillCorner = 44;
constexpr double kCaptionSize = 17;
constexpr double kChip = 44;

// An empty align is passed on as it is, leaving the format without an alignment; leaving the
// argument out means centred.
rt::TextFormat formatOf(double size, unsigned color, bool bold,
                        std::optional<rt::TextAlign> align = rt::TextAlign::Center) {
    rt::TextFormat format;
    format.font = QStringLiteral("Liberation Sans");
    format.size = size;
    format.color = color;
    format.bold = bold;
    format.align = align;
    return format;
}

constexpr double kTileCorner = 22;
constexpr double kTileChip = 60;
constexpr double kTileSymbol = 30;
constexpr double kMountPad = 8;

// The teal halo of a highlighted button of width x height, lit from 0 (none) to 1 (full).
void drawHalo(rt::Graphics& g, double width, double height, double corner, double lit) {
    if (lit <= 0)
        return;
    g.beginFill(Colors::kTeal, 0.22 * lit);
    // The halo grows and brightens together: at lit = 0.5 it reaches 2 units beyond each edge with
    // alpha 0.11, at 1 it reaches 4 units with alpha 0.22.
    g.drawRoundRect(-4 * lit, -4 * lit, width + 8 * lit, height + 8 * lit, corner + 8 * lit);
    g.endFill();
}

// A pill drawn into g, lit from 0 (plain) to 1 (highlighted).
void drawPill(rt::Graphics& g, double width, bool primary, double lit) {
    drawHalo(g, width, DialogArt::kButtonHeight, kPillCorner, lit);
    Chips::card(g, 0, 0, width, DialogArt::kButtonHeight, kPillCorner,
                primary ? Colors::kTeal : Colors::kPaper);
}

// A tile drawn into g, lit from 0 (plain) to 1 (highlighted).
void drawTile(rt::Graphics& g, Icons::Kind symbol, double lit) {
    // The halo is drawn first so that the card covers its middle and only the rim shows.
    drawHalo(g, DialogArt::kTileWidth, DialogArt::kTileHeight, kTileCorner, lit);
    Chips::card(g, 0, 0, DialogArt::kTileWidth, DialogArt::kTileHeight, kTileCorner, Colors::kPaper);
    Chips::round(g, symbol, DialogArt::kTileWidth / 2, 48, kTileChip, kTileSymbol);
}

// Frames 1 to kPillFrames of a button, each its drawing lit a step further, all with one caption.
template <class Draw> void addLitFrames(rt::Clip& clip, const rt::TextFieldPtr& caption, Draw draw) {
    for (int frame = 1; frame <= DialogArt::kPillFrames; ++frame) {
        auto shape = rt::Shape::create();
        // With 6 frames the levels are 0, 0.2, 0.4, 0.6, 0.8 and 1. The cast to double matters:
        // integer division would leave every frame but the last at 0.
        draw(shape->graphics(), (frame - 1) / double(DialogArt::kPillFrames - 1));
        // Each frame has its own shape but shares the one caption object, so a change to the
        // caption's text shows in all of them.
        clip.addFrame({shape, caption});
    }
}

rt::TextFieldPtr pillCaption(const QString& name, const QString& caption, double width, bool primary) {
    auto text = DialogArt::label(name, width, kCaptionSize, primary ? Colors::kWhite : Colors::kInk);
    // Replaces the regular-weight format set by label before the text goes in, so that the height
    // read below is that of the bold caption.
    text->setDefaultTextFormat(formatOf(kCaptionSize, primary ? Colors::kWhite : Colors::kInk, true));
    text->setHtmlText(caption);
    // Centres the caption in the pill: a text 24 units high lands at y = 10.
    text->setY((DialogArt::kButtonHeight - text->height()) / 2);
    return text;
}

// A direction of 1 puts the tip at x + 4 and points right; -1 mirrors the arrow to point left.
void drawArrow(rt::Graphics& g, double x, double y, double direction) {
    g.lineStyle(3, Colors::kInk, 1, rt::CapsStyle::Round, rt::JointStyle::Round);
    g.moveTo(x - 4 * direction, y - 8);
    g.lineTo(x + 4 * direction, y);
    g.lineTo(x - 4 * direction, y + 8);
    g.lineStyle();
}

// Unlike the other buttons, the chip is drawn around its origin, so setting its x places its
// centre.
rt::SpritePtr chip(const QString& name, double direction) {
    auto button = rt::Sprite::create();
    button->setName(name);
    rt::Graphics& g = button->graphics();
    g.beginFill(Colors::kWhite);
    g.lineStyle(1, Colors::kPaperShade);
    g.drawCircle(0, 0, kChip / 2);
    g.lineStyle();
    g.endFill();
    drawArrow(g, 0, 0, direction);
    button->setButtonMode(true);
    return button;
}

} // namespace

rt::SpritePtr DialogArt::veil() {
    auto veil = rt::Sprite::create();
    veil->setName(QStringLiteral("bg"));
    auto& g = veil->graphics();
    g.beginFill(Colors::kInk, 0.55);
    g.drawRect(0, 0, kVeilSide, kVeilSide);
    g.endFill();
    return veil;
}

rt::SpritePtr DialogArt::card(double width, double height) {
    auto bg = rt::Sprite::create();
    bg->setName(QStringLiteral("bg_cl"));
    Chips::card(bg->graphics(), 0, 0, width, height, kCorner, Colors::kWhite);
    return bg;
}

// Sets neither size nor auto-size; label adds these for wrapped text.
rt::TextFieldPtr DialogArt::plainText(double size, unsigned color, bool bold, std::optional<rt::TextAlign> align) {
    auto text = rt::TextField::create();
    text->setSelectable(false);
    text->setMouseEnabled(false);
    text->setDefaultTextFormat(formatOf(size, color, bold, align));
    return text;
}

rt::TextFieldPtr DialogArt::label(const QString& name, double width, double size, unsigned color) {
    auto text = plainText(size, color, false);
    text->setName(name);
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setWidth(width);
    // The width stays as given for wrapping while the height follows the text, which is why
    // callers read height() only after setting the text.
    text->setAutoSize(rt::TextFieldAutoSize::Center);
    return text;
}

rt::TextFieldPtr DialogArt::header(double cardWidth, bool besideClose) {
    // The same margin is used on both sides to keep the header centred on the card. Beside the
    // chip it is 44 + 10 = 54, just clear of the 52 units that the chip and its gap take up; a
    // 300-wide card leaves 192 for text.
    const double margin = besideClose ? kClose + kPad / 2 : kPad;
    auto text = label(QStringLiteral("header_text"), cardWidth - 2 * margin, kHeaderSize, Colors::kInk);
    text->setDefaultTextFormat(formatOf(kHeaderSize, Colors::kInk, true));
    text->setX(margin);
    text->setY(kPad + 4);
    return text;
}

rt::SpritePtr DialogArt::closeButton(double cardWidth) {
    auto button = rt::Sprite::create();
    button->setName(QStringLiteral("close_cl"));
    rt::Graphics& g = button->graphics();
    // A transparent plate keeps the whole 44 x 44 square pressable.
    g.beginFill(Colors::kWhite, 0);
    g.drawRect(0, 0, kClose, kClose);
    g.endFill();
    g.beginFill(Colors::kPaper);
    g.drawCircle(kClose / 2, kClose / 2, 15);
    g.endFill();
    g.lineStyle(2.5, Colors::kQuietInk, 1, rt::CapsStyle::Round, rt::JointStyle::Round);
    // The two passes draw the two diagonals of the cross: d = -1 rises from (16, 28) to (28, 16),
    // d = 1 falls from (16, 16) to (28, 28).
    for (const double d : {-1.0, 1.0}) {
        g.moveTo(kClose / 2 - 6, kClose / 2 - 6 * d);
        g.lineTo(kClose / 2 + 6, kClose / 2 + 6 * d);
    }
    g.lineStyle();
    button->setX(cardWidth - kClose - 8);
    button->setY(8);
    button->setButtonMode(true);
    return button;
}

rt::SpritePtr DialogArt::pill(const QString& caption, double width, bool primary) {
    auto button = rt::Sprite::create();
    // Light level 0 draws no halo, so this button looks the same as frame 1 of addPillFrames.
    drawPill(button->graphics(), width, primary, 0);
    button->addChild(pillCaption(QStringLiteral("c"), caption, width, primary));
    button->setButtonMode(true);
    return button;
}

void DialogArt::addPillFrames(rt::Clip& clip, const QString& caption, double width, bool primary,
                              const QString& captionName) {
    addLitFrames(clip, pillCaption(captionName, caption, width, primary),
                 [width, primary](rt::Graphics& g, double lit) { drawPill(g, width, primary, lit); });
}

void DialogArt::addTileFrames(rt::Clip& clip, Icons::Kind symbol, const QString& caption,
                              const QString& captionName) {
    auto text = pillCaption(captionName, caption, kTileWidth, false);
    // Overrides the position pillCaption chose for a 44-high pill: the caption's middle goes to y
    // = 102, below the symbol's disc, which ends at 78.
    text->setY(kTileHeight - 22 - text->height() / 2);
    addLitFrames(clip, text, [symbol](rt::Graphics& g, double lit) { drawTile(g, symbol, lit); });
}

rt::SpritePtr DialogArt::mount(double x, double y, double width, double height) {
    auto panel = rt::Sprite::create();
    panel->setName(QStringLiteral("mount"));
    // The offset goes into the drawing while the sprite stays at its origin, so x and y are in the
    // parent's coordinates and the paper shows 8 units around the picture.
    Chips::card(panel->graphics(), x - kMountPad, y - kMountPad, width + 2 * kMountPad,
                height + 2 * kMountPad, 14, Colors::kPaper);
    return panel;
}

rt::SpritePtr DialogArt::entryBackground(double width) {
    auto bg = rt::Sprite::create();
    bg->setName(QStringLiteral("input_bg"));
    rt::Graphics& g = bg->graphics();
    g.beginFill(Colors::kPaper);
    g.lineStyle(1.5, Colors::kPaperShade);
    g.drawRoundRect(0, 0, width, kButtonHeight, 14);
    g.lineStyle();
    g.endFill();
    return bg;
}

rt::TextFieldPtr DialogArt::entry(double width) {
    auto text = rt::TextField::create();
    text->setName(QStringLiteral("input_text"));
    text->setType(rt::TextFieldType::Input);
    rt::TextFormat format = formatOf(18, Colors::kInk, false);
    // Typed text starts at the left, so the centring that formatOf applies by default is
    // overridden.
    format.align = rt::TextAlign::Left;
    text->setDefaultTextFormat(format);
    // The field is 24 units narrower and 16 lower than entryBackground draws for the same width,
    // which leaves room for an inset; the caller sets the position.
    text->setWidth(width - 24);
    text->setHeight(28);
    return text;
}

rt::SpritePtr DialogArt::pageControl() {
    auto control = rt::Sprite::create();
    control->setName(QStringLiteral("controls_cl"));
    Chips::card(control->graphics(), -80, -26, 160, 52, 52, Colors::kPaper);
    auto prev = control->addChild(chip(QStringLiteral("prev_btn"), -1));
    // Chips centred 54 units out with a radius of 22 span 32 to 76, inside the card's edge at 80
    // and clear of the label, which ends at 30.
    prev->setX(-54);
    auto next = control->addChild(chip(QStringLiteral("next_btn"), 1));
    next->setX(54);
    auto out = control->addChild(label(QStringLiteral("out"), 60, 18, Colors::kInk));
    out->setX(-30);
    out->setText(QStringLiteral("1/1"));
    // The starting text is set first so that there is a line to measure; the label is then centred
    // vertically on the origin.
    out->setY(-out->height() / 2);
    return control;
}

} // namespace art
