/*
 * Feeds literal XML and JSON texts to the two codecs and compares the resulting trees, values or
 * serialised text with exact expectations. An XML parse gives a document or an error message, so
 * the tests that walk a tree assert the document before they dereference it. A JSON parse gives an
 * optional value, which keeps a parsed null apart from a refusal. Member-wise JSON parsing is
 * tested separately, because it salvages fields from texts that are broken as a whole.
 */
#include "runtime/codecs/Json.h"
#include "runtime/codecs/Xml.h"
#include "runtime/core/Record.h"

#include <QStringList>
#include <gtest/gtest.h>

using rt::Value;

TEST(Xml, WhitespaceOnlyTextIsDroppedAndCdataKept) {
    const auto parsed =
        rt::Xml::parse(QStringLiteral("<?xml version='1.0' encoding='utf-8'?>\n"
                                      "<config>\n  <name> Brush 1 </name>\n  <empty>   </empty>\n"
                                      "  <raw><![CDATA[ <b>&amp;</b> ]]></raw>\n"
                                      "  <lang>Русский &amp; more</lang>\n</config>\n"));
    ASSERT_TRUE(parsed.document) << parsed.error.toStdString();
    const pugi::xml_node config = parsed.document->child("config");
    // The four are name, empty, raw and lang. Keeping the line breaks and indents around them
    // would add five text nodes and give 9.
    EXPECT_EQ(std::distance(config.begin(), config.end()), 4) << "no whitespace nodes between elements";
    // Only text that is blank throughout is dropped; spaces around real text survive.
    EXPECT_STREQ(config.child("name").text().get(), " Brush 1 ");
    EXPECT_TRUE(config.child("empty").first_child().empty());
    // The node type has to survive parsing, or serialising could not write the CDATA section back
    // as it was. Inside it &amp; stays five literal characters, while in lang it is decoded to &
    // and escaped again on output.
    EXPECT_EQ(config.child("raw").first_child().type(), pugi::node_cdata);
    EXPECT_STREQ(config.child("raw").text().get(), " <b>&amp;</b> ");
    EXPECT_EQ(QString::fromUtf8(config.child("lang").text().get()), QStringLiteral("Русский & more"));
    EXPECT_EQ(rt::Xml::serialize(config.child("raw")), "<raw><![CDATA[ <b>&amp;</b> ]]></raw>");
    EXPECT_EQ(rt::Xml::serialize(config.child("lang")), QStringLiteral("<lang>Русский &amp; more</lang>"));
}

TEST(Xml, SeveralTopLevelElementsAreOneDocument) {
    const auto parsed =
        rt::Xml::parse("<require>tools.xml</require>\n<require>fonts.xml</require>\n<config/>");
    ASSERT_TRUE(parsed.document) << parsed.error.toStdString();
    EXPECT_EQ(std::distance(parsed.document->begin(), parsed.document->end()), 3);
}

TEST(Xml, SerialisedDocumentParsesToTheSameText) {
    // The comparison is on text, so the input is already in the serialiser's form: no declaration
    // or indentation, an empty element as <b/>, and < in an attribute escaped.
    const QString text = QStringLiteral("<a x=\"1 &lt; 2\"><b/><c>t</c></a>");
    const auto parsed = rt::Xml::parse(text);
    ASSERT_TRUE(parsed.document);
    EXPECT_EQ(rt::Xml::serialize(*parsed.document), text);
}

TEST(Xml, MalformedTextGivesTheParsersMessage) {
    const QString malformed[] = {"<config><brush></config>", "", "plain text", "<a", "<a></b>", "<a b=c/>"};
    for (const QString& text : malformed) {
        const auto parsed = rt::Xml::parse(text);
        EXPECT_FALSE(parsed.document) << text.toStdString();
        EXPECT_FALSE(parsed.error.isEmpty()) << text.toStdString();
    }
    EXPECT_TRUE(rt::Xml::parse("<config><brush></config>").error.contains("offset"));
}

namespace {

// nested(2, "t") gives <a><a>t</a></a>, so inner sits one level below the deepest element.
QString nested(int depth, const QString& inner = {}) {
    return QString("<a>").repeated(depth) + inner + QString("</a>").repeated(depth);
}

} // namespace

