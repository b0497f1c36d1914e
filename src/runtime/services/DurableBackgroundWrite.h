#pragma once

#include <QByteArray>
#include <QString>
#include <future>
#include <memory>

namespace rt {

// A durable file write on a thread of its own, so that the caller's thread only makes sure of the
// folder and hands the bytes over; the worker writes a temporary file beside it, syncs its data and
// renames it into place, so that the file is whole or absent after a kill or a power loss. A file it
// replaces is deleted later, not while the write is waited for. The worker touches nothing but the
// files and the bytes it was given, and lets go of the bytes once they are written, waited for or
// not. Destroying the object waits for the write.
class DurableBackgroundWrite {
public:
    // Turns the bytes handed over into the file's on the worker, touching nothing else.
    using Encoding = QByteArray (*)(const QByteArray& bytes);

    // Creates the folder of path at once and writes bytes to the file on another thread, first
    // through encoding there when one is given; null when the folder cannot be made or a folder
    // stands at path.
    static std::unique_ptr<DurableBackgroundWrite> start(const QString& path, QByteArray bytes,
                                                         Encoding encoding = nullptr);
    ~DurableBackgroundWrite();
    DurableBackgroundWrite(const DurableBackgroundWrite&) = delete;
    DurableBackgroundWrite& operator=(const DurableBackgroundWrite&) = delete;

    // Waits for the write: true when every byte reached the file. A write that fails removes the
    // file, so readers find nothing rather than a part; a file that was there before is gone too.
    bool finish();
    // Whether the write is over, so that finish() would not wait.
    bool done() const;

private:
    explicit DurableBackgroundWrite(std::future<bool> done);

    std::future<bool> done_;
    bool result_ = false;
};

} // namespace rt
