#pragma once

#include "runtime/render/Raster.h"
#include "runtime/services/DurableBackgroundWrite.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <memory>

namespace velmora::utils {

// Texture files: raw 32-bit pictures that keep exact pixels and alpha. Layout, integers unsigned
// 32-bit and most significant byte first:
//   magic 25, magic 35, width, height, then width x height pixels row by row from the top, each
//   four bytes A, R, G, B with the colour not multiplied by alpha.
// Brush tips are this whole sequence compressed as one zlib stream; snapshots cut into bands, the
// first beginning with the header and every one ending at a whole pixel, each compressed as a zstd
// frame of its own, the frames one after another (those written by earlier versions as one frame or
// raw still read).
// A file is trusted only as far as its bytes go: the pixel block must be exactly width x height x 4
// bytes, so a header with made-up sizes never makes the reader allocate for them.
class TextureUtils {
public:
    static constexpr quint32 kMagic1 = 25;
    static constexpr quint32 kMagic2 = 35;
    static constexpr qsizetype kHeaderBytes = 16;
    // The largest decompressed file accepted (a 4096 x 4096 picture): a compressed stream can claim
    // any size, and this bounds what a small hostile one can make the reader inflate.
    static constexpr qsizetype kMaxDecodedBytes = kHeaderBytes + qsizetype(4096) * 4096 * 4;
    // The texture bytes of a snapshot's band, each band a frame of its own: about 64 rows of a
    // phone's canvas, enough bands for every core to decompress some at a load, few enough that
    // their frames add nothing to speak of to the file.
    static constexpr qsizetype kSnapshotBandBytes = 256 * 1024;

    static inline const QString UNCOMPRESS = QStringLiteral("uncompress");
    static inline const QString INFLATE = QStringLiteral("inflate");

    // The picture in the file name under folder (the application folder when empty), or null when
    // the file is missing or not a valid texture file. uncompress is UNCOMPRESS for a zlib stream,
    // INFLATE for raw DEFLATE, anything else for raw bytes. Without transparency the A bytes are
    // ignored and the raster is opaque.
    static std::shared_ptr<rt::Raster> getTexture(const QString& name, const QString& folder = {},
                                                  bool transparent = true,
                                                  const QString& uncompress = UNCOMPRESS);
    // Writes bitmap uncompressed to name under the temporary storage folder, durably: to a temporary
    // name, synced, then renamed, so that the file survives a kill or a power loss whole or not at
    // all; false on any failure.
    static bool saveTexture(const rt::Raster& bitmap, const QString& name);
    // Starts the same write of file, texture file bytes as encode makes them, as durable and as a
    // snapshot: compressed and written on another thread; null when the file cannot be created. The
    // caller owns the write.
    static std::unique_ptr<rt::DurableBackgroundWrite> startSaveTexture(QByteArray file, const QString& name);
    // The opaque picture in a snapshot file, compressed or raw, whose texture bytes have the CRC-32
    // checksum; null when they have another or are not a valid texture file.
    static std::shared_ptr<rt::Raster> decodeSnapshot(const QByteArray& file, quint32 checksum);
    // Deletes name under the temporary storage folder without waiting; failures are ignored.
    static void removeTemporaryTexture(const QString& name);
    // Deletes every file directly inside folder, one by one, ignoring failures; sub-folders and the
    // files named in keep stay.
    static void removeTemporaryTextures(const QString& folder, const QSet<QString>& keep = {});

    // The texture file bytes of bitmap, uncompressed.
    static QByteArray encode(const rt::Raster& bitmap);
    // The picture in uncompressed texture file bytes, or null when they are not a valid file.
    static std::shared_ptr<rt::Raster> decode(const QByteArray& bytes, bool transparent);

private:
    static QString resolve(const QString& name, const QString& folder);
    static std::optional<QByteArray> decompress(const QByteArray& bytes, const QString& uncompress);
    static std::shared_ptr<rt::Raster> decodeCompressedSnapshot(const QByteArray& file, quint32 checksum);
};

} // namespace velmora::utils
