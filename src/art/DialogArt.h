#pragma once

#include "art/Icons.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

#include <optional>

namespace art {

// The artwork of the dialogs: a white card on the paper's shadow, an indigo header, pill buttons
// (teal for the answer that goes ahead, paper for the one that holds back) and a round close chip.
// Every pressable piece is at least 44 units high.
class DialogArt {
public:
    static constexpr double kButtonHeight = 44;
    static constexpr double kClose = 44;
    static constexpr double kPad = 20;
    static constexpr double kHeaderSize = 22;

    static constexpr double kVeilSide = 100;
    // The veil "bg" that dims the screen behind an overlay: kVeilSide square from the origin, to be
    // stretched; it takes presses, so nothing under it reacts.
    static rt::SpritePtr veil();
    // The card "bg_cl", width x height from the origin.
    static rt::SpritePtr card(double width, double height);
    // Display text in the interface's font and the colour, its lines aligned so (none: as Qt lays
    // them); it cannot be selected and is transparent to presses. Its box is the caller's to size.
    static rt::TextFieldPtr plainText(double size, unsigned color, bool bold,
                                      std::optional<rt::TextAlign> align = rt::TextAlign::Center);
    // A label of the given name, one box width wide; centred text, transparent to presses.
    static rt::TextFieldPtr label(const QString& name, double width, double size, unsigned color);
    // The header label "header_text" across the card's top, beside the close chip or, on a card
    // without one, across its whole width.
    static rt::TextFieldPtr header(double cardWidth, bool besideClose = true);
    // The close chip "close_cl" in the card's top-right corner.
    static rt::SpritePtr closeButton(double cardWidth);
    // A plain pill button of the width with its caption; its top-left corner at the origin.
    static rt::SpritePtr pill(const QString& caption, double width, bool primary);
    // A one-line entry "input_text" on its background "input_bg", width wide, both at (x, y).
    static rt::SpritePtr entryBackground(double width);
    static rt::TextFieldPtr entry(double width);
    // The highlight frames of a pill for an active button: frame 1 plain, the last lit.
    static void addPillFrames(rt::Clip& clip, const QString& caption, double width, bool primary,
                              const QString& captionName = QStringLiteral("c"));
    static constexpr int kPillFrames = 6;
    // The highlight frames of a tile for an active button: a paper panel with a round white chip
    // carrying the symbol over the caption; kTileWidth x kTileHeight from the origin.
    static void addTileFrames(rt::Clip& clip, Icons::Kind symbol, const QString& caption,
                              const QString& captionName);
    static constexpr double kTileWidth = 130;
    static constexpr double kTileHeight = 124;
    // The paper mount behind a picture area of width x height, drawn around it from (x, y).
    static rt::SpritePtr mount(double x, double y, double width, double height);
    // The page control "controls_cl": "prev_btn" and "next_btn" chips around the label "out";
    // its middle at the origin.
    static rt::SpritePtr pageControl();
};

} // namespace art
