#pragma once

#include "runtime/core/Value.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/time/NextTurn.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace velmora::layers::vectorlayer {
class VectorLayer;
}

namespace velmora::history {

// Placed pictures beside the journal of strokes, so that they survive a kill: the vector layer's
// records in "journal/pictures" and each picture's bytes once in "journal/pictures.d/<id>" under
// private storage, written on the turn after any picture changes for good (placed, committed
// after a gesture, deleted) or the layer is cleared. Pictures stay outside undo, redo and replay.
class PictureJournal {
public:
    // Pictures as kept: the vector layer's records and each one's bytes by id.
    struct Kept {
        rt::List records;
        std::map<QString, QByteArray> bytes;
    };

    // layer outlives the journal.
    explicit PictureJournal(layers::vectorlayer::VectorLayer& layer);

    // Puts back the pictures of the last run, silently; nothing when there are none.
    void restore();
    // Writes on the next turn; several changes in one turn write once.
    void save();
    // Places the pictures of records (the vector layer's form) whose bytes are given, by id, as a
    // document brings them, and writes them on the next turn.
    void place(const rt::List& records, const std::map<QString, QByteArray>& bytes);
    // Writes at once what waits for the next turn.
    void flush();

    static QString recordsPath();
    static QString picturePath(const QString& id);
    // The pictures kept under root (private storage, or a library document's folder) that have
    // their bytes.
    static Kept keptIn(const QString& root);

private:
    void write();
    void put(const rt::List& records, const std::function<std::optional<QByteArray>(const QString&)>& bytesOf);
    static QString recordsPathIn(const QString& root);
    static QString picturePathIn(const QString& root, const QString& id);
    static std::optional<rt::List> recordsIn(const QString& root);

    layers::vectorlayer::VectorLayer& layer_;
    rt::Subscriptions subscriptions_;
    rt::NextTurn pending_;
};

} // namespace velmora::history
