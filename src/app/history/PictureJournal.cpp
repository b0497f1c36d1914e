/*
 * Mirrors the vector layer's placed pictures to disk and loads them back. A committed change posts
 * write() for the next turn, which stores the bytes of new pictures and then the list of records.
 * restore() takes its bytes from private storage and place() from the map handed in; both go
 * through put(), which drops records without bytes. Paths are built from a root, so the same
 * layout serves private storage and a library document's folder.
 */
#include "app/history/PictureJournal.h"

#include "app/layers/vectorlayer/AbstractVectorObject.h"
#include "app/layers/vectorlayer/ImageSprite.h"
#include "app/layers/vectorlayer/VectorLayer.h"
#include "runtime/codecs/ValueCodec.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::history {

using layers::vectorlayer::AbstractVectorObject;
using layers::vectorlayer::ImageSprite;

namespace {

const QString kBitmap = QStringLiteral("bitmap");

} // namespace

PictureJournal::PictureJournal(layers::vectorlayer::VectorLayer& layer) : layer_(layer) {
    subscriptions_.on(layer_, AbstractVectorObject::COMMITTED, [this](rt::Event&) { save(); });
}

QString PictureJournal::recordsPath() {
    return recordsPathIn(rt::Folders::storage());
}

QString PictureJournal::picturePath(const QString& id) {
    return picturePathIn(rt::Folders::storage(), id);
}

QString PictureJournal::recordsPathIn(const QString& root) {
    return QDir(root).filePath(QStringLiteral("journal/pictures"));
}

QString PictureJournal::picturePathIn(const QString& root, const QString& id) {
    // Ids are "lib$" and letters and digits; the dollar is kept out of file names.
    return QDir(root).filePath(QStringLiteral("journal/pictures.d/") + QString(id).remove('$'));
}

// A file that is missing, does not decode or holds something other than a list gives none;
// restore() then leaves the layer alone.
std::optional<rt::List> PictureJournal::recordsIn(const QString& root) {
    const auto bytes = rt::Files::read(recordsPathIn(root));
    const auto records = bytes ? rt::ValueCodec::decode(*bytes) : std::nullopt;
    if (!records || !records->isList())
        return std::nullopt;
    return *records->list();
}

PictureJournal::Kept PictureJournal::keptIn(const QString& root) {
    Kept kept;
    for (const rt::Value& entry : recordsIn(root).value_or(rt::List{})) {
        const auto record = entry.record();
        const QString id = record ? record->get(kBitmap).toText() : QString();
        const auto picture = id.isEmpty() ? std::nullopt : rt::Files::read(picturePathIn(root, id));
        if (!picture)
            continue;
        // Two records may show the same picture: its bytes are stored once under the id, while
        // both records are kept.
        kept.bytes.try_emplace(id, *picture);
        kept.records.push_back(entry);
    }
    return kept;
}

void PictureJournal::save() {
    pending_.post([this] { write(); });
}

void PictureJournal::flush() {
    if (!pending_.pending())
        return;
    // Cancelled first, or the posted write would run again on the next turn.
    pending_.cancel();
    write();
}

void PictureJournal::write() {
    const rt::Value records = layer_.getLayerData();
    // Any id would do here, as just the folder is wanted; making pictures.d also makes the journal
    // folder above it.
    QDir().mkpath(QFileInfo(picturePath(QStringLiteral("x"))).absolutePath());
    for (const rt::Value& entry : *records.list()) {
        const QString id = entry.record()->get(kBitmap).toText();
        const auto picture = ImageSprite::libHashTable().find(id);
        // A file already there is not written again, so moving a picture rewrites the records
        // alone.
        if (picture != ImageSprite::libHashTable().end() && !QFileInfo::exists(picturePath(id)))
            rt::Files::write(picturePath(id), picture->second);
    }
    // Records go last, so a kill in between leaves the old list and not one naming bytes yet to be
    // written.
    rt::Files::write(recordsPath(), rt::ValueCodec::encode(records));
}

void PictureJournal::restore() {
    const auto records = recordsIn(rt::Folders::storage());
    if (!records)
        return;
    // No save() follows, since these pictures came from the very files it would write.
    put(*records, [](const QString& id) { return rt::Files::read(picturePath(id)); });
}

void PictureJournal::place(const rt::List& records, const std::map<QString, QByteArray>& bytes) {
    put(records, [&bytes](const QString& id) {
        const auto found = bytes.find(id);
        return found == bytes.end() ? std::nullopt : std::optional<QByteArray>(found->second);
    });
    save();
}

// Only pictures come back: a frame still waiting for its source when the run ended is dropped,
// as a cancelled source dialog drops it.
void PictureJournal::put(const rt::List& records,
                         const std::function<std::optional<QByteArray>(const QString&)>& bytesOf) {
    rt::List pictures;
    for (const rt::Value& entry : records) {
        const auto record = entry.record();
        const QString id = record ? record->get(kBitmap).toText() : QString();
        const auto picture = id.isEmpty() ? std::nullopt : bytesOf(id);
        if (!picture)
            continue;
        // Kept before the layer gets the record that names it; write() later looks the bytes up by
        // the same id.
        ImageSprite::keepPicture(id, *picture);
        pictures.push_back(entry);
    }
    layer_.setLayerData(pictures);
}

} // namespace velmora::history
