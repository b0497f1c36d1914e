#pragma once

#include "app/tools/brushtool/StampKey.h"
#include "runtime/render/Raster.h"

#include <deque>
#include <memory>
#include <optional>

namespace velmora::tools::brushtool {

// The tip and stamp caches that every brush and eraser, live or replaying, shares. Class-wide.
// At most one tip is held: asking for another path drops the tip and every stamp first, so a
// painting that alternates brushes trades speed for a small, bounded footprint. Stamps are kept
// first in, first out, at most kMaxStamps of them and at most kMaxStampBytes together. A stamp is
// at most kMaxStampPixels: a size from a damaged record or a long thin tip turned by 45 degrees would
// otherwise ask for gigabytes.
class BrushCache {
public:
    static constexpr std::size_t kMaxStamps = 18;
    static constexpr double kDegreesPerStep = 20;
    static constexpr double kMaxStampPixels = 2048.0 * 2048;
    static constexpr qint64 kMaxStampBytes = qint64(64) << 20;

    // The tip raster at url (relative to the application folder), or null when it cannot be read or
    // when turning it would make a stamp of more than kMaxStampPixels at size 1; a missing tip is
    // asked for again on the next call.
    static std::shared_ptr<rt::Raster> tip(const QString& url);
    // The stamp for key, made on first request; null when there is no tip or the stamp would be
    // less than one pixel wide or high, or more than kMaxStampPixels. The caller must not change the
    // raster.
    static std::shared_ptr<rt::Raster> stamp(const StampKey& key);
    // Whether a stamp for key is held now.
    static bool holdsStamp(const StampKey& key);
    // The number of stamps held.
    static std::size_t stampCount() { return state().order.size(); }
    // The bytes of the stamps held.
    static qint64 stampBytes() { return state().bytes; }
    // Drops the tip and every stamp (tests start from here).
    static void clear();

    // The tip scaled by key.size (smoothed above 1), turned by key.rotation steps clockwise about
    // its centre and coloured: each colour channel raised by the key's, alpha multiplied by its intensity; null when
    // the stamp would be under one pixel wide or high or more than kMaxStampPixels.
    static std::shared_ptr<rt::Raster> makeStamp(const rt::Raster& tip, const StampKey& key);

private:
    struct Entry {
        StampKey key;
        std::shared_ptr<rt::Raster> stamp;
    };
    struct State {
        QString tipUrl;
        std::shared_ptr<rt::Raster> tip;
        std::deque<Entry> order;
        qint64 bytes = 0;
    };
    static State& state();
    static const Entry* find(const StampKey& key);
    static void hold(const StampKey& key, std::shared_ptr<rt::Raster> stamp);
};

} // namespace velmora::tools::brushtool
