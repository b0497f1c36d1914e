#pragma once

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Sprite.h"

#include <memory>

namespace art {

// The application menu and the two pages it opens, on the interface's paper with navy text and
// teal accents. Pieces are found by the names given below; texts are filled in by their owners.
class MenuArt {
public:
    static constexpr double kCaptionHeight = 40;
    static constexpr double kRowHeight = 48;
    static constexpr double kLabelInset = 10;
    static constexpr int kItems = 6;
    // The menu's height, from its top to the foot of the last row.
    static constexpr double kMenuHeight = kCaptionHeight + kItems * kRowHeight + 6;
    // The pages' card width.
    static constexpr double kCardWidth = 400;

    // Adds the menu's parts to holder, its origin at the top left: "bg_cl" (a panel 100 wide, to be
    // stretched), "caption_cl" with its label "c", the item labels "c1" to "c6" (sized to their
    // texts) and above them the press areas "row_1" to "row_6" (100 wide, to be stretched).
    static void buildApplicationMenu(rt::DisplayObjectContainer& holder);
    // The clear plate "menu_outside" (100 x 100, to be stretched) laid under the open menu, where
    // taps outside it land.
    static rt::SpritePtr menuOutside();

    // Adds the title page's parts to holder: "bg" (a 100 x 100 veil, to be stretched) and
    // "content_cl", a card holding "title_c", "step1_c" to "step3_c", "start_c" and the pill "tip_cl"
    // with its label "tip_c".
    static void buildTitlePage(rt::DisplayObjectContainer& holder);

    // Adds the about page's parts to holder: "bg" and "content_cl", a card holding "title_c",
    // "version_c", "libraries_c", "licences_c" and "close_c".
    static void buildAboutPage(rt::DisplayObjectContainer& holder);
};

} // namespace art
