#include "runtime/render/DamageTracker.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

// Beyond this many separate changes their bounding box costs less to follow.
constexpr int kMostChanges = 16;

} // namespace

void DamageTracker::reset() {
    whole_ = true;
}

QRegion DamageTracker::damage(const Stage& stage, const Matrix& placement, const QRect& bounds) {
    ++walk_;
    damage_ = QRegion();
    const bool antialias = Renderer::antialiasFor(stage);
    whole_ = whole_ || antialias != antialias_;
    antialias_ = antialias;
    visit(stage, stage.matrix() * placement, stage.colorTransformWithAlpha());
    addMaskChanges();
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second.walk == walk_) {
            ++it;
            continue;
        }
        damage_ += it->second.rect;
        it = records_.erase(it);
    }
    const QRegion result = std::exchange(whole_, false) ? QRegion(bounds) : damage_.intersected(bounds);
    damage_ = QRegion();
    return result;
}

// Follows the renderer's walk: hidden and fully transparent subtrees paint nothing.
QRect DamageTracker::visit(const DisplayObject& node, const Matrix& world, const ColorTransform& color) {
    if (Renderer::transparent(color))
        return {};
    Record& record = note(node, world, color);
    QRect subtree = record.rect;
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&node))
        for (int i = 0; i < container->numChildren(); ++i) {
            const DisplayObject& child = *container->getChildAt(i);
            if (!child.visible() || (child.alpha() <= 0 && !child.maskedObject()))
                continue;
            ColorTransform childColor = color;
            childColor.concat(child.colorTransformWithAlpha());
            subtree |=
                visit(child, child.matrix() * world, child.maskedObject() ? ColorTransform{} : childColor);
        }
    record.subtree = subtree;
    return subtree;
}

// A masked subtree this walk did not reach paints nothing, so its mask's change damages nothing.
void DamageTracker::addMaskChanges() {
    for (const MaskChange& change : maskChanges_)
        if (auto it = records_.find(change.masked); it != records_.end() && it->second.walk == walk_)
            damage_ += change.area.intersected(it->second.subtree);
    maskChanges_.clear();
}

DamageTracker::Record& DamageTracker::note(const DisplayObject& node, const Matrix& world,
                                           const ColorTransform& color) {
    const QRect rect = Renderer::reach(node.contentBounds(), world);
    auto [it, added] = records_.try_emplace(&node);
    Record& record = it->second;
    const std::uint64_t content = node.contentRevision();
    // Bounds that grow with the content are covered by the content's changes.
    const bool moved = added || record.world != world || record.color != color;
    if (moved || record.content != content || record.rect != rect) {
        if (const DisplayObject* masked = node.maskedObject())
            maskChanges_.push_back({masked, record.rect.united(rect)});
        else if (moved || record.content == content || !addChanges(node, world, record.content))
            damage_ += record.rect.united(rect);
        record = {world, color, content, rect, 0, {}};
    }
    record.walk = walk_;
    return record;
}

// A node that knows where its content changed damages only that, spread by the reach of one local
// unit (a smoothed bitmap pixel blends into its neighbours).
bool DamageTracker::addChanges(const DisplayObject& node, const Matrix& world, std::uint64_t since) {
    const std::optional<QRegion> changes = node.contentChangedSince(since);
    if (!changes)
        return false;
    const auto add = [&](const QRect& local) {
        damage_ += Renderer::reach(Rect::fromQt(QRectF(local.adjusted(-1, -1, 1, 1))), world);
    };
    if (changes->rectCount() > kMostChanges)
        add(changes->boundingRect());
    else
        for (const QRect& local : *changes)
            add(local);
    return true;
}

} // namespace rt
