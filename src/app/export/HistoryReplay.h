#pragma once

#include "app/export/ReplaySurface.h"

#include <QImage>
#include <memory>

namespace velmora {
class IVelmora;
}
namespace velmora::history {
class Painting;
}
namespace velmora::layers::bitmaplayer {
class BitmapLayer;
}

namespace velmora::export_ {

// The making of a painting replayed on a painting of its own, beside the live one, which it only
// reads: copies of the strokes up to the live position on a layer of the document's size, drawn
// by replay tools as an undo or redo draws them, so that its end is the live canvas pixel for pixel.
// At a larger scale the layer is that many times larger and the copies are scaled (ScaledRecords),
// so the strokes are drawn afresh at that size rather than enlarged.
// Used on the interface thread; the tools' shared options are those of the replay while it draws.
// Opening draws nothing but the samples at the start: the canvas is built as at() moves forward.
class HistoryReplay {
public:
    // Copies live's strokes and the options of their tools, at scale times the document's size;
    // owner gives the document and builds text fields, and outlives the replay.
    HistoryReplay(IVelmora& owner, history::Painting& live, double scale = 1);
    ~HistoryReplay();
    HistoryReplay(const HistoryReplay&) = delete;
    HistoryReplay& operator=(const HistoryReplay&) = delete;

    // The last time of the copied strokes, in ticks; 0 without strokes.
    double finish() const;
    // The canvas at the fraction (0 to 1) of the copied time line, 1 being the live canvas. The image
    // is the layer's own and changes with the next call: copy it to keep it.
    const QImage& at(double fraction);

private:
    template <class Work>
    void asCurrent(Work work);

    std::shared_ptr<history::Painting> painting_;
    std::shared_ptr<layers::bitmaplayer::BitmapLayer> layer_;
    ReplaySurface surface_;
};

} // namespace velmora::export_
