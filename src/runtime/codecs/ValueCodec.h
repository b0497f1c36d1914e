#pragma once

#include "runtime/core/Value.h"

#include <QByteArray>
#include <optional>

namespace rt {

// Values to compact bytes and back, keeping what text formats lose: the exact bits of every number
// and the order of a record's fields. References cannot be written and come back as none.
// Each value is a tag byte, then its payload (integers unsigned 32-bit, most significant byte first):
//   'n' none, 'f' false, 't' true, 'd' a number as its 8 IEEE-754 bytes, 's' a text as its UTF-8
//   length and bytes, 'l' a list as its count and items, 'r' a record as its count and, per field,
//   the name as a text payload followed by the value.
class ValueCodec {
public:
    // Lists and records nested deeper than this are refused when reading.
    static constexpr int kMaxDepth = 64;

    // Writes values one after another into one buffer; also lists and records piece by piece,
    // without building them as values first.
    class Writer {
    public:
        explicit Writer(qsizetype expectedBytes = 64);
        void value(const Value& value);
        void record(const Record& record);
        // The tag and count of a list, whose items follow as values.
        void beginList(quint32 count);
        // The tag and count of a record, whose fields follow as a name and a value each.
        void beginRecord(quint32 count);
        void name(const QString& name);
        // The bytes written; the writer is spent afterwards.
        QByteArray take();

    private:
        char* room(qsizetype bytes);
        void put(char tag) { *room(1) = tag; }
        void putCount(quint32 count);
        void putText(const QString& text);

        QByteArray bytes_;
        char* data_;
        qsizetype size_ = 0;
    };

    // The bytes of value.
    static QByteArray encode(const Value& value);
    // The value the bytes hold, or none when they are not exactly one encoded value.
    static std::optional<Value> decode(const QByteArray& bytes);
};

} // namespace rt
