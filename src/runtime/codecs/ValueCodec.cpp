/*
 * Writes values as tagged bytes into one growing buffer and reads them back through a
 * bounds-checked cursor. Reading recurses: readValue picks the type by its tag and hands lists and
 * records to their own functions, which call it again one level deeper. A failure at any level
 * empties the whole result, so no partly read value gets out. Writer and reader spell out the same
 * tags separately, so a change to one side needs the matching change on the other.
 */
#include "runtime/codecs/ValueCodec.h"

#include "runtime/core/Record.h"

#include <QtEndian>
#include <algorithm>
#include <bit>

namespace rt {

namespace {

// A cursor over bytes that refuses to read past their end.
class Reader {
public:
    // Only pointers into bytes are kept, so the array must outlive the reader and stay unchanged
    // meanwhile.
    explicit Reader(const QByteArray& bytes) : at_(bytes.constData()), end_(at_ + bytes.size()) {}

    bool atEnd() const { return at_ == end_; }
    std::optional<char> tag() {
        if (at_ == end_)
            return std::nullopt;
        return *at_++;
    }
    std::optional<quint32> count() {
        // Compares the distance left instead of advancing first, so no pointer past the end is
        // ever formed.
        if (end_ - at_ < 4)
            return std::nullopt;
        const quint32 n = qFromBigEndian<quint32>(at_);
        at_ += 4;
        return n;
    }
    std::optional<double> number() {
        if (end_ - at_ < 8)
            return std::nullopt;
        // The number travels as an integer and is then reinterpreted, not converted, so negative
        // zero and NaN bits survive.
        const quint64 bits = qFromBigEndian<quint64>(at_);
        at_ += 8;
        return std::bit_cast<double>(bits);
    }
    std::optional<QString> text() {
        const auto size = count();
        if (!size || *size > quint64(end_ - at_))
            return std::nullopt;
        QString text = QString::fromUtf8(at_, qsizetype(*size));
        at_ += *size;
        return text;
    }
    // A field name: the records of one value repeat the same few names, which share one string each
    // instead of a copy per record.
    std::optional<QString> name() {
        const auto size = count();
        if (!size || *size > quint64(end_ - at_))
            return std::nullopt;
        const QByteArrayView bytes(at_, qsizetype(*size));
        at_ += *size;
        const auto known = std::find_if(names_.begin(), names_.end(),
                                        [bytes](const auto& name) { return name.first == bytes; });
        if (known != names_.end())
            return known->second;
        QString name = QString::fromUtf8(bytes);
        // Once 32 names are remembered, further ones are still decoded but not stored, which keeps
        // the linear search above short.
        if (names_.size() < kNames)
            names_.emplace_back(bytes.toByteArray(), name);
        return name;
    }
    // A count of items that each take at least one byte: larger counts cannot be genuine.
    std::optional<quint32> itemCount() {
        // A count of 1000000 with ten bytes left is refused here, before a caller reserves memory
        // for it. The smallest item, a lone tag, takes one byte.
        const auto n = count();
        return n && *n <= quint64(end_ - at_) ? n : std::nullopt;
    }

private:
    static constexpr std::size_t kNames = 32;

