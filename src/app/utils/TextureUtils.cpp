/*
 * Converts rasters to and from a file made of four big-endian 32-bit numbers (two magic values,
 * width, height) followed by four bytes per pixel. Saving goes through encode() or takes a
 * finished file and has it compressed as part of a background write. Loading resolves a path,
 * unpacks if asked and ends in decode(), while snapshots are also held against a checksum. Either
 * way the header is checked against the byte count before a raster is made, and a failed check
 * gives null.
 */
#include "app/utils/TextureUtils.h"

#include "app/utils/USerStorage.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/codecs/Zstd.h"
#include "runtime/codecs/ZstdFrames.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

#include <QDir>
#include <QtEndian>
#include <limits>

namespace velmora::utils {

namespace {

struct Header {
    quint32 magic1;
    quint32 magic2;
    quint32 width;
    quint32 height;
};

// Reads 16 bytes without testing the length, so callers make sure of it first. Reading through
// byte pointers needs no alignment and gives the same numbers on any machine.
Header readHeader(const QByteArray& bytes) {
    const auto* at = reinterpret_cast<const uchar*>(bytes.constData());
    return {qFromBigEndian<quint32>(at), qFromBigEndian<quint32>(at + 4), qFromBigEndian<quint32>(at + 8),
            qFromBigEndian<quint32>(at + 12)};
}

// Whether exactly width x height pixels follow the header; also rejects sizes a raster cannot take.
bool sizesMatch(const Header& header, qsizetype pixelBytes) {
    // The sides are cast to int later, so anything above 2147483647 is refused here. For a 3 x 2
    // picture 24 pixel bytes pass, as 24 / 4 = 6 = 3 x 2, while 26 fail the remainder test.
    constexpr quint32 maxSide = std::numeric_limits<int>::max();
    if (header.width == 0 || header.height == 0 || header.width > maxSide || header.height > maxSide)
        return false;
    // Compared as a pixel count, which cannot overflow 64 bits for two 31-bit sides.
    return pixelBytes % 4 == 0 && quint64(header.width) * header.height == quint64(pixelBytes / 4);
}

QByteArray compressSnapshot(const QByteArray& file) {
    return rt::Zstd::compressFrames(file, TextureUtils::kSnapshotBandBytes);
}

// An empty result means there is no storage folder or no name; both save methods give up on it.
QString temporaryPath(const QString& name) {
    const QString& folder = utils::USerStorage::tempStorageDirectory();
    return folder.isEmpty() || name.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace

std::shared_ptr<rt::Raster> TextureUtils::getTexture(const QString& name, const QString& folder,
                                                     bool transparent, const QString& uncompress) {
    const QString path = resolve(name, folder);
    if (path.isEmpty() || !rt::Files::exists(path))
        return nullptr;
    const auto bytes = rt::Files::read(path);
    if (!bytes)
        return nullptr;
    const auto decoded = decompress(*bytes, uncompress);
    return decoded ? decode(*decoded, transparent) : nullptr;
}

bool TextureUtils::saveTexture(const rt::Raster& bitmap, const QString& name) {
    const QString path = temporaryPath(name);
    // The tests run left to right, so encode() is not reached for a disposed raster or without a
    // path.
    return !path.isEmpty() && !bitmap.disposed() && rt::Files::write(path, encode(bitmap));
}

std::unique_ptr<rt::DurableBackgroundWrite> TextureUtils::startSaveTexture(QByteArray file, const QString& name) {
    const QString path = temporaryPath(name);
    if (path.isEmpty())
        return nullptr;
    return rt::DurableBackgroundWrite::start(path, std::move(file), &compressSnapshot);
}

// One checksum serves both forms, since it belongs to the uncompressed file, header included. It
// is therefore compared after decompression, not with the stored compressed bytes.
std::shared_ptr<rt::Raster> TextureUtils::decodeSnapshot(const QByteArray& file, quint32 checksum) {
    if (rt::Zstd::isFrame(file))
        return decodeCompressedSnapshot(file, checksum);
    return rt::Zlib::crc32(file.constData(), file.size()) == checksum ? decode(file, false) : nullptr;
}

// The pixels go from the frames straight into the raster: a whole canvas's bytes in a buffer of their
// own would cost more than the decompression, in fresh pages.
std::shared_ptr<rt::Raster> TextureUtils::decodeCompressedSnapshot(const QByteArray& file, quint32 checksum) {
    rt::ZstdFrames frames(file, kMaxDecodedBytes);
    QByteArray head(kHeaderBytes, Qt::Uninitialized);
    const auto size = frames.contentSize();
    // The content size counts the unpacked bytes, so taking off the header leaves the pixel bytes
    // for sizesMatch(). The head is read on its own because the raster's sides must be known
    // before there is memory for the rest.
    if (!size || *size < kHeaderBytes || !frames.readHead(head.data(), kHeaderBytes))
        return nullptr;
    const Header header = readHeader(head);
    if (header.magic1 != kMagic1 || header.magic2 != kMagic2 || !sizesMatch(header, *size - kHeaderBytes))
        return nullptr;
    return rt::Raster::readOpaque(int(header.width), int(header.height), [&](uchar* bytes, auto turn) {
        auto* pixels = reinterpret_cast<char*>(bytes);
        // Each band is turned while it is fresh, so bands must hold whole pixels, as they are written.
        const auto turnBand = [&](char* band, qsizetype size) {
            // A band that starts 8 bytes in and holds 12 bytes covers pixels 2 to 4, counted from
            // 0; one of 10 bytes would split a pixel and is refused.
            if ((band - pixels) % 4 != 0 || size % 4 != 0)
                return false;
            turn(reinterpret_cast<uchar*>(band), size / 4);
            return true;
        };
        // The checksum is known only after the last band, when the raster's memory is already
        // filled, so the verdict is given as the function's result.
        return frames.readRest(pixels, turnBand) == checksum;
    });
}

void TextureUtils::removeTemporaryTexture(const QString& name) {
    const QString path = temporaryPath(name);
    if (rt::Files::exists(path))
        rt::Files::removeLater(path);
}

void TextureUtils::removeTemporaryTextures(const QString& folder, const QSet<QString>& keep) {
    if (!rt::Files::isFolder(folder))
        return;
    const QDir dir(folder);
    // Hidden files too: a deletion that was moved aside and then cut short by a crash is left there.
    for (const QString& entry : rt::Files::list(folder, true)) {
        // Names are compared without their folder, so keep must hold bare file names. Subfolders
        // stay even when they are not in it.
        if (keep.contains(entry))
            continue;
        const QString path = dir.filePath(entry);
        if (!rt::Files::isFolder(path))
            rt::Files::remove(path);
    }
}

// Header and pixels go straight into one buffer: no second copy of a whole canvas.
QByteArray TextureUtils::encode(const rt::Raster& bitmap) {
    // The width is widened before multiplying: 30000 x 30000 x 4 is 3600000000, too much for a
    // 32-bit int. The buffer may start uninitialized because the header and pixels written below
    // fill it.
    QByteArray bytes(kHeaderBytes + qsizetype(bitmap.width()) * bitmap.height() * 4, Qt::Uninitialized);
    auto* at = reinterpret_cast<uchar*>(bytes.data());
    qToBigEndian<quint32>(kMagic1, at);
    qToBigEndian<quint32>(kMagic2, at + 4);
    qToBigEndian<quint32>(quint32(bitmap.width()), at + 8);
    qToBigEndian<quint32>(quint32(bitmap.height()), at + 12);
    bitmap.getPixels(bitmap.rect(), at + kHeaderBytes);
    return bytes;
}

std::shared_ptr<rt::Raster> TextureUtils::decode(const QByteArray& bytes, bool transparent) {
    if (bytes.size() < kHeaderBytes)
        return nullptr;
    const Header header = readHeader(bytes);
    if (header.magic1 != kMagic1 || header.magic2 != kMagic2 ||
        !sizesMatch(header, bytes.size() - kHeaderBytes))
        return nullptr;
    // The raster gets a pointer without a length, so the byte count must already have been matched
    // to the sides.
    return rt::Raster::fromPixels(int(header.width), int(header.height), transparent,
                                  reinterpret_cast<const uchar*>(bytes.constData()) + kHeaderBytes);
}

QString TextureUtils::resolve(const QString& name, const QString& folder) {
    if (folder.isEmpty())
        return rt::Folders::insideApplication(name);
    return name.isEmpty() ? QString() : QDir(folder).filePath(name);
}

std::optional<QByteArray> TextureUtils::decompress(const QByteArray& bytes, const QString& uncompress) {
    // UNCOMPRESS expects data in the zlib wrapper, INFLATE a bare deflate stream; any other value
    // returns the bytes as they are. Both unpackers are given the same size limit.
    if (uncompress == UNCOMPRESS)
        return rt::Zlib::uncompress(bytes, kMaxDecodedBytes);
    if (uncompress == INFLATE)
        return rt::Zlib::inflateRaw(bytes, kMaxDecodedBytes);
    return bytes;
}

} // namespace velmora::utils
