/*
 * Builds the splash as a small display tree: the emblem and dots are drawn once around their own
 * origin, then only moved and scaled. Creation settles the number, adds the children back to front
 * and ends with a first layout, so the picture is ready when returned. Each layout remembers its
 * area, which lets a changed tagline be centred again without the caller passing the size. The
 * captions and dots exist only in picture 2, so code using them checks for that first.
 */
#include "art/StartPicture.h"

#include "art/Colors.h"

#include <algorithm>

namespace art {

namespace {

constexpr unsigned kPaper = Colors::kPaper;
constexpr unsigned kInk = Colors::kInk;
constexpr unsigned kQuietInk = Colors::kQuietInk;
// A deep coral that reads on the paper.
constexpr unsigned kProblemInk = 0xB8432F;
constexpr double kTile = 132;
constexpr double kLayoutWidth = 465;
constexpr double kLayoutHeight = 700;

// Centre and radius are in emblem units from the tile's middle. The dabs are painted in array
// order, so a translucent one tints those before it.
struct Dab {
    double x, y, radius;
    unsigned color;
    double alpha;
};

// Three primaries of a painter's palette, overlapping so that they mix where they meet.
constexpr Dab kDabs[] = {
    {-17, -12, 29, Colors::kCoral, 0.95},
    {19, -8, 27, Colors::kSun, 0.88},
    {-2, 20, 28, Colors::kTeal, 0.85},
};

} // namespace

std::shared_ptr<StartPicture> StartPicture::create(int number) {
    std::shared_ptr<StartPicture> picture(new StartPicture(number == 2 ? 2 : 1));
    picture->build();
    return picture;
}

// Child order is paint order: the background has to come first or it would cover the rest. The
// closing layout gives the captions their size and place, which addCaption leaves open.
void StartPicture::build() {
    setName(QStringLiteral("start_picture_%1").arg(number_));
    background_ = addChild(rt::Shape::create());
    emblem_ = addChild(rt::Sprite::create());
    emblem_->setName(QStringLiteral("start_emblem"));
    drawEmblem();
    if (number_ == 2) {
        title_ = addCaption(QStringLiteral("Velmora"), kInk, true);
        title_->setName(QStringLiteral("start_title"));
        tagline_ = addCaption(QStringLiteral("finger painting"), kQuietInk, false);
        tagline_->setName(QStringLiteral("start_tagline"));
        dots_ = addChild(rt::Shape::create());
        drawDots();
    }
    layout(kLayoutWidth, kLayoutHeight);
}

void StartPicture::drawEmblem() {
    rt::Graphics& g = emblem_->graphics();
    // A soft drop shadow: a few fading tiles below the real one, widening as they go down.
    for (int i = 3; i >= 1; --i) {
        // Nearest the tile (i = 1) the shadow is 121 wide and ends at y = 74.5; at i = 3 it is 131
        // wide and ends at 79.5, against the tile's 66. The layers overlap, so the shade is
        // densest close to the tile.
        const double grow = i * 2.5;
        g.beginFill(kInk, 0.06);
        g.drawRoundRect(-kTile / 2 + 8 - grow, -kTile / 2 + 6 + grow, kTile - 16 + 2 * grow, kTile, 44);
        g.endFill();
    }
    g.beginFill(kInk);
    g.drawRoundRect(-kTile / 2, -kTile / 2, kTile, kTile, 44);
    g.endFill();
    for (const Dab& dab : kDabs) {
        g.beginFill(dab.color, dab.alpha);
        g.drawCircle(dab.x, dab.y, dab.radius);
        g.endFill();
    }
    g.lineStyle(7, 0xFFFFFF, 0.95);
    g.moveTo(-40, 40);
    // Both curves meet at (6, 2) with their control points in line through it, so the stroke has
    // no kink there.
    g.curveTo(-6, 30, 6, 2);
    g.curveTo(18, -26, 42, -40);
    g.lineStyle();
}

void StartPicture::drawDots() {
    rt::Graphics& g = dots_->graphics();
    const double alphas[] = {0.25, 0.45, 0.7};
    for (int i = 0; i < 3; ++i) {
        g.beginFill(kInk, alphas[i]);
        g.drawCircle((i - 1) * 16, 0, 4);
        g.endFill();
    }
}

rt::TextFieldPtr StartPicture::addCaption(const QString& text, unsigned color, bool bold) {
    auto field = addChild(rt::TextField::create());
    field->setSelectable(false);
    field->setMouseEnabled(false);
    rt::TextFormat format;
    format.font = QStringLiteral("Liberation Sans");
    format.color = color;
    format.bold = bold;
    field->setDefaultTextFormat(format);
    field->setAutoSize(rt::TextFieldAutoSize::Left);
    field->setText(text);
    return field;
}

void StartPicture::showProblem(const QString& text) {
    // Picture 1 has no tagline; the dots are made together with it, so this one test covers both.
    if (!tagline_)
        return;
    rt::TextFormat format;
    format.color = kProblemInk;
    tagline_->setDefaultTextFormat(format);
    tagline_->setText(text);
    tagline_->setTextFormat(format);
    dots_->setVisible(false);
    if (width_ > 0)
        layout(width_, height_);
}

void StartPicture::layout(double width, double height) {
    width_ = width;
    height_ = height;
    rt::Graphics& g = background_->graphics();
    g.clear();
    g.beginFill(kPaper);
    g.drawRect(0, 0, width, height);
    g.endFill();
    // The tighter side decides, so nothing is stretched: 930 x 700 gives min(2, 1) = 1, with the
    // emblem at (465, 294).
    const double unit = std::min(width / kLayoutWidth, height / kLayoutHeight);
    const double cx = width / 2;
    const double cy = height * 0.42;
    place(*emblem_, cx, cy, unit);
    if (number_ != 2)
        return;
    place(*dots_, cx, height * 0.86, unit);
    // Captions are set at their final pixel size rather than scaled, so glyphs keep their spacing.
    placeCaption(*title_, cx, cy + (kTile / 2 + 22) * unit, 46 * unit);
    // Reads the title's box, so the title has to be placed first at its new size.
    placeCaption(*tagline_, cx, title_->y() + title_->boxHeight() + 2 * unit, 17 * unit);
}

void StartPicture::place(rt::DisplayObject& node, double x, double y, double scale) {
    node.setX(x);
    node.setY(y);
    node.setScaleX(scale);
    node.setScaleY(scale);
}

void StartPicture::placeCaption(rt::TextField& field, double centreX, double top, double size) {
    rt::TextFormat format;
    format.size = size;
    field.setTextFormat(format);
    field.setX(centreX - field.boxWidth() / 2);
    field.setY(top);
}

} // namespace art
