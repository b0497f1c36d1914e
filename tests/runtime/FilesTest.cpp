/*
 * Exercises the folder lookup and the file operations on a real file system, with TempFolders
 * supplying the paths. The common thread is that a file is seen whole or not at all: tests
 * replace, publish, delete and run out of room, then read the content and list the folder to find
 * leftovers. Background work is awaited by polling a condition. The free-space tests ask the real
 * volumes, except where a fake is put in place for the length of one test.
 */
#include "runtime/services/Files.h"
#include "runtime/services/DurableBackgroundWrite.h"
#include "runtime/services/FakeVolumes.h"
#include "runtime/services/Folders.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using rt::Files;
using rt::Folders;

TEST(Folders, EnvironmentOverridesEveryFolder) {
    // Pairs each variable with the member it sets, so one loop can check that a variable changes
    // its own folder and none of the other three.
    const std::pair<const char*, QString Folders::Paths::*> variables[] = {
        {"VELMORA_APP_DIR", &Folders::Paths::application},
        {"VELMORA_STORAGE_DIR", &Folders::Paths::storage},
        {"VELMORA_HOME_DIR", &Folders::Paths::home},
        {"VELMORA_DOCUMENTS_DIR", &Folders::Paths::documents},
    };
    const Folders::Paths standard = Folders::fromEnvironment();
    for (const auto& [name, field] : variables) {
        // The value ends in a slash and the expected path does not: the folder comes back without
        // it, so callers can append "/name".
        qputenv(name, QByteArray("/tmp/velmora-override/") + name + "/");
        const Folders::Paths paths = Folders::fromEnvironment();
        // Unset before the checks, so that the next round sees only its own variable.
        qunsetenv(name);
        EXPECT_EQ(paths.*field, QStringLiteral("/tmp/velmora-override/%1").arg(QLatin1String(name))) << name;
        for (const auto& [other, otherField] : variables) {
            if (other != name) {
                EXPECT_EQ(paths.*otherField, standard.*otherField) << name << " changed " << other;
            }
        }
    }
}

TEST(Folders, ApplicationFolderIsMediaBesideTheExecutableByDefault) {
    qunsetenv("VELMORA_APP_DIR");
    EXPECT_EQ(Folders::fromEnvironment().application, QCoreApplication::applicationDirPath() + "/media");
}

TEST(Folders, PathsThatLeaveTheApplicationFolderAreRefused) {
    TempFolders folders;
    const QString app = Folders::application();
    // What counts is where the path ends up, not whether it contains "..":
    // "language/../config.xml" stays inside and is accepted, while "language/../../x" climbs out.
    // An empty path and "." name the folder itself and are refused too. A refusal is an empty
    // string.
    const std::pair<QString, QString> cases[] = {
        {"config.xml", app + "/config.xml"},
        {"language/./en.xml", app + "/language/en.xml"},
        {"language/../config.xml", app + "/config.xml"},
        {"../storage/secret", ""},
        {"language/../../x", ""},
        {"/etc/passwd", ""},
        {"", ""},
        {".", ""},
    };
    for (const auto& [relative, expected] : cases)
        EXPECT_EQ(Folders::insideApplication(relative), expected) << relative.toStdString();
}

TEST(Files, WriteCreatesFoldersAndReadGivesTheBytesBack) {
    TempFolders folders;
    const QString path = folders.path("home/DCIM/Fresko/picture.jpg");
    // The explicit length is needed because the first byte is zero, where a plain C string would
    // end.
    const QByteArray bytes("\x00\xFF picture", 10);
    ASSERT_TRUE(Files::write(path, bytes));
    EXPECT_EQ(Files::read(path), bytes);
    EXPECT_EQ(Files::read(folders.path("home/missing")), std::nullopt);
    EXPECT_EQ(Files::read(folders.path("home/DCIM")), std::nullopt) << "a folder is not a file";
}

TEST(Files, WriteReplacesTheFileAsOneStep) {
    TempFolders folders;
    const QString path = folders.path("storage/rate.info");
    ASSERT_TRUE(Files::write(path, QByteArray(4096, 'a')));
    // A reader that opened the old file keeps seeing all of it: the new content arrives as a new file,
    // never by overwriting the old one in place.
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    ASSERT_TRUE(Files::write(path, QByteArray("new")));
    // Nothing was read before the replacement, so all 4096 bytes are fetched after it, through the
    // handle opened earlier.
    EXPECT_EQ(reader.readAll(), QByteArray(4096, 'a'));
    EXPECT_EQ(Files::read(path), QByteArray("new"));
    EXPECT_EQ(Files::list(folders.path("storage")), QStringList{"rate.info"}) << "no temporary file left";
}

