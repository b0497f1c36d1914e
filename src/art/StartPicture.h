#pragma once

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

namespace art {

// What the user sees while the application starts: a calm paper-coloured splash with the emblem
// (three paint dabs and a brush stroke on a deep indigo tile). Picture 1 shows the emblem alone;
// picture 2 adds the application's name, a tagline and a row of loading dots. Named
// "start_picture_1" or "start_picture_2"; the emblem is "start_emblem", the name "start_title".
class StartPicture : public rt::Sprite {
public:
    // Builds start picture 1 or 2 (any other number gives picture 1), laid out for 465 x 700.
    static std::shared_ptr<StartPicture> create(int number);

    // Covers width x height units of its own space, the content centred and scaled with the area
    // (1 for 465 x 700), so both pictures place the emblem alike on any screen.
    void layout(double width, double height);
    // Picture 2 only: the tagline gives way to text in a warning colour and the loading dots go,
    // for a start that cannot go on.
    void showProblem(const QString& text);
    int number() const { return number_; }

protected:
    explicit StartPicture(int number) : number_(number) {}

private:
    void build();
    void drawEmblem();
    void drawDots();
    rt::TextFieldPtr addCaption(const QString& text, unsigned color, bool bold);
    static void place(rt::DisplayObject& node, double x, double y, double scale);
    static void placeCaption(rt::TextField& field, double centreX, double top, double size);

    int number_;
    rt::ShapePtr background_;
    rt::SpritePtr emblem_;
    rt::TextFieldPtr title_;
    rt::TextFieldPtr tagline_;
    rt::ShapePtr dots_;
    // The area of the last layout, none before it.
    double width_ = 0;
    double height_ = 0;
};

using StartPicturePtr = std::shared_ptr<StartPicture>;

} // namespace art
