/*
 * Answers free-space questions from a table of cleaned paths, picking the longest listed folder
 * that holds the one asked about.
 */
#include "runtime/services/FakeVolumes.h"

#include <QDir>

namespace rt {

void FakeVolumes::set(const QString& folder, qint64 bytes) {
    bytes_[QDir::cleanPath(folder)] = bytes;
}

std::optional<qint64> FakeVolumes::bytesFree(const QString& folder) const {
    const QString path = QDir::cleanPath(folder);
    std::optional<qint64> answer;
    qsizetype longest = -1;
    for (const auto& [root, bytes] : bytes_) {
        // The added slash keeps "/a/bc" from counting as inside "/a/b".
        const bool inside = path == root || path.startsWith(root + u'/');
        if (inside && root.size() > longest) {
            longest = root.size();
            answer = bytes;
        }
    }
    return answer;
}

} // namespace rt
