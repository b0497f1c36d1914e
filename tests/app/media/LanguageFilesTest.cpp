/*
 * Checks the English and Russian interface texts: that both trees hold the same keys with a text
 * for each, that markup and Cyrillic letters come through parsing whole, and that the small
 * English file repeats texts of the full one. languageKeys is the expected set, and collectLeaves
 * flattens a tree into dotted paths in the form getStorageByPath reads, so the tests can count the
 * leaves and look each one up again. A text added to or removed from the language files needs the
 * same change in languageKeys.
 */
#include "MediaTree.h"

#include <gtest/gtest.h>

using namespace velmora::utils::configreader::datalayer;

namespace {

// Each entry must be a leaf in both language files, and no entry may appear twice, because the
// first test compares the number of leaves with the length of this list. A repeated element needs
// one entry per index, such as item[0] and item[1] under publish.share.connections.friends.
const char* const languageKeys[] = {
    "imagetool.file.hint",
    "imagetool.file.refused",
    "imagetool.webcam.none",
    "general.brush",
    "edit.undo",
    "edit.redo",
    "edit.clear",
    "edit.edit",
    "dialogs.saveinfo.caption",
    "dialogs.saveinfo.ok",
    "dialogs.saveinfo.dontshow",
    "dialogs.imageselect.caption",
    "dialogs.imageselect.webcam",
    "dialogs.imageselect.file",
    "dialogs.keeping.lost.caption",
    "dialogs.keeping.again.caption",
    "dialogs.keeping.damaged.caption",
    "dialogs.document.newer.caption",
    "dialogs.document.damaged.caption",
    "dialogs.document.tip.caption",
    "dialogs.document.tool.caption",
    "dialogs.document.size.caption",
    "dialogs.document.room.caption",
    "dialogs.eraseall.caption",
    "dialogs.notification.caption",
    "dialogs.buttons.ok",
    "dialogs.buttons.cancel",
    "dialogs.buttons.no",
    "dialogs.language.caption",
    "publish.publish",
    "publish.friends",
    "publish.groups",
    "publish.sharecaption",
    "publish.nameit",
    "publish.addmessage",
    "publish.connecttofb",
    "publish.loggedin",
    "publish.share.friends",
    "publish.share.wall",
    "publish.share.friendswall",
    "publish.share.connections.friends.item[0]",
    "publish.share.connections.friends.item[1]",
    "publish.share.connections.groups.item[0]",
    "publish.share.connections.groups.item[1]",
    "publish.share.connections.other.item[0]",
    "publish.share.connections.other.item[1]",
    "publish.sharebtn",
    "publish.connectbtn",
    "publish.infotitle",
    "publish.infomessage",
    "publish.infook",
    "shareapplication.share",
    "shareapplication.invite",
    "menu.tools",
    "menu.brushes",
    "menu.options",
    "menu.materials",
    "menu.new",
    "menu.save",
    "video.title",
    "video.size",
    "video.length",
    "video.seconds",
    "video.realtime",
    "video.start",
    "video.making",
    "video.left",
    "video.cancel",
    "video.saved",
    "video.share",
    "tools.selection",
    "tools.pencil",
    "tools.brush",
    "tools.text",
    "tools.sketch",
    "tools.eraser",
    "tools.image",
    "materials.web",
    "materials.fur",
    "materials.grid",
    "materials.circles",
    "materials.sketchy",
    "materials.longfur",
    "appmenu.caption",
    "appmenu.language",
    "appmenu.howto",
    "appmenu.about",
    "appmenu.video",
    "appmenu.picture",
    "appmenu.library",
    "library.title",
    "library.space",
    "library.current",
    "library.edit",
    "library.done",
    "library.duplicate",
    "library.export",
    "library.save_file",
    "library.open_file",
    "library.delete",
    "dialogs.deletepainting.caption",
    "titlepage.title",
    "titlepage.step1",
    "titlepage.step2",
    "titlepage.step3",
    "titlepage.start",
    "titlepage.tip",
    "about.title",
    "about.version",
    "about.libraries",
    "about.close",
    "sharepanel.title",
    "sharepanel.publish",
    "sharepanel.savefile",
    "sharepanel.saving",
    "sharepanel.savingfile",
    "sharepanel.published",
    "sharepanel.filesaved",
    "sharepanel.videosaved",
    "sharepanel.failed",
    "sharepanel.retry",
    "sharepanel.cancel",
    "sharepanel.ok",
    "sharepanel.view",
    "sharepanel.copy",
};

// Every leaf below `node` as (dotted key, text), lists addressed with an index selector.
void collectLeaves(const IStorage& node, const QString& prefix, QList<QPair<QString, QString>>& leaves) {
    for (const QString& key : node.getMap()) {
        const auto nodes = *node.getStorageAsArray(key);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // The index appears only when the key repeats: two item nodes give item[0] and
            // item[1], while a single brush node under general gives general.brush.
            const QString path =
                prefix + key + (nodes.size() > 1 ? QStringLiteral("[%1]").arg(i) : QString());
            // A complex node adds no entry of its own; it only lengthens the prefix for its
            // children, and the recursion ends at the texts.
            if (nodes[i]->isComplex())
                collectLeaves(*nodes[i], path + '.', leaves);
            else
                leaves.append({path, nodes[i]->toString()});
        }
    }
}

} // namespace