TEST(Xml, NestingIsRefusedBeyondTheLimitAndAcceptedUpToIt) {
    EXPECT_TRUE(rt::Xml::parse(nested(rt::Xml::kMaxDepth)).document);
    EXPECT_TRUE(rt::Xml::parse(nested(rt::Xml::kMaxDepth - 1, "t")).document);
    // Depth is not summed over siblings: the levels used by <b><c/></b> are free again when the
    // next element starts.
    EXPECT_TRUE(rt::Xml::parse("<a/><b><c/></b>" + nested(rt::Xml::kMaxDepth)).document);
    // Far deeper than any stack can take level by level; the text under the deepest element counts.
    for (const QString& text :
         {nested(18000), nested(rt::Xml::kMaxDepth + 1), nested(rt::Xml::kMaxDepth, "t")}) {
        const auto parsed = rt::Xml::parse(text);
        EXPECT_FALSE(parsed.document);
        // These texts are well formed, so the wording shows that the depth limit refused them and
        // not a syntax error.
        EXPECT_TRUE(parsed.error.contains("deeper")) << parsed.error.toStdString();
    }
}

TEST(Json, ParsesEveryKindOfValue) {
    const std::pair<QByteArray, Value> cases[] = {
        {R"({"short_url":"https://s/1","n":2.5,"ok":true,"none":null})",
         rt::Record{{"short_url", "https://s/1"}, {"n", 2.5}, {"ok", true}, {"none", Value()}}},
        {R"([1,"two",[false]])", rt::List{1, "two", rt::List{false}}},
        {R"("text \u0416")", QStringLiteral("text Ж")},
        {"-3e2", -300},
        {" true ", true},
        {"null", Value()},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = rt::Json::parse(text);
        // Tests the optional and not the value in it: "null" must succeed and hold an empty Value.
        ASSERT_TRUE(parsed) << text.toStdString();
        EXPECT_EQ(*parsed, expected) << text.toStdString();
    }
}

TEST(Json, RefusesWhatIsNotOneJsonValue) {
    // Inside added brackets, 1,2 would become the valid array [1,2] and 1] [2 would become two
    // arrays, so wrapping a lone value must not let either through.
    const QByteArray refused[] = {"",      "{",         "{\"a\":}",           "1,2",
                                  "1] [2", "undefined", "<html>error</html>", "{'a':1}"};
    for (const QByteArray& text : refused)
        EXPECT_EQ(rt::Json::parse(text), std::nullopt) << text.toStdString();
}

TEST(Json, SerialisedValuesParseBack) {
    const Value values[] = {rt::Record{{"language", "ru"}, {"list", rt::List{1, true, "x"}}},
                            "quote \" and \\", 42, false};
    for (const Value& value : values)
        EXPECT_EQ(rt::Json::parse(rt::Json::serialize(value)), value)
            << rt::Json::serialize(value).toStdString();
    // JSON has no NaN, so it is written as null and cannot join the round trip above.
    EXPECT_EQ(rt::Json::serialize(Value(std::nan(""))), "null");
}

TEST(Json, ObjectMembersKeepWhatParsesOnItsOwn) {
    // A member is dropped alone when its value is bad: 1e999 overflows a double, yet b and d stay.
    // The "}," inside a string must not end a member. In the cut-off {"a":1,"b":2 the comma proves
    // a complete, but nothing ends b, so only a is kept.
    const std::vector<std::pair<QByteArray, QStringList>> cases{
        {R"({"a":1,"b":2})", {"a", "b"}},
        {R"( {"a":1e999, "b":{"c":[1,"},"]}, "d":"x"} )", {"b", "d"}},
        {R"({"a":nul,"b":true})", {"b"}},
        {R"({"a":1,"b":2)", {"a"}},
        {R"({"a":1,"b":)", {"a"}},
        {R"({})", {}},
        {R"([{"a":1}])", {}},
        {"", {}},
    };
    for (const auto& [text, names] : cases) {
        QStringList kept;
        const rt::Record members = rt::Json::objectMembers(text);
        for (const auto& field : members.fields())
            kept << field.first;
        EXPECT_EQ(kept, names) << text.toStdString();
    }
    EXPECT_EQ(rt::Json::objectMembers(R"({"a":1e999,"b":{"c":[1,"},"]}})").get("b").record()->get("c"),
              rt::Value(rt::List{1, "},"}));
}