// A new file never replaces one and appears whole or not at all.
TEST(Files, WriteNewNeverReplacesAFile) {
    TempFolders folders;
    const QString path = folders.path("home/DCIM/Fresko/a.jpg");
    ASSERT_TRUE(Files::writeNew(path, QByteArray(100000, 'a')));
    EXPECT_EQ(Files::read(path), QByteArray(100000, 'a'));
    // The refusal must also leave the first content alone, which the next line reads back.
    EXPECT_FALSE(Files::writeNew(path, QByteArray("other")));
    EXPECT_EQ(Files::read(path), QByteArray(100000, 'a'));
    // A file standing where the folder belongs stops the write.
    ASSERT_TRUE(Files::write(folders.path("home/blocked"), "x"));
    EXPECT_FALSE(Files::writeNew(folders.path("home/blocked/b.jpg"), "b"));
    EXPECT_EQ(Files::list(folders.path("home/DCIM/Fresko"), true), QStringList{"a.jpg"})
        << "no temporary file left";
}

namespace {

// The scratch file written on a thread of its own counts once it is finished.
bool writeInBackground(const QString& path, const QByteArray& bytes) {
    // Has the same signature as the Files writers, so it can stand in one list with them. A start
    // that gives no write counts as failure; otherwise finish gives the outcome.
    const auto write = rt::DurableBackgroundWrite::start(path, bytes);
    return write && write->finish();
}

} // namespace

TEST(Files, EveryWriterCreatesFoldersAndFailsWhereTheFolderCannotExist) {
    for (auto* writer : {&Files::write, &Files::writeScratch, &writeInBackground}) {
        TempFolders folders;
        ASSERT_TRUE(writer(folders.path("storage/sc/plain"), "xyz"));
        // The second content is shorter than the first, so writing over the old bytes without
        // cutting the file would leave "xyz" and be noticed.
        ASSERT_TRUE(writer(folders.path("storage/sc/plain"), "x"));
        EXPECT_EQ(Files::read(folders.path("storage/sc/plain")), QByteArray("x")) << "replaced, not kept";
        // "plain" is a file by now and cannot serve as a folder.
        EXPECT_FALSE(writer(folders.path("storage/sc/plain/inside"), "y"));
        EXPECT_FALSE(writer(QString(), "y"));
    }
}

// A snapshot store keeps finished writes until it next needs their files: they must not keep a
// whole canvas of bytes each meanwhile.
TEST(Files, BackgroundWriteLetsGoOfItsBytesOnceWrittenWithoutBeingWaitedFor) {
    TempFolders folders;
    const QByteArray bytes(100'000, 'x');
    // A QByteArray copy shares its buffer, so both names refer to the same 100000 bytes. The move
    // below passes this reference on and leaves bytes as the only other holder.
    QByteArray handedOver = bytes;
    const auto write =
        rt::DurableBackgroundWrite::start(folders.path("storage/sc/large"), std::move(handedOver));
    ASSERT_TRUE(write);
    // bytes becomes detached once nobody else refers to the buffer, so this waits for the writer
    // to drop its share, before finish is called. The capture must be by reference: a copy in the
    // lambda would itself keep the buffer shared and the wait would run out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bytes.isDetached(); }, 10000));
    EXPECT_TRUE(write->finish());
    EXPECT_EQ(Files::read(folders.path("storage/sc/large")), bytes);
}

TEST(Files, ListingShowsFilesAndFoldersByName) {
    TempFolders folders;
    const QString sc = folders.path("storage/sc");
    // Written in reverse order, so the sorted list below cannot come from the order of creation.
    for (const char* name : {"b2c3d", "a1b2c"})
        ASSERT_TRUE(Files::write(sc + "/" + name, "texture"));
    ASSERT_TRUE(Files::makeFolder(sc + "/nested"));
    EXPECT_EQ(Files::list(sc), (QStringList{"a1b2c", "b2c3d", "nested"}));
    EXPECT_TRUE(Files::isFolder(sc + "/nested"));
    EXPECT_EQ(Files::list(folders.path("storage/none")), QStringList{});
}

TEST(Files, RemoveDeletesFilesAndFolders) {
    TempFolders folders;
    ASSERT_TRUE(Files::write(folders.path("storage/sc/a"), "1"));
    ASSERT_TRUE(Files::write(folders.path("storage/b"), "2"));
    EXPECT_TRUE(Files::remove(folders.path("storage/b")));
    EXPECT_TRUE(Files::remove(folders.path("storage/sc")));
    // Removing what does not exist counts as success here, whereas removeLater answers false for a
    // missing file.
    EXPECT_TRUE(Files::remove(folders.path("storage/never-there")));
    EXPECT_EQ(Files::list(folders.path("storage")), QStringList{});
}

TEST(Files, RemoveLaterFreesTheNameAtOnceAndDeletesInTheBackground) {
    TempFolders folders;
    const QString path = folders.path("storage/sc/abcde");
    ASSERT_TRUE(Files::write(path, "old snapshot"));
    ASSERT_TRUE(Files::removeLater(path));
    EXPECT_FALSE(Files::exists(path));
    // A snapshot written under the same name right away must survive the pending deletion.
    ASSERT_TRUE(Files::write(path, "new snapshot"));
    const QDir sc(folders.path("storage/sc"));
    // Hidden files are counted too, so the wait ends only when the new snapshot is all that is
    // left. Reading it after that shows that the deletion did not take it along.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sc.entryList(QDir::Files | QDir::Hidden).size() == 1; }));
    EXPECT_EQ(Files::read(path), QByteArray("new snapshot"));
    EXPECT_FALSE(Files::removeLater(folders.path("storage/sc/missing")));
}

TEST(Files, PublishReplacesInOneStepAndLeavesOnlyTheNewFile) {
    TempFolders folders;
    const QString path = folders.path("storage/sc/abcde"), temporary = path + ".writing";
    ASSERT_TRUE(Files::write(path, "old snapshot"));
    ASSERT_TRUE(Files::write(temporary, "new snapshot"));
    // Publishing uses up the temporary file, which is why the same call fails the second time.
    ASSERT_TRUE(Files::publish(temporary, path));
    EXPECT_EQ(Files::read(path), QByteArray("new snapshot"));
    // Nothing to publish: the file stays as it was.
    EXPECT_FALSE(Files::publish(temporary, path));
    EXPECT_EQ(Files::read(path), QByteArray("new snapshot"));
    const QDir sc(folders.path("storage/sc"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sc.entryList(QDir::Files | QDir::Hidden).size() == 1; }))
        << "the replaced file and the links made aside are deleted";
}

