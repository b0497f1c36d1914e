/*
 * Checks how XML text becomes a tree of storage nodes and how that tree is searched by key, index,
 * path or id. Attributes and child elements share one set of keys, and an element with text
 * becomes a leaf. Missing data gives null, none or an empty text instead of an error. The parse
 * helper builds the tree for each test.
 */
#include "app/utils/configreader/datalayer/XMLStorage.h"

#include <gtest/gtest.h>

using namespace velmora::utils::configreader::datalayer;

namespace {

std::shared_ptr<XMLStorage> parse(const char* text) {
    // The document ends with this function while the tests go on reading the tree, so the tree
    // must not depend on it.
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text)) << text;
    return std::make_shared<XMLStorage>(document);
}

bool isLeaf(const StoragePtr& node, const QString& text) {
    // The null test comes first, so a node that was not found fails the check instead of being
    // read.
    return node && !node->isComplex() && node->toString() == text;
}

} // namespace

TEST(XMLStorage, AttributeAndTextKeepsOnlyTheText) {
    // Because b has text it becomes a leaf, and neither its attribute nor its child element can be
    // reached.
    const auto root = parse("<a><b x='1'>text<c/></b></a>");
    EXPECT_TRUE(isLeaf(root->getStorageByPath("a.b"), "text"));
    EXPECT_FALSE(root->getStorageByPath("a.b.x"));
    EXPECT_FALSE(root->getStorageByPath("a.b.c"));
}

TEST(XMLStorage, AttributeBesideChildElementsAndSharedKeys) {
    // Here b has no text of its own, so it is a branch. The name x is used by an attribute and by
    // a child element, which makes it a list of two, while y stays single.
    const auto root = parse("<a><b x='1'><y>2</y><x>3</x></b></a>");
    const StoragePtr b = root->getStorageByPath("a.b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getStorageAsString("y"), "2");
    const auto shared = b->getStorageAsArray("x");
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->size(), 2u);
    EXPECT_TRUE(isLeaf((*shared)[0], "1")); // the attribute comes first
    EXPECT_TRUE(isLeaf((*shared)[1], "3"));
}

