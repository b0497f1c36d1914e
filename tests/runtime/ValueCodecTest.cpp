/*
 * Checks that a value survives encoding and decoding, and that bytes which are not one whole value
 * are refused, which shows as an empty result. The last test compares the addresses of strings as
 * well as their text, to see that decoded records share their field names.
 */
#include "runtime/codecs/ValueCodec.h"
#include "runtime/core/Record.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using rt::Value;
using rt::ValueCodec;

TEST(ValueCodec, EveryKindOfValueComesBackExactlyWithItsFieldOrder) {
    // Index 10, the nested record, is read again below, so a value added before it shifts that
    // lookup.
    const Value values[] = {
        Value(),
        true,
        false,
        0.1 + 0.2,
        -0.0,
        std::numeric_limits<double>::denorm_min(),
        1e308,
        QStringLiteral("Русский \"text\"\n"),
        QString(),
        rt::List{1, "two", rt::List{}, rt::Record{}},
        rt::Record{{"z", 1}, {"a", rt::Record{{"p", rt::Record{{"x", 10.25}, {"y", -3.5}}}}}, {"m", "t"}},
    };
    for (const Value& value : values) {
        const auto back = ValueCodec::decode(ValueCodec::encode(value));
        ASSERT_TRUE(back) << value.toText().toStdString();
        EXPECT_EQ(*back, value) << value.toText().toStdString();
    }
    const auto record = ValueCodec::decode(ValueCodec::encode(values[10]))->record();
    EXPECT_EQ(record->fields()[0].first, "z");
    EXPECT_EQ(record->fields()[1].first, "a");
    // Equality cannot judge these two: -0.0 equals 0.0, and NaN is unequal even to itself. A ref
    // does not survive the trip and comes back as none.
    EXPECT_TRUE(std::signbit(ValueCodec::decode(ValueCodec::encode(-0.0))->toNumber()));
    EXPECT_TRUE(std::isnan(ValueCodec::decode(ValueCodec::encode(std::nan("")))->toNumber()));
    EXPECT_TRUE(ValueCodec::decode(ValueCodec::encode(Value::ref(std::make_shared<int>(3))))->isNone());
}

TEST(ValueCodec, BytesThatAreNotExactlyOneValueAreRefused) {
    const QByteArray whole = ValueCodec::encode(rt::Record{{"a", rt::List{1, "x"}}});
    QByteArray deep;
    // Builds kMaxDepth + 2 lists, one inside the other, each announcing one element, so that the
    // nesting passes the limit.
    for (int i = 0; i <= ValueCodec::kMaxDepth + 1; ++i)
        deep += QByteArray("l\0\0\0\1", 5);
    deep += 'n';
    // Explicit lengths are needed where a literal holds zero bytes, since a plain conversion stops
    // at the first.
    const QByteArray refused[] = {
        {},
        "x",
        "d1234",
        QByteArray("s\0\0\0\5ab", 8),
        QByteArray("l\xFF\xFF\xFF\xFF", 5),   // a count no bytes could hold
        QByteArray("r\0\0\0\1\0\0\0\1a", 10), // a field without its value
        whole.left(whole.size() - 1),
        whole + 'n',
        deep,
    };
    for (const QByteArray& bytes : refused)
        EXPECT_FALSE(ValueCodec::decode(bytes)) << bytes.toHex().toStdString();
}

// A stroke is thousands of records with the same few field names: decoded, they share one string per
// name instead of holding a copy each.
TEST(ValueCodec, TheRecordsOfOneValueShareTheirFieldNames) {
    rt::List points;
    // fromLatin1 makes a new string on every call, so sharing found after decoding is the
    // decoder's doing and not inherited from the input.
    for (int i = 0; i < 3; ++i)
        points.push_back(rt::Record{{QString::fromLatin1("p"), rt::Record{{QString::fromLatin1("x"), i}}},
                                    {QString::fromLatin1("t"), i}});
    const auto back = rt::ValueCodec::decode(rt::ValueCodec::encode(rt::Value(points)));
    ASSERT_TRUE(back && back->list());
    const rt::List& list = *back->list();
    ASSERT_EQ(list.size(), 3u);
    for (const rt::Value& point : list) {
        const rt::Record& record = *point.record();
        EXPECT_EQ(record.fields()[0].first, "p");
        // Equal constData() addresses mean one shared buffer; comparing the text would also pass
        // with a copy per record.
        EXPECT_EQ(record.fields()[0].first.constData(), list[0].record()->fields()[0].first.constData());
        EXPECT_EQ(record.fields()[1].first.constData(), list[0].record()->fields()[1].first.constData());
        const rt::Record& position = *record.get("p").record();
        EXPECT_EQ(position.fields()[0].first.constData(),
                  list[0].record()->get("p").record()->fields()[0].first.constData());
    }
}
