#pragma once

#include <QByteArray>
#include <QtEndian>

namespace rt {

// Unsigned 32-bit words, most significant byte first, as the file formats of ours write them.
class Words {
public:
    // The word at byte at of bytes; the caller has checked that four bytes are there.
    static quint32 at(const QByteArray& bytes, qsizetype at) { return qFromBigEndian<quint32>(bytes.constData() + at); }
    static void append(QByteArray& out, quint32 word) {
        char bytes[4];
        qToBigEndian(word, bytes);
        out.append(bytes, 4);
    }
};

} // namespace rt
