#pragma once

#include "app/history/ImpactJournal.h"
#include "runtime/core/Value.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace velmora::export_ {

// A painting as a file for sharing and backup (".velmora"): its strokes as the journal keeps them,
// the brush tips they are drawn with, named by path and the CRC-32 of the tip's file, so that a tip
// this build lacks or holds otherwise is found before anything changes, and the placed pictures with
// their bytes. Materials and text travel in the strokes' records. No snapshots: the receiver takes
// them again as it rebuilds the painting. Layout, integers unsigned 32-bit, most significant byte
// first:
//   magic "VLMD", version, number of entries, per entry its length and bytes, then the CRC-32 of
//   every byte before it.
// Entry 0 is the contents record {"tips": [{"url", "sum"}], "strokes": n, "pictures": the vector
// layer's records, "width", "height": the canvas in pixels the strokes were drawn on}; the n entries after it are the strokes' journal entries (the filings, then the
// last move of undo or redo, if any), and then come the bytes of each picture in the order of the
// records. Every value is checked as the journal's reader checks it; a picture record is the image
// tool's, with an id of its form.
struct PaintingDocument {
    static constexpr quint32 kMagic = 0x564C4D44;
    static constexpr quint32 kVersion = 1;
    // The largest document read; a larger file is refused before it is read.
    static constexpr qint64 kMaxBytes = qint64(256) << 20;
    // The longest canvas side read.
    static constexpr int kMaxSide = 16384;

    struct Tip {
        QString url;
        quint32 sum = 0;
        bool operator==(const Tip&) const = default;
    };
    // Why a document is refused: a newer version, damaged (or none at all), drawn with a tip or a
    // tool this build lacks, drawn on a canvas of another size than the one it would open on.
    enum class Refusal { Damaged, Newer, UnknownTip, UnknownTool, OtherSize };
    // A document's bytes read back: the document, or why it is refused.
    struct Read;

    history::ImpactJournal::Kept strokes;
    std::vector<Tip> tips;
    rt::List pictures;
    std::map<QString, QByteArray> pictureBytes;
    // The canvas in pixels, so that a receiver replays the strokes onto as many pixels.
    QSize size;

    // The document of strokes and pictures drawn on a canvas of size, with the tips the strokes
    // name as this build holds them; the strokes' snapshot checksums are left out, since their
    // files stay behind.
    static PaintingDocument of(history::ImpactJournal::Kept strokes, rt::List pictures,
                               std::map<QString, QByteArray> pictureBytes, QSize size);
    // The document's bytes.
    QByteArray encode() const;
    // The document the bytes hold, checked whole, its tips and tools against this build's, before
    // anything is taken from it.
    static Read decode(const QByteArray& bytes);
    // The document in the file at path, refused unread when the file is larger than kMaxBytes.
    static Read readFile(const QString& path);
    // The tip at url as this build holds it; none when it has no such file.
    static std::optional<Tip> tipHere(const QString& url);
};

struct PaintingDocument::Read {
    std::optional<PaintingDocument> document;
    Refusal refusal = Refusal::Damaged;
};

} // namespace velmora::export_
