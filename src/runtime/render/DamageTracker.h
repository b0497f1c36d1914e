#pragma once

#include "runtime/core/ColorTransform.h"
#include "runtime/core/Matrix.h"

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rt {

class DisplayObject;
class Stage;

// Finds the part of a frame that a repaint must cover: for every node painted last time it keeps the
// device rectangle of its own content and what that content was painted with (world transform,
// colour, content revision). A node whose record differs damages its old and its new rectangle, or,
// when only its content changed and it knows where, just that area; a node no longer painted (removed,
// hidden) damages its old one. Mask nodes count as painted: moving a mask changes what shows through it,
// which lies within what its masked subtree paints, so a changed mask damages its old and new
// rectangle only there.
class DamageTracker {
public:
    // The damage since the last call for stage drawn at placement (stage units to device pixels),
    // within bounds; everything after reset(). The records then describe this frame.
    QRegion damage(const Stage& stage, const Matrix& placement, const QRect& bounds);
    // The next damage covers everything.
    void reset();

private:
    struct Record {
        Matrix world;
        ColorTransform color;
        std::uint64_t content = 0;
        QRect rect;
        std::uint64_t walk = 0;
        // The rectangles of the node's subtree, its own included, as this walk found them.
        QRect subtree;
    };
    struct MaskChange {
        const DisplayObject* masked;
        QRect area;
    };

    // Returns the subtree's rectangle.
    QRect visit(const DisplayObject& node, const Matrix& world, const ColorTransform& color);
    Record& note(const DisplayObject& node, const Matrix& world, const ColorTransform& color);
    void addMaskChanges();
    bool addChanges(const DisplayObject& node, const Matrix& world, std::uint64_t since);

    std::unordered_map<const DisplayObject*, Record> records_;
    QRegion damage_;
    std::vector<MaskChange> maskChanges_;
    std::uint64_t walk_ = 0;
    bool whole_ = true;
    bool antialias_ = false;
};

} // namespace rt