    const char* at_;
    const char* end_;
    std::vector<std::pair<QByteArray, QString>> names_;
};

// Room made ahead for a record's fields, whatever count bytes claim.
constexpr quint32 kFieldsReserved = 16;

std::optional<Value> readValue(Reader& in, int depth);

std::optional<Value> readList(Reader& in, int depth) {
    const auto n = in.itemCount();
    if (!n)
        return std::nullopt;
    List list;
    list.reserve(*n);
    for (quint32 i = 0; i < *n; ++i) {
        auto item = readValue(in, depth + 1);
        if (!item)
            return std::nullopt;
        list.push_back(std::move(*item));
    }
    return Value(std::move(list));
}

std::optional<Value> readRecord(Reader& in, int depth) {
    const auto n = in.itemCount();
    if (!n)
        return std::nullopt;
    auto record = std::make_shared<Record>();
    // A record claiming 1000 fields gets room for 16 at first and grows only as fields are really
    // read.
    record->reserve(std::min(*n, kFieldsReserved));
    for (quint32 i = 0; i < *n; ++i) {
        auto name = in.name();
        // A missing name leaves value empty too, so the one check below covers both.
        auto value = name ? readValue(in, depth + 1) : std::nullopt;
        if (!value)
            return std::nullopt;
        record->set(*name, std::move(*value));
    }
    return Value(std::move(record));
}

std::optional<Value> readValue(Reader& in, int depth) {
    // The outermost value has depth 0, so one at depth 64 is still read and one at 65 refused.
    // This bounds the recursion and with it the stack.
    if (depth > ValueCodec::kMaxDepth)
        return std::nullopt;
    const auto tag = in.tag();
    if (!tag)
        return std::nullopt;
    switch (*tag) {
    case 'n':
        return Value();
    case 'f':
        return Value(false);
    case 't':
        return Value(true);
    case 'd':
        if (const auto n = in.number())
            return Value(*n);
        return std::nullopt;
    case 's':
        if (auto text = in.text())
            return Value(std::move(*text));
        return std::nullopt;
    case 'l':
        return readList(in, depth);
    case 'r':
        return readRecord(in, depth);
    default:
        return std::nullopt;
    }
}

} // namespace

// data_ is set from bytes_, so bytes_ must stay declared before it. The minimum of 16 also covers
// an expected size of zero or less.
ValueCodec::Writer::Writer(qsizetype expectedBytes)
    : bytes_(std::max<qsizetype>(expectedBytes, 16), Qt::Uninitialized), data_(bytes_.data()) {}

// The buffer's pointer is kept: asking a QByteArray for it on every write costs a detach check.
char* ValueCodec::Writer::room(qsizetype bytes) {
    // With 60 of 64 bytes used, a request for 8 needs 68 and doubles the buffer to 128. Growing
    // may move the buffer, so a returned pointer holds only until the next call.
    if (size_ + bytes > bytes_.size()) {
        bytes_.resize(std::max(bytes_.size() * 2, size_ + bytes));
        data_ = bytes_.data();
    }
    char* at = data_ + size_;
    size_ += bytes;
    return at;
}

void ValueCodec::Writer::putCount(quint32 count) {
    qToBigEndian(count, room(4));
}

// Field names and most texts are ASCII: those are copied straight, without a UTF-8 buffer.
void ValueCodec::Writer::putText(const QString& text) {
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        const QByteArray utf8 = text.toUtf8();
        putCount(quint32(utf8.size()));
        std::copy(utf8.cbegin(), utf8.cend(), room(utf8.size()));
        return;
    }
    // An ASCII character is one UTF-16 unit and one UTF-8 byte, so the text's size is also its
    // byte length.
    putCount(quint32(text.size()));
    char* to = room(text.size());
    for (const QChar c : text)
        *to++ = char(c.unicode());
}

void ValueCodec::Writer::value(const Value& value) {
    if (value.isBool()) {
        put(value.toBool() ? 't' : 'f');
    } else if (value.isNumber()) {
        put('d');
        qToBigEndian(std::bit_cast<quint64>(value.toNumber()), room(8));
    } else if (value.isText()) {
        put('s');
        putText(value.toText());
    } else if (const auto list = value.list()) {
        beginList(quint32(list->size()));
        for (const Value& item : *list)
            this->value(item);
    } else if (const auto fields = value.record()) {
        record(*fields);
    } else {
        // Whatever matched no branch above, references included, is written as none.
        put('n');
    }
}

void ValueCodec::Writer::record(const Record& record) {
    beginRecord(quint32(record.size()));
    for (const auto& [field, value] : record.fields()) {
        name(field);
        this->value(value);
    }
}

// No end marker is written, so the caller must follow up with exactly count items; otherwise the
// reader takes whatever comes next for an item or runs out of bytes.
void ValueCodec::Writer::beginList(quint32 count) {
    put('l');
    putCount(count);
}

void ValueCodec::Writer::beginRecord(quint32 count) {
    put('r');
    putCount(count);
}

void ValueCodec::Writer::name(const QString& name) {
    putText(name);
}

QByteArray ValueCodec::Writer::take() {
    // Cuts off the reserved tail that was never written.
    bytes_.resize(size_);
    size_ = 0;
    data_ = nullptr;
    return std::exchange(bytes_, QByteArray());
}

QByteArray ValueCodec::encode(const Value& value) {
    Writer writer;
    writer.value(value);
    return writer.take();
}

std::optional<Value> ValueCodec::decode(const QByteArray& bytes) {
    Reader in(bytes);
    auto value = readValue(in, 0);
    // Leftover bytes are an error: "nn" holds a complete none and one byte too many.
    if (!value || !in.atEnd())
        return std::nullopt;
    return value;
}

} // namespace rt
