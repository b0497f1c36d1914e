/*
 * Checks the installed configuration files against the values written out here. The fixture parses
 * config.xml and tools.xml and merges the second into the first, so its tests read one combined
 * tree, while the last test opens fonts.xml and application.xml on their own. Paths start at the
 * root and may pick a list entry by index or by the value of a child, as in brush[br=3].
 */
#include "MediaTree.h"

#include <gtest/gtest.h>

using namespace velmora::utils::configreader::datalayer;

namespace {

class ConfigFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = mediaTree("config.xml");
        const StoragePtr tools = mediaTree("tools.xml");
        ASSERT_TRUE(root && tools);
        config = root->getStorage("config");
        ASSERT_TRUE(config);
        // The merge changes the config node that root already holds, so paths that start at root
        // find the merged sections too. The node fonts.xml is not merged here, so its entries are
        // not part of the font count below.
        config->merge(*tools->getStorage("config"));
    }
    QString at(const QString& path) const {
        const StoragePtr node = root->getStorageByPath(path);
        return node ? node->toString() : QStringLiteral("<none>");
    }

    StoragePtr root;
    StoragePtr config;
};

QString twoDigits(int n) {
    // Pads on the left to two characters: 7 becomes "07" and 12 stays "12".
    return QString::number(n).rightJustified(2, '0');
}

} // namespace

TEST_F(ConfigFiles, RootHoldsTwoRequiresAndTheConfig) {
    // The key list names "require" once although two such nodes exist; the nodes themselves come
    // from the array call below.
    EXPECT_EQ(root->getMap(), (QStringList{"require", "config"}));
    const auto requires_ = root->getStorageAsArray("require");
    ASSERT_EQ(requires_->size(), 2u);
    EXPECT_EQ((*requires_)[0]->toString(), "tools.xml");
    EXPECT_EQ((*requires_)[1]->toString(), "fonts.xml");
    EXPECT_EQ(at("config.languages.language[0].id"), "en");
    EXPECT_EQ(at("config.languages.language[1].name"), "Русский");
}

TEST_F(ConfigFiles, EighteenBrushesWithTheirRotationAndFiles) {
    // The character at n - 1 belongs to brush n, so the first 3, at index 9, is brush 10.
    const QString rotation = "122122222333133331"; // brush 1 .. 18, 1 where "br" is absent
    const auto brushes = root->getStorageByPath("config.brushes")->getStorageAsArray("brush");
    ASSERT_EQ(brushes->size(), 18u);
    for (int n = 1; n <= 18; ++n) {
        const StoragePtr brush = (*brushes)[n - 1];
        const QString br = rotation[n - 1];
        EXPECT_EQ(brush->getStorage("br") ? brush->getStorageAsString("br") : "1", br) << n;
        EXPECT_EQ(brush->getStorageAsString("name"), "@general.brush@ " + QString::number(n));
        EXPECT_EQ(brush->getStorageAsString("url"), "media/brushes/b_" + twoDigits(n) + ".png");
        EXPECT_EQ(brush->getStorageByPath("thumbnail.url")->toString(), "b_" + twoDigits(n) + ".png");
    }
    EXPECT_FALSE(root->getStorageByPath("config.brushes.brush[0].br"));
    EXPECT_EQ(at("config.brushes.brush[1].br"), "2");
    EXPECT_EQ(at("config.brushes.brush[3].name"), "@general.brush@ 4");
    // Brushes 10, 11, 12 and 14 to 17 match br=3, and the selector gives the first of them.
    EXPECT_EQ(at("config.brushes.brush[br=3].name"), "@general.brush@ 10");
    // A selector without a match and an index past the end both give null.
    EXPECT_FALSE(root->getStorageByPath("config.brushes.brush[id=x]"));
    EXPECT_FALSE(root->getStorageByPath("config.brushes.brush[99]"));
}

TEST_F(ConfigFiles, MergedToolsMaterialsAndFontsArriveAsSingleNodes) {
    // The value is a single node and not a list, so the paths below reach into each section
    // without an index.
    for (const char* key : {"tools", "materials", "fonts"})
        EXPECT_TRUE(std::holds_alternative<StoragePtr>(config->getStorageAsIs(key))) << key;
    // The three columns are needed because they do not always agree: the tool "material" is named
    // by the sketch key, and "picker" shows the thumbnail of "image".
    const struct {
        const char *id, *name, *thumbnail;
    } tools[] = {
        {"selection", "@tools.selection@", "selection"},
        {"pencil", "@tools.pencil@", "pencil"},
        {"brush", "@tools.brush@", "brush"},
        {"text", "@tools.text@", "text"},
        {"material", "@tools.sketch@", "material"},
        {"eraser", "@tools.eraser@", "eraser"},
        {"image", "@tools.image@", "image"},
        {"picker", "@tools.picker@", "image"},
    };
    // The loop below finds tools by id and would not notice an extra one, so the count is compared
    // first.
    ASSERT_EQ(root->getStorageByPath("config.tools")->getStorageAsArray("tool")->size(), std::size(tools));
    for (const auto& t : tools) {
        const QString path = QStringLiteral("config.tools.tool[id=%1]").arg(t.id);
        EXPECT_EQ(at(path + ".name"), t.name);
        EXPECT_EQ(at(path + ".thumbnail.url"), QStringLiteral("media/tools/%1.png").arg(t.thumbnail));
    }
    // Entries are compared by index, so the order in the file counts as well as the ids.
    const QStringList materials = {"longfur", "web", "fur", "grid", "circles", "sketchy"};
    const auto entries = root->getStorageByPath("config.materials")->getStorageAsArray("material");
    ASSERT_EQ(entries->size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ((*entries)[i]->getStorageAsString("id"), materials[i]);
        EXPECT_EQ((*entries)[i]->getStorageAsString("name"), "@materials." + materials[i] + "@");
        EXPECT_EQ((*entries)[i]->getStorageByPath("thumbnail.url")->toString(),
                  "media/materials/" + materials[i] + ".png");
    }
    const auto fonts = root->getStorageByPath("config.fonts")->getStorageAsArray("font");
    ASSERT_EQ(fonts->size(), 8u);
    EXPECT_EQ((*fonts)[5]->getStorageAsString("name"), "Segoe Print");
    EXPECT_EQ((*fonts)[7]->getStorageAsString("id"), "wetpaint");
}

TEST(InstalledFiles, FontsListAndPackageSettings) {
    const StoragePtr fonts = mediaTree("fonts.xml");
    ASSERT_TRUE(fonts);
    const auto list = fonts->getStorageByPath("config.fonts")->getStorageAsArray("font");
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]->getStorageAsString("id"), "segoe print");

    const StoragePtr app = mediaTree("application.xml");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->getStorageByPath("application.id")->toString(), "VelmoraMobile");
    EXPECT_EQ(app->getStorageByPath("application.version")->toString(), "1.0");
    EXPECT_EQ(app->getStorageByPath("application.window.aspect")->toString(), "portrait");
    EXPECT_EQ(app->getStorageByPath("application.extensions.extension")->toString(),
              "com.kelp.ane.refreshgallery");
}
