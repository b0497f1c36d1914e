/*
 * Builds the rate prompt as a tree of sprites: a translucent veil at the back and over it a clip
 * with one frame per language choice. Each frame stacks a card, the three buttons and the
 * captions, in that order. The buttons are made once and shared by all frames, while cards and
 * captions are made anew for each. No handlers are attached here; the parts carry names by which
 * they can be found.
 */
#include "art/LikeArt.h"

#include "art/Chips.h"
#include "art/Colors.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"

#include <array>

namespace art {

namespace {

constexpr double kCardWidth = 340;
// Must equal the width: the card is drawn as a square from kCardWidth alone, while this value
// places its top edge and the question.
constexpr double kCardHeight = 340;
constexpr double kButtonWidth = 260;
// With tops at -50, 18 and 86 this leaves gaps of 16 between buttons, and the last one ends at
// 138, 32 above the card's bottom edge at 170.
constexpr double kButtonHeight = 52;

// The answers stand in the order of the buttons: yes, later, never. Captions are matched to
// buttons by index alone.
struct Face {
    const char* question;
    std::array<const char*, 3> answers;
};

const Face kEnglish{"Do you like painting here?\nRate the application in the store!",
                    {"Yes, rate it", "Later", "Never ask"}};
const Face kRussian{"Вам нравится здесь рисовать?\nОцените приложение в магазине!",
                    {"Да, оценить", "Позже", "Больше не спрашивать"}};

// Top of each answer button, from the card's middle.
constexpr std::array<double, 3> kButtonTops{-50, 18, 86};

// Makes a wrapped, centred field whose box straddles x = 0, with y as its top. It ignores the
// mouse, so it does not become the target of a press.
rt::DisplayObjectPtr text(const QString& content, double size, unsigned color, double width, double y) {
    auto field = rt::TextField::create();
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setWidth(width);
    rt::TextFormat format;
    format.font = QStringLiteral("Liberation Sans");
    format.size = size;
    format.color = color;
    format.align = rt::TextAlign::Center;
    // Set before the text, so that the text takes this format.
    field->setDefaultTextFormat(format);
    field->setText(content);
    field->setX(-width / 2);
    field->setY(y);
    return field;
}

// The card of one language with its question.
rt::SpritePtr card(const Face& words) {
    auto card = rt::Sprite::create();
    card->setMouseEnabled(false);
    Chips::square(card->graphics(), -kCardWidth / 2, -kCardHeight / 2, kCardWidth, 24);
    card->addChild(
        text(QString::fromUtf8(words.question), 20, Colors::kInk, kCardWidth - 40, -kCardHeight / 2 + 28));
    return card;
}

// The answers' captions of one language, drawn over the buttons.
rt::SpritePtr captions(const Face& words) {
    auto layer = rt::Sprite::create();
    layer->setMouseEnabled(false);
    // The captions lie above the buttons, so both the layer and its fields must let the mouse
    // through, or they would catch presses meant for the buttons.
    layer->setMouseChildren(false);
    // Each caption starts 14 below its button's top. The first is white for the coral button, the
    // others are ink for the paper ones.
    for (std::size_t i = 0; i < kButtonTops.size(); ++i)
        layer->addChild(text(QString::fromUtf8(words.answers[i]), 19, i == 0 ? Colors::kWhite : Colors::kInk,
                             kButtonWidth, kButtonTops[i] + 14));
    return layer;
}

// The shape is drawn at its final height and the sprite stays at the origin, so a button needs no
// placing. A corner size equal to the height rounds the ends fully.
rt::SpritePtr button(const char* name, double top, unsigned color) {
    auto b = rt::Sprite::create();
    b->setName(QString::fromLatin1(name));
    rt::Graphics& g = b->graphics();
    g.beginFill(color);
    g.drawRoundRect(-kButtonWidth / 2, top, kButtonWidth, kButtonHeight, kButtonHeight, kButtonHeight);
    g.endFill();
    b->setButtonMode(true);
    return b;
}

} // namespace

rt::SpritePtr LikeArt::create() {
    auto window = rt::Sprite::create();
    auto veil = window->addChild(rt::Sprite::create());
    veil->setName(QStringLiteral("bg_cl"));
    veil->graphics().beginFill(Colors::kInk, 0.55);
    veil->graphics().drawRect(-kVeilSide / 2, -kVeilSide / 2, kVeilSide, kVeilSide);
    veil->graphics().endFill();
    // The buttons stay through every frame; only the words change with the language.
    const std::array<rt::DisplayObjectPtr, 3> buttons{button("yes_btn", kButtonTops[0], Colors::kCoral),
                                                      button("later_btn", kButtonTops[1], Colors::kPaper),
                                                      button("never_btn", kButtonTops[2], Colors::kPaper)};
    auto faces = window->addChild(rt::Clip::create());
    faces->setName(QStringLiteral("faces"));
    // The order sets the frame numbers: 1 and 2 English, 3 Russian.
    for (const Face* words : {&kEnglish, &kEnglish, &kRussian}) {
        std::vector<rt::DisplayObjectPtr> nodes(buttons.begin(), buttons.end());
        // The card goes in front of the buttons in the list and the captions after them, which
        // makes the stacking order from back to front.
        nodes.insert(nodes.begin(), card(*words));
        nodes.push_back(captions(*words));
        faces->addFrame(nodes);
    }
    // Holds the clip still, so the language changes only when a frame is chosen.
    faces->stop();
    return window;
}

} // namespace art
