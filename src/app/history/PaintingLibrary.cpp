/*
 * Keeps paintings as folders on disk, one working painting beside the filed documents, with no
 * state in memory but the counter behind new ids. keepWorking() fills a new document folder and
 * brings in the journal last; bringBack() goes the other way and renames the journal home. A
 * journal file is what makes a folder a document, so read() and settle() both test for it.
 * settle() deletes unfinished copies, so it must run while no copy is being made.
 */
#include "app/history/PaintingLibrary.h"

#include "app/history/ImpactJournal.h"
#include "app/history/SnapshotFiles.h"
#include "app/utils/DebugLog.h"
#include "app/utils/Utils.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"
#include "runtime/time/Clock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace velmora::history {

namespace {

const QString kJournal = QStringLiteral("journal");
const QString kAbout = QStringLiteral("document.json");
const QString kMade = QStringLiteral("made");
const QString kChanged = QStringLiteral("changed");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
// A copy being made, named so until it is whole.
const QString kPart = QStringLiteral(".part");

// A part folder can already hold its journal file, so hasJournal() alone would let a half-made
// copy pass as a document; read() and settle() test the name too.
bool isPart(const QString& id) {
    return id.endsWith(kPart);
}

qint64 now() {
    return rt::Clock::wallClock().toMSecsSinceEpoch();
}

// None for a file that is missing, unreadable, not JSON or a JSON array, so callers treat all of
// these as nothing noted.
std::optional<QJsonObject> jsonAt(const QString& path) {
    const auto bytes = rt::Files::read(path);
    const QJsonDocument json = bytes ? QJsonDocument::fromJson(*bytes) : QJsonDocument();
    return json.isObject() ? std::optional(json.object()) : std::nullopt;
}

bool hasJournal(const QString& folder) {
    return QFileInfo(ImpactJournal::pathIn(folder)).isFile();
}

// A rename when both lie on one volume, else a copy that takes the name once whole.
bool moveFile(const QString& from, const QString& to) {
    if (QFile::rename(from, to))
        return true;
    const auto bytes = rt::Files::read(from);
    return bytes && rt::Files::write(to, *bytes) && rt::Files::remove(from);
}

// Keeps each file's path below the source: pictures.d/a in one folder becomes pictures.d/a in the
// other. It stops at the first failure and leaves what it has copied so far; both callers then
// delete that folder.
bool copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const auto bytes = rt::Files::read(file);
        if (!bytes || !rt::Files::write(QDir(to).filePath(QDir(from).relativeFilePath(file)), *bytes))
            return false;
    }
    return true;
}

qint64 bytesIn(const QString& folder) {
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

// The snapshot files named, from one snapshot folder to another, as far as each is there.
void moveSnapshots(const QStringList& names, const QString& fromRoot, const QString& toRoot) {
    rt::Files::makeFolder(QDir(toRoot).filePath(SnapshotFiles::kFolder));
    for (const QString& name : names)
        if (const QString from = QDir(fromRoot).filePath(name); QFileInfo(from).isFile())
            moveFile(from, QDir(toRoot).filePath(name));
}

} // namespace

QString PaintingLibrary::folder() {
    return QDir(rt::Folders::storage()).filePath(QStringLiteral("library"));
}

QString PaintingLibrary::workingFolder() {
    return QDir(rt::Folders::storage()).filePath(kJournal);
}

QString PaintingLibrary::documentFolder(const QString& id) {
    return QDir(folder()).filePath(id);
}

QString PaintingLibrary::thumbnailPath(const QString& id) {
    return QDir(documentFolder(id)).filePath(QStringLiteral("thumbnail.png"));
}

QString PaintingLibrary::picturePath(const QString& id) {
    return QDir(documentFolder(id)).filePath(QStringLiteral("picture.jpg"));
}

