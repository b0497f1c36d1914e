#pragma once

#include <QByteArray>
#include <QString>
#include <future>
#include <memory>

namespace rt {

// A scratch file (as Files::writeScratch writes one) that is opened and written on a thread of its
// own, so that the caller's thread only makes sure of the folder and hands the bytes over. The worker
// touches nothing but the file and the bytes it was given. Destroying the object waits for the write.
class ScratchWrite {
public:
    // Creates the folder of path at once and writes bytes to the file on another thread; null when
    // the folder cannot be made or a folder stands at path.
    static std::unique_ptr<ScratchWrite> start(const QString& path, QByteArray bytes);
    ~ScratchWrite();
    ScratchWrite(const ScratchWrite&) = delete;
    ScratchWrite& operator=(const ScratchWrite&) = delete;

    // Waits for the write: true when every byte reached the file. A write that fails removes the
    // file, so readers find nothing rather than a part; a file that was there before is gone too.
    bool finish();

private:
    explicit ScratchWrite(std::future<bool> done);

    std::future<bool> done_;
    bool result_ = false;
};

} // namespace rt
