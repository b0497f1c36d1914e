#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the offscreen application made once, folders in one temporary
// directory (the application folder, storage, home and documents), and the input as bytes.
namespace fuzz {

// Makes the application and the folders on first use; later calls do nothing.
void setUp();
// A path inside the temporary application folder.
QString applicationPath(const QString& name);
// A path inside the temporary private storage folder.
QString storagePath(const QString& name);
// The fuzzer's input, not copied: valid for the call only.
inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
// Runs the event loop until done() holds or a bound of turns has passed.
template <typename Done> void settle(Done done);
void processEvents();

template <typename Done> void settle(Done done) {
    for (int turn = 0; turn < 50 && !done(); ++turn)
        processEvents();
}

} // namespace fuzz