TEST(Files, FreeSpaceComesFromTheVolumesInPlace) {
    TempFolders folders;
    // No answer becomes -1 and fails the comparison, the same as a volume without space.
    EXPECT_GT(Files::bytesFree(folders.path("storage")).value_or(-1), 0) << "the real volume";

    auto fake = std::make_shared<rt::FakeVolumes>();
    fake->set(folders.path("storage"), 600'000'000);
    fake->set(folders.path("documents"), 2'000'000'000);
    fake->set(folders.path("documents/fresko/small"), 5);
    rt::Volumes::setCurrent(fake);
    // The deepest volume containing the folder decides: "documents/fresko/small/x" gets 5 and not
    // the 2000000000 of "documents". Whole folder names are compared, so "storage-other" does not
    // belong to "storage", and a folder on no volume has no answer.
    const std::pair<QString, std::optional<qint64>> cases[] = {
        {"storage", 600'000'000},        {"storage/sc", 600'000'000},     {"documents/fresko", 2'000'000'000},
        {"documents/fresko/small/x", 5}, {"storage-other", std::nullopt}, {"home", std::nullopt},
    };
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(Files::bytesFree(folders.path(folder)), expected) << folder.toStdString();
    // The current volumes are shared by the whole process, and a later test expects real space.
    // The checks above are EXPECT and not ASSERT, so a failing one still reaches this line.
    rt::Volumes::setCurrent(nullptr);
}

// A disk that fills up during a write fails the write and leaves no part of it: the file it replaces
// stays as it was.
TEST(Files, AWriteThatFillsTheDiskFailsAndLeavesNoPart) {
    TempFolders folders;
    const struct {
        const char* name;
        bool (*write)(const QString&, const QByteArray&);
        // True where the write goes to the existing file. writeNew would refuse that one for
        // merely existing, so it gets an unused name and can fail only for lack of room;
        // writeScratch is not asked here to preserve an old file.
        bool replaces;
    } writers[] = {{"write", &Files::write, true}, {"writeNew", &Files::writeNew, false},
                   {"writeScratch", &Files::writeScratch, false}};
    for (const auto& writer : writers) {
        const QString path = folders.path(QStringLiteral("storage/%1/file").arg(writer.name));
        const QString other = folders.path(QStringLiteral("storage/%1/new").arg(writer.name));
        ASSERT_TRUE(Files::write(path, "old"));
        {
            // 5000 bytes meet a limit of 1000, so the write breaks off partway. The inner scope
            // ends the limit before the results are read.
            FileSizeLimit full(1000);
            EXPECT_FALSE(writer.write(writer.replaces ? path : other, QByteArray(5000, 'n'))) << writer.name;
        }
        EXPECT_EQ(Files::read(path), QByteArray("old")) << writer.name;
        EXPECT_EQ(Files::list(QFileInfo(path).absolutePath(), true), QStringList{"file"}) << writer.name;
    }
}

// Storage before the first start: the folder is not there yet, its volume is.
TEST(Files, FreeSpaceOfAFolderNotYetMadeIsThatOfItsNearestParent) {
    TempFolders folders;
    // Three levels are missing, so looking only at the direct parent would find nothing.
    EXPECT_GT(Files::bytesFree(folders.path("storage/not/made/yet")).value_or(-1), 0);
}
