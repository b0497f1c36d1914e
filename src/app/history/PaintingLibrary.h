#pragma once

#include <QImage>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace rt {
class Raster;
}

namespace velmora::history {

// The user's paintings in private storage, each with its whole history. The painting being worked
// on lives where its journal always has ("journal/" in private storage, its snapshots in the
// snapshot folder) and is the latest document; every other one is a document folder
// "library/<id>/" holding:
//   journal/        its journal of strokes and placed pictures, as the working place keeps them
//   sc/             the snapshot files its journal names
//   picture.jpg     the composed picture when it was put away, for the gallery export
//   thumbnail.png   that picture made small
//   document.json   when it was made and last changed, and its size
// Moving the working painting into a document (and back) renames the journal folder last, as one
// step: a document is whole once it holds its journal, and a start sweeps the ones a kill left
// without, so that a filed stroke is always in exactly one place. Used from the interface thread.
class PaintingLibrary {
public:
    struct Document {
        QString id;
        // When it was made and last changed, in ms since the epoch; its size in pixels.
        qint64 made = 0;
        qint64 changed = 0;
        int width = 0;
        int height = 0;
    };
    // The thumbnail's longer side, in pixels.
    static constexpr int kThumbnailSide = 320;
    static constexpr int kPictureQuality = 98;

    // The folder of documents, and the working painting's journal folder.
    static QString folder();
    static QString workingFolder();
    static QString documentFolder(const QString& id);
    static QString thumbnailPath(const QString& id);
    static QString picturePath(const QString& id);
    // The picture made small for a card: its longer side kThumbnailSide.
    static QImage thumbnailOf(const QImage& picture);

    // At start: removes documents a kill left without their journal, and gives a working painting
    // without a time of making (one of a run before the library) the time of its journal's last change.
    static void settle();
    // A fresh working painting starts now: whatever else the journal's folder held goes.
    static void startWorking();
    // When the working painting was made; now when it never was noted.
    static qint64 workingMade();

    // The documents, last changed first.
    static std::vector<Document> documents();
    // Moves the working painting (its journal folder and the snapshot files named, "sc/" + id in
    // snapshotFolder's parent) into a new document showing picture; with copy it stays where it is
    // too. The new id, or none when nothing was kept (the working painting then stays as it was).
    static std::optional<QString> keepWorking(const QSet<QString>& snapshots, const QString& snapshotRoot,
                                              const rt::Raster& picture, bool copy);
    // Moves document id into the working place, which must hold no journal; false when it could not.
    static bool bringBack(const QString& id, const QString& snapshotRoot);
    // A copy of document id, changed now; none when it could not be made.
    static std::optional<QString> duplicate(const QString& id);
    // Deletes document id.
    static void remove(const QString& id);
    // The bytes the documents, the working painting's journal and the snapshot files in
    // snapshotRoot take.
    static qint64 bytesUsed(const QString& snapshotRoot);

private:
    static std::optional<Document> read(const QString& id);
    static bool writeAbout(const QString& id, const Document& about);
    static QString newId();
};

} // namespace velmora::history