TEST(LanguageFiles, BothLanguagesHoldEveryKeyAndNothingElse) {
    for (const char* file : {"language/en.xml", "language/ru.xml"}) {
        const StoragePtr tree = mediaTree(file);
        ASSERT_TRUE(tree);
        for (const char* key : languageKeys) {
            const StoragePtr node = tree->getStorageByPath(key);
            // A complex node or an empty text fails just like a missing key. The null test comes
            // first because the node is dereferenced after it.
            EXPECT_TRUE(node && !node->isComplex() && !node->toString().isEmpty()) << file << ": " << key;
        }
        QList<QPair<QString, QString>> leaves;
        collectLeaves(*tree, QString(), leaves);
        // With every listed key found above, an equal count rules out extra ones: an unlisted key
        // in the file would make the leaves outnumber the list.
        EXPECT_EQ(leaves.size(), std::size(languageKeys)) << file;
    }
}

TEST(LanguageFiles, TextsAndMarkupSurviveParsing) {
    const StoragePtr en = mediaTree("language/en.xml");
    const StoragePtr ru = mediaTree("language/ru.xml");
    ASSERT_TRUE(en && ru);
    const struct {
        // Held by reference, so en and ru must outlive the table.
        const StoragePtr& tree;
        const char *key, *text;
    } cases[] = {
        {en, "dialogs.eraseall.caption", "Erase all?"},
        {en, "publish.share.connections.friends.item[1]", "friends"},
        {en, "dialogs.saveinfo.ok", "<b>Ok</b>, np"},
        {en, "publish.loggedin", "<b>Great!</b> You're logged in as"},
        {en, "publish.sharecaption",
         "<font color='#353535' size='55'>Share</font><br><font color='#606060' size='31'>your "
         "masterpiece</font>"},
        {ru, "general.brush", "Кисть"},
        {ru, "publish.sharebtn", "<font size='10'><b>Поделиться</b></font>"},
        {ru, "publish.share.connections.other.item[0]", "свзью"},
        {ru, "materials.longfur", "Длинный Мех"},
    };
    // The expected literals are decoded as UTF-8, which the Russian rows need. Tags inside a text
    // are expected back as part of the string, not as child nodes.
    for (const auto& c : cases)
        EXPECT_EQ(c.tree->getStorageByPath(c.key)->toString(), QString::fromUtf8(c.text)) << c.key;
    // A path that leads nowhere gives a pointer that tests false, which the null checks in the
    // other tests rely on.
    EXPECT_FALSE(en->getStorageByPath("tools.picker"));
}

TEST(LanguageFiles, InstalledEnglishSubsetMatchesTheLanguageFile) {
    const StoragePtr subset = mediaTree("en.xml");
    const StoragePtr full = mediaTree("language/en.xml");
    ASSERT_TRUE(subset && full);
    QList<QPair<QString, QString>> leaves;
    collectLeaves(*subset, QString(), leaves);
    // An empty subset would pass the loop below without comparing anything.
    EXPECT_GT(leaves.size(), 0);
    EXPECT_LT(leaves.size(), std::size(languageKeys));
    // The paths follow the subset's own shape: if it held just one of the two friends items, its
    // path would end in item without an index, and that path would be looked up in the full file.
    for (const auto& [key, text] : leaves) {
        const StoragePtr node = full->getStorageByPath(key);
        EXPECT_TRUE(node && node->toString() == text) << key.toStdString();
    }
}
