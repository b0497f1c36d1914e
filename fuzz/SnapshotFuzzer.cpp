// A snapshot file as a damaged disk or another program may leave it, read through the painting's
// snapshot store: with the checksum of its texture bytes (its frames' content when it is compressed)
// it reads as a canvas or none, with another never.
#include "FuzzSupport.h"

#include "app/history/SnapshotFiles.h"
#include "app/utils/TextureUtils.h"
#include "app/utils/USerStorage.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/codecs/Zstd.h"
#include "runtime/services/Files.h"

#include <QDir>

using velmora::history::SnapshotFiles;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    velmora::utils::USerStorage::init();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString name = QStringLiteral("sc/fuzzd");
    if (!rt::Files::write(QDir(velmora::utils::USerStorage::tempStorageDirectory()).filePath(name), bytes))
        return 0;
    const QByteArray texture =
        rt::Zstd::decompress(bytes, velmora::utils::TextureUtils::kMaxDecodedBytes).value_or(bytes);
    const quint32 checksum = rt::Zlib::crc32(texture.constData(), texture.size());
    SnapshotFiles snapshots;
    snapshots.expectChecksum(name, checksum);
    if (const auto canvas = snapshots.getEntry(name); canvas && (canvas->width() <= 0 || canvas->height() <= 0))
        __builtin_trap();
    snapshots.expectChecksum(name, checksum ^ 1u);
    if (snapshots.getEntry(name))
        __builtin_trap();
    return 0;
}
