#include "runtime/services/DurableBackgroundWrite.h"

#include "runtime/services/Files.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace rt {

namespace {

// Written, flushed and synced before it is closed, so that the rename that follows publishes a
// whole file. The data and the size are what a reader needs; the times need no sync of their own.
bool writeAll(std::FILE* file, const QByteArray& bytes) {
    const bool written =
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file) == std::size_t(bytes.size()) &&
        std::fflush(file) == 0 && ::fdatasync(::fileno(file)) == 0;
    return std::fclose(file) == 0 && written;
}

// Taken by value, so that the bytes handed over are let go once encoded.
QByteArray fileOf(QByteArray bytes, DurableBackgroundWrite::Encoding encoding) {
    return encoding ? encoding(bytes) : bytes;
}

} // namespace

std::unique_ptr<DurableBackgroundWrite> DurableBackgroundWrite::start(const QString& path, QByteArray bytes,
                                                                      Encoding encoding) {
    if (path.isEmpty() || QFileInfo(path).isDir() || !Files::makeFolder(QFileInfo(path).absolutePath()))
        return nullptr;
    // Even opening can cost milliseconds, so that too happens on the worker.
    // A kill or a power loss then leaves the file whole or not there, never a part: a journal of
    // filed strokes names these files and restores from them.
    // The bytes leave the task as it runs, so a finished write holds none until it is waited for.
    auto write = [bytes = std::move(bytes), path, encoding]() mutable {
        const QByteArray owned = fileOf(std::move(bytes), encoding);
        const QString temporary = path + QStringLiteral(".writing");
        std::FILE* file = std::fopen(QFile::encodeName(temporary).constData(), "wb");
        if (file && writeAll(file, owned) && Files::publish(temporary, path))
            return true;
        QFile::remove(temporary);
        QFile::remove(path);
        return false;
    };
    return std::unique_ptr<DurableBackgroundWrite>(
        new DurableBackgroundWrite(std::async(std::launch::async, std::move(write))));
}

DurableBackgroundWrite::DurableBackgroundWrite(std::future<bool> done) : done_(std::move(done)) {}

DurableBackgroundWrite::~DurableBackgroundWrite() {
    finish();
}

bool DurableBackgroundWrite::done() const {
    return !done_.valid() || done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool DurableBackgroundWrite::finish() {
    if (done_.valid())
        result_ = done_.get();
    return result_;
}

} // namespace rt
