#include "art/StartPicture.h"

namespace art {

namespace {

constexpr unsigned kPaper = 0xF4EFE8;
constexpr unsigned kInk = 0x2F3B5C;
constexpr unsigned kQuietInk = 0x8E8A84;
constexpr double kTile = 132;

struct Dab {
    double x, y, radius;
    unsigned color;
    double alpha;
};

// Three primaries of a painter's palette, overlapping so that they mix where they meet.
constexpr Dab kDabs[] = {
    {-17, -12, 29, 0xFF7A66, 0.95},
    {19, -8, 27, 0xFFC95C, 0.88},
    {-2, 20, 28, 0x35C2B1, 0.85},
};

} // namespace

std::shared_ptr<StartPicture> StartPicture::create(int number) {
    std::shared_ptr<StartPicture> picture(new StartPicture(number == 2 ? 2 : 1));
    picture->build();
    return picture;
}

void StartPicture::build() {
    setName(QStringLiteral("start_picture_%1").arg(number_));
    background_ = addChild(rt::Shape::create());
    emblem_ = addChild(rt::Sprite::create());
    emblem_->setName(QStringLiteral("start_emblem"));
    drawEmblem();
    if (number_ == 2) {
        addCaption(title_, QStringLiteral("Velmora"), 46, kInk, true);
        title_->setName(QStringLiteral("start_title"));
        addCaption(tagline_, QStringLiteral("finger painting"), 17, kQuietInk, false);
        dots_ = addChild(rt::Shape::create());
        drawDots();
    }
    layout(465, 700);
}

void StartPicture::drawEmblem() {
    rt::Graphics& g = emblem_->graphics();
    // A soft shadow: a few widening, fading tiles under the real one.
    for (int i = 3; i >= 1; --i) {
        const double grow = i * 3;
        g.beginFill(kInk, 0.05);
        g.drawRoundRect(-kTile / 2 - grow, -kTile / 2 - grow + 7, kTile + 2 * grow, kTile + 2 * grow,
                        44 + grow);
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

void StartPicture::addCaption(rt::TextFieldPtr& field, const QString& text, double size, unsigned color,
                              bool bold) {
    field = addChild(rt::TextField::create());
    field->setSelectable(false);
    field->setMouseEnabled(false);
    rt::TextFormat format;
    format.font = QStringLiteral("Liberation Sans");
    format.size = size;
    format.color = color;
    format.bold = bold;
    field->setDefaultTextFormat(format);
    field->setAutoSize(rt::TextFieldAutoSize::Left);
    field->setText(text);
}

void StartPicture::layout(double width, double height) {
    rt::Graphics& g = background_->graphics();
    g.clear();
    g.beginFill(kPaper);
    g.drawRect(0, 0, width, height);
    g.endFill();
    const double cx = width / 2;
    const double cy = height * (number_ == 2 ? 0.4 : 0.45);
    emblem_->setX(cx);
    emblem_->setY(cy);
    if (number_ != 2)
        return;
    title_->setX(cx - title_->boxWidth() / 2);
    title_->setY(cy + kTile / 2 + 22);
    tagline_->setX(cx - tagline_->boxWidth() / 2);
    tagline_->setY(title_->y() + title_->boxHeight() + 2);
    dots_->setX(cx);
    dots_->setY(height * 0.86);
}

} // namespace art
