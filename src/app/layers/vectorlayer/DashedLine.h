#pragma once

#include "runtime/display/Shape.h"

#include <vector>

namespace velmora::layers::vectorlayer {

// Dashed polylines: a pattern of lengths alternating dash (even positions) and gap (odd), default
// (5, 5); an odd count gets a 5 appended. A lineTo goes on with the pattern where the last one
// stopped: the entry cut by a segment's end continues into the next segment with what is left of
// it (a remainder of 0 starts that entry again at full length).
class DashedLine : public rt::Shape {
public:
    static std::shared_ptr<DashedLine> create(double weight = 0, unsigned color = 0,
                                              std::vector<double> pattern = {5, 5});

    // Moves the pen and restarts the pattern at its first entry.
    void moveTo(double x, double y);
    // Walks to (x, y), drawing the dashes and skipping the gaps.
    void lineTo(double x, double y);
    // Erases everything, keeps the line style and moves the pen to (0, 0).
    void clear();
    void lineStyle(double weight, unsigned color, double alpha = 1);

protected:
    DashedLine(double weight, unsigned color, std::vector<double> pattern);

private:
    void applyLineStyle();

    std::vector<double> pattern_;
    double weight_;
    unsigned color_;
    double alpha_ = 1;
    double x_ = 0, y_ = 0;
    std::size_t position_ = 0;
    double remainder_ = 0;
};

} // namespace velmora::layers::vectorlayer