TEST(XMLStorage, EmptyElementsAndCharacterData) {
    // An element without content becomes a branch with no keys, not a leaf with an empty text.
    // Character data counts as text, so the tags inside it are kept as characters.
    const auto root = parse("<a><empty/><attrs k='v'/><html><![CDATA[<b>Ok</b>]]></html></a>");
    const StoragePtr empty = root->getStorageByPath("a.empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isComplex());
    EXPECT_TRUE(empty->getMap().isEmpty());
    EXPECT_EQ(root->getStorageByPath("a.attrs")->getMap(), QStringList{"k"});
    EXPECT_TRUE(isLeaf(root->getStorageByPath("a.html"), "<b>Ok</b>"));
}

TEST(XMLStorage, SeveralTopLevelElementsAreRootKeys) {
    const auto root = parse("<r>one</r><r>two</r><g><k>v</k></g>");
    EXPECT_EQ(root->getMap(), (QStringList{"r", "g"}));
    // A repeated name forms a list under one key, and a lookup without an index takes its first
    // node.
    EXPECT_EQ(root->getStorageAsString("r", 1), "two");
    EXPECT_EQ(root->getStorageAsString("r"), "one");
    EXPECT_EQ(root->getStorageByPath("g.k")->toString(), "v");
}

TEST(XMLStorage, LookupsAndPathWalk) {
    const auto root =
        parse("<c><list><i id='a'><v>0</v></i><i><v>1</v></i><i id='c' n='2'><v>2</v></i></list>"
              "<one><i><v>only</v></i></one><leaf>t</leaf></c>");
    // A path step is a key with an optional selector in brackets. A number counts from 0, and
    // name=value looks for a node whose attribute or child has that text. "[-1]" and "[1.5]" find
    // nothing, "[x]" falls back to the first node, and a missing closing bracket is accepted.
    const struct {
        const char* path;
        const char* value; // the "v" of the node reached; nullptr for none
    } cases[] = {
        {"c.list.i", "0"},
        {"c.list.i[1]", "1"},
        {"c.list.i[2]", "2"},
        {"c.list.i[3]", nullptr},
        {"c.list.i[-1]", nullptr},
        {"c.list.i[1.5]", nullptr},
        {"c.list.i[x]", "0"},
        {"c.list.i[2", "2"},
        {"c.list.i[id=c]", "2"},
        {"c.list.i[n=2]", "2"},
        {"c.list.i[id=x]", nullptr},
        {"c.list.i[v=1]", "1"},
        {"c.one.i[7]", "only"},
        {"c.one.i[id=a]", nullptr},
        {"c.nothing.i", nullptr},
        {"c.leaf.x", nullptr},
        {"", nullptr},
        {"c..list", nullptr},
    };
    // When a key holds a single node, a number is ignored but name=value is still tested, so
    // "c.one.i[7]" gives "only" and "c.one.i[id=a]" gives none. An empty path or an empty step
    // also gives none.
    for (const auto& c : cases) {
        const StoragePtr node = root->getStorageByPath(c.path);
        EXPECT_EQ(node ? node->getStorageAsString("v") : QStringLiteral("<none>"),
                  c.value ? c.value : "<none>")
            << c.path;
    }
}

TEST(XMLStorage, MissingDataGivesNoneOrEmptyText) {
    const auto root = parse("<c><leaf>t</leaf><b><x>1</x><x>2</x></b></c>");
    const StoragePtr c = root->getStorage("c");
    EXPECT_FALSE(c->getStorageAsArray("absent"));
    // The form of the result follows the number of nodes under the key: nothing, one node or a
    // list.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(c->getStorageAsIs("absent")));
    EXPECT_TRUE(std::holds_alternative<StoragePtr>(c->getStorageAsIs("leaf")));
    EXPECT_TRUE(std::holds_alternative<StorageList>(c->getStorageByPath("b")->getStorageAsIs("x")));
    EXPECT_EQ(c->getStorageAsString("absent"), "");
    // An index past the end of a list gives the same empty text as a missing key.
    EXPECT_EQ(c->getStorageByPath("b")->getStorageAsString("x", 99), "");
    const StoragePtr leaf = c->getStorage("leaf");
    EXPECT_FALSE(leaf->getStorage("anything"));
    EXPECT_TRUE(leaf->getMap().isEmpty());
    EXPECT_FALSE(leaf->isComplex());
}

TEST(XMLStorage, HundredThousandSiblingsKeepTheirKeysAndOrder) {
    // With this many siblings, a search through all earlier keys at each insert would take
    // billions of steps.
    constexpr int kSiblings = 100000;
    QByteArray text = "<tools>";
    for (int i = 0; i < kSiblings; ++i)
        text += "<t" + QByteArray::number(i) + " id='" + QByteArray::number(i) + "'/><tool id='" +
                QByteArray::number(i) + "'/>";
    text += "</tools>";
    const auto root = parse(text.constData());
    const StoragePtr tools = root->getStorage("tools");
    ASSERT_TRUE(tools);
    // Each t name is used once and adds a key, while all tool elements share one, hence 100000 +
    // 1. The first tool follows t0, so its key stands second.
    EXPECT_EQ(tools->getMap().size(), kSiblings + 1);
    EXPECT_EQ(tools->getMap()[1], "tool");
    EXPECT_EQ(tools->getMap().back(), "t99999");
    EXPECT_EQ(tools->getStorageAsArray("tool")->size(), std::size_t(kSiblings));
    for (const int i : {0, 1, 54321, kSiblings - 1}) {
        EXPECT_EQ(tools->getStorageByPath("t" + QString::number(i))->getStorageAsString("id"),
                  QString::number(i));
        // Position and id are the same number here, so both lookups must reach the same node.
        EXPECT_EQ(tools->getStorage("tool", i), tools->getStorageByID("tool", "id", QString::number(i)));
    }
}
