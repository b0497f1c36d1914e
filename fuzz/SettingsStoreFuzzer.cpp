// The settings store's file as it may be found on disk, read and then written.
#include "FuzzSupport.h"

#include "runtime/services/FileKeyValueStore.h"
#include "runtime/services/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const QString path = fuzz::storagePath("settings.store.json");
    if (!rt::Files::writeScratch(path, fuzz::bytesOf(data, size)))
        return 0;
    rt::FileKeyValueStore store(path);
    store.read(QStringLiteral("language"));
    store.read(QStringLiteral("hide_save_info"));
    store.write(QStringLiteral("language"), QStringLiteral("ru"));
    if (rt::FileKeyValueStore(path).read(QStringLiteral("language")) != rt::Value("ru"))
        __builtin_trap();
    return 0;
}
