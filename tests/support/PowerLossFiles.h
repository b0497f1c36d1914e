#pragma once

#include "runtime/services/FileLayer.h"

#include <QString>
#include <map>
#include <mutex>
#include <vector>

// Files in memory that keep, for each file, what was written and what of it was synced, and record
// at every sync what a power loss right then would leave: the synced bytes of every file. A rename
// counts as durable at once, as after the folder's sync.
class PowerLossFiles : public rt::FileLayer {
public:
    using Durable = std::map<QString, QByteArray>;

    // Files that hold bytes, written and synced.
    explicit PowerLossFiles(Durable files = {}) {
        for (auto& [path, bytes] : files)
            files_[path] = {bytes, bytes};
    }

    Read read(const QString& path, qint64 maxBytes) const override {
        const std::lock_guard lock(mutex_);
        const auto file = files_.find(path);
        if (file == files_.end())
            return {};
        return {Read::Kind::File, file->second.written.left(maxBytes), file->second.written.size() > maxBytes};
    }
    bool append(const QString& path, const QByteArray& bytes) override {
        const std::lock_guard lock(mutex_);
        files_[path].written += bytes;
        return true;
    }
    bool resize(const QString& path, qint64 size) override {
        const std::lock_guard lock(mutex_);
        const auto file = files_.find(path);
        if (file == files_.end())
            return false;
        file->second.written.resize(size, '\0');
        return true;
    }
    bool sync(const QString& path) override {
        const std::lock_guard lock(mutex_);
        const auto file = files_.find(path);
        if (file == files_.end())
            return false;
        file->second.synced = file->second.written;
        record();
        return true;
    }
    bool replace(const QString& path, const QByteArray& bytes) override {
        const std::lock_guard lock(mutex_);
        files_[path] = {bytes, bytes};
        record();
        return true;
    }
    bool rename(const QString& from, const QString& to) override {
        const std::lock_guard lock(mutex_);
        const auto file = files_.find(from);
        if (file == files_.end())
            return false;
        File moved = file->second;
        files_.erase(file);
        files_[to] = std::move(moved);
        record();
        return true;
    }
    bool syncFolder(const QString&) override {
        const std::lock_guard lock(mutex_);
        record();
        return true;
    }
    bool remove(const QString& path) override {
        const std::lock_guard lock(mutex_);
        files_.erase(path);
        record();
        return true;
    }

    // What a power loss would have left at each sync so far, in order.
    std::vector<Durable> syncPoints() const {
        const std::lock_guard lock(mutex_);
        return points_;
    }

private:
    struct File {
        QByteArray written;
        QByteArray synced;
    };
    void record() {
        Durable durable;
        for (const auto& [path, file] : files_)
            durable[path] = file.synced;
        points_.push_back(std::move(durable));
    }

    mutable std::mutex mutex_;
    std::map<QString, File> files_;
    std::vector<Durable> points_;
};