// Fits the picture into a square of kThumbnailSide and keeps its shape: 1600 by 1200 becomes 320
// by 240. Smaller pictures are enlarged to the same side, so 100 by 50 becomes 320 by 160.
QImage PaintingLibrary::thumbnailOf(const QImage& picture) {
    return picture.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void PaintingLibrary::settle() {
    for (const QString& id : rt::Files::list(folder()))
        if (isPart(id) || !hasJournal(documentFolder(id))) {
            utils::DebugLog::write(QStringLiteral("library: %1 had no journal, swept").arg(id));
            rt::Files::remove(documentFolder(id));
        }
    // The time of making is noted inside the journal folder, so it travels along when that folder
    // is renamed. A readable note is left alone, so later starts do not change it.
    if (jsonAt(QDir(workingFolder()).filePath(kAbout)))
        return;
    const QFileInfo journal(ImpactJournal::path());
    const qint64 made = journal.isFile() ? journal.lastModified().toMSecsSinceEpoch() : now();
    rt::Files::write(QDir(workingFolder()).filePath(kAbout),
                     QJsonDocument(QJsonObject{{kMade, double(made)}}).toJson());
}

void PaintingLibrary::startWorking() {
    // The note must follow the removal, as it lies in the folder being removed.
    rt::Files::remove(workingFolder());
    rt::Files::write(QDir(workingFolder()).filePath(kAbout),
                     QJsonDocument(QJsonObject{{kMade, double(now())}}).toJson());
}

qint64 PaintingLibrary::workingMade() {
    const auto about = jsonAt(QDir(workingFolder()).filePath(kAbout));
    return about ? qint64(about->value(kMade).toDouble(double(now()))) : now();
}

std::vector<PaintingLibrary::Document> PaintingLibrary::documents() {
    std::vector<Document> found;
    for (const QString& id : rt::Files::list(folder()))
        if (auto document = read(id))
            found.push_back(std::move(*document));
    // Ids begin with the time and then a count, so for equal change times the greater id is
    // normally the later one and comes first.
    std::stable_sort(found.begin(), found.end(), [](const Document& a, const Document& b) {
        return a.changed != b.changed ? a.changed > b.changed : a.id > b.id;
    });
    return found;
}

std::optional<QString> PaintingLibrary::keepWorking(const QSet<QString>& snapshots,
                                                    const QString& snapshotRoot, const rt::Raster& picture,
                                                    bool copy) {
    const QString journal = ImpactJournal::path();
    if (!QFileInfo(journal).isFile())
        return std::nullopt;
    const QString id = newId();
    const QString target = documentFolder(id);
    // The gallery's own quality: the export is that JPEG again.
    const auto jpeg = rt::ImageCodec::encodeJpeg(picture.image(), kPictureQuality);
    const auto thumbnail = rt::ImageCodec::encodePng(thumbnailOf(picture.image()));
    // It was on the canvas until now: its last change is now, on the one clock the library reads.
    const Document about{id, workingMade(), now(), picture.width(), picture.height()};
    if (!rt::Files::makeFolder(target) || !jpeg || !thumbnail || !rt::Files::write(picturePath(id), *jpeg) ||
        !rt::Files::write(thumbnailPath(id), *thumbnail) || !writeAbout(id, about)) {
        rt::Files::remove(target);
        return std::nullopt;
    }
    const QStringList names(snapshots.begin(), snapshots.end());
    const QString journalTarget = QDir(target).filePath(kJournal);
    if (copy) {
        for (const QString& name : names)
            if (const auto bytes = rt::Files::read(QDir(snapshotRoot).filePath(name)))
                rt::Files::write(QDir(target).filePath(name), *bytes);
        // Copied beside, then renamed in: the document holds its journal whole or not at all.
        const QString part = journalTarget + kPart;
        if (copyFolder(workingFolder(), part) && QDir().rename(part, journalTarget))
            return id;
    } else {
        moveSnapshots(names, snapshotRoot, target);
        // This takes the whole working folder, with the placed pictures and the time of making.
        // Until startWorking() notes a new time, workingMade() answers with the present.
        if (QDir().rename(workingFolder(), journalTarget))
            return id;
    }
    utils::DebugLog::write(QStringLiteral("library: the painting could not be put away"));
    rt::Files::remove(target);
    return std::nullopt;
}

bool PaintingLibrary::bringBack(const QString& id, const QString& snapshotRoot) {
    const QString source = documentFolder(id);
    // The working painting must have been put away or be empty: a journal there would be deleted
    // by the removal below.
    if (!hasJournal(source) || hasJournal(rt::Folders::storage()))
        return false;
    // What an empty painting left there (its placed pictures' records) goes with it.
    rt::Files::remove(workingFolder());
    const QString snapshots = QDir(source).filePath(SnapshotFiles::kFolder);
    QStringList names;
    // The listing gives bare file names, while moveSnapshots() wants paths relative to both roots,
    // so the folder name is put in front: file 7 becomes sc/7.
    for (const QString& file : rt::Files::list(snapshots))
        names.push_back(SnapshotFiles::kFolder + QLatin1Char('/') + file);
    moveSnapshots(names, source, snapshotRoot);
    // QDir::rename fails when the new name is taken, so the working folder has to be gone by now.
    if (!QDir().rename(QDir(source).filePath(kJournal), workingFolder()))
        return false;
    rt::Files::remove(source);
    return true;
}

std::optional<QString> PaintingLibrary::duplicate(const QString& id) {
    auto about = read(id);
    if (!about)
        return std::nullopt;
    const QString copy = newId();
    const QString part = documentFolder(copy) + kPart;
    about->id = copy;
    // The time of making stays that of the source; the new change time puts the copy ahead of
    // older changes in documents().
    about->changed = now();
    // Whole before it takes its name, so that a kill leaves no half copy that looks whole.
    if (copyFolder(documentFolder(id), part) && QDir().rename(part, documentFolder(copy)) &&
        writeAbout(copy, *about))
        return copy;
    // The folder may stand under either name, depending on which step failed, so both are removed.
    rt::Files::remove(part);
    rt::Files::remove(documentFolder(copy));
    return std::nullopt;
}

void PaintingLibrary::remove(const QString& id) {
    // With an empty id documentFolder() is the library folder itself, and removing that would
    // delete all documents.
    if (!id.isEmpty())
        rt::Files::remove(documentFolder(id));
}

qint64 PaintingLibrary::bytesUsed(const QString& snapshotRoot) {
    // An empty root would make the path relative to the current directory, so it counts as 0
    // instead.
    return bytesIn(folder()) + bytesIn(workingFolder()) +
           (snapshotRoot.isEmpty() ? 0 : bytesIn(QDir(snapshotRoot).filePath(SnapshotFiles::kFolder)));
}

std::optional<PaintingLibrary::Document> PaintingLibrary::read(const QString& id) {
    if (isPart(id) || !hasJournal(documentFolder(id)))
        return std::nullopt;
    const auto about = jsonAt(QDir(documentFolder(id)).filePath(kAbout));
    if (!about)
        return std::nullopt;
    // Missing fields read as 0, so a note without them still gives a document; one without a
    // change time sorts to the end.
    return Document{id, qint64(about->value(kMade).toDouble()), qint64(about->value(kChanged).toDouble()),
                    about->value(kWidth).toInt(), about->value(kHeight).toInt()};
}

bool PaintingLibrary::writeAbout(const QString& id, const Document& about) {
    // The id is not stored, since the folder's name is the id. Times go in as doubles, which hold
    // whole milliseconds exactly up to 2^53, far beyond present epoch times.
    const QJsonObject json{{kMade, double(about.made)},
                           {kChanged, double(about.changed)},
                           {kWidth, about.width},
                           {kHeight, about.height}};
    return rt::Files::write(QDir(documentFolder(id)).filePath(kAbout), QJsonDocument(json).toJson());
}

// Time and then a count first, so that names sort as the paintings were put away, also within one
// millisecond; the letters keep apart two runs that met in one.
QString PaintingLibrary::newId() {
    static int made = 0;
    // The count wraps at 10000 and is padded to four digits: the 12th id of a run carries 0012,
    // the 10000th carries 0000.
    return QStringLiteral("p%1-%2-%3")
        .arg(now())
        .arg(++made % 10000, 4, 10, QLatin1Char('0'))
        .arg(utils::Utils::getRandom(4));
}

} // namespace velmora::history
