#include "runtime/services/ScratchWrite.h"

#include "runtime/services/Files.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace rt {

namespace {

// Written, flushed and synced before it is closed, so that the rename that follows publishes a
// whole file.
bool writeAll(std::FILE* file, const QByteArray& bytes) {
    const bool written =
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file) == std::size_t(bytes.size()) &&
        std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    return std::fclose(file) == 0 && written;
}

} // namespace

std::unique_ptr<ScratchWrite> ScratchWrite::start(const QString& path, QByteArray bytes) {
    if (path.isEmpty() || QFileInfo(path).isDir() || !Files::makeFolder(QFileInfo(path).absolutePath()))
        return nullptr;
    // Even opening can cost milliseconds (replacing a large file frees its blocks), so that too
    // happens on the worker.
    // A kill or a power loss then leaves the file whole or not there, never a part: a journal of
    // filed strokes names these files and restores from them.
    auto write = [bytes = std::move(bytes), nativePath = QFile::encodeName(path)] {
        const QByteArray temporary = nativePath + ".writing";
        std::FILE* file = std::fopen(temporary.constData(), "wb");
        if (file && writeAll(file, bytes) && std::rename(temporary.constData(), nativePath.constData()) == 0)
            return true;
        std::remove(temporary.constData());
        std::remove(nativePath.constData());
        return false;
    };
    return std::unique_ptr<ScratchWrite>(new ScratchWrite(std::async(std::launch::async, std::move(write))));
}

ScratchWrite::ScratchWrite(std::future<bool> done) : done_(std::move(done)) {}

ScratchWrite::~ScratchWrite() {
    finish();
}

bool ScratchWrite::finish() {
    if (done_.valid())
        result_ = done_.get();
    return result_;
}

} // namespace rt
