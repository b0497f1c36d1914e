#pragma once

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <deque>
#include <optional>

namespace rt {

// The areas of the latest changes of some content, each under the revision it gave the content, so
// that whoever saw an earlier revision can repaint only what changed since. A change of everything
// forgets the areas; a long run of small changes forgets the oldest.
class ChangeLog {
public:
    explicit ChangeLog(std::uint64_t revision = 0) : start_(revision) {}

    // area changed and the content is now at revision.
    void add(std::uint64_t revision, const QRect& area);
    // Everything changed and the content is now at revision.
    void restart(std::uint64_t revision);
    // What changed after revision; nothing when the log does not reach back that far.
    std::optional<QRegion> since(std::uint64_t revision) const;
    // The rectangle around what changed after revision, cheaper than the region for many changes.
    std::optional<QRect> boundsSince(std::uint64_t revision) const;

private:
    struct Change {
        std::uint64_t revision;
        QRect area;
    };

    // Enough for the stamps of several frames of a fast stroke.
    static constexpr std::size_t kKept = 512;

    std::deque<Change> changes_;
    // The revision from which on the log holds every change.
    std::uint64_t start_;
};

} // namespace rt
