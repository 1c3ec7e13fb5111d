/*
 * Exercises a file store confined to one root directory: path checking, whole-file writes and
 * reads, and deletion. Each fixture test gets its own root, and several finish by listing what is
 * on disk, so a stray temporary or escaped file shows up as well as a wrong result. Failures are
 * expected to come back as a result with an error text, not as an exception.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "engine/prefs/FileStore.h"
#include "engine/util/TestSupport.h"

namespace engine {
namespace {

// Lists directories as well as files, so a test expecting "saves/slot1.bin" must also expect
// "saves". The iterator throws if root does not exist.
std::set<std::string> FilesUnder(const std::string& root) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        files.insert(std::filesystem::relative(entry.path(), root).string());
    return files;
}

class FileStoreTest : public ::testing::Test {
protected:
    // Declaration order matters: root is built from dir, and store from root.
    testing::TempDir dir;
    std::string root = dir / "root";
    FileStore store{root};
};

TEST(NormalizeRelativePathTest, KeepsPathsInsideTheRootAndRejectsTheRest) {
    struct Case {
        std::string input;
        std::optional<std::string> expected;
    };
    // Repeated slashes, "." parts and a trailing slash are dropped, so "a//./b/" gives "a/b".
    // "a/.." is rejected although it stays inside the root. The NUL case needs its explicit
    // length, or the string would end at "a".
    const Case cases[] = {
        {"save.json", "save.json"},
        {"games/puzzle/board.xml", "games/puzzle/board.xml"},
        {"a//./b/", "a/b"},
        {"./a", "a"},
        {"..hidden/..x", "..hidden/..x"},  // dots inside a name are just a name
        {"", std::nullopt},
        {".", std::nullopt},
        {"./", std::nullopt},
        {"..", std::nullopt},
        {"../outside", std::nullopt},
        {"a/../../outside", std::nullopt},
        {"a/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeRelativePath(c.input), c.expected) << "'" << c.input << "'";
}

TEST_F(FileStoreTest, WritesReadsAndReplacesWithoutLeavingTemporaryFiles) {
    // The length of 9 is given because the text starts with a NUL and would otherwise be empty.
    // Together with 0xff it shows that contents are treated as bytes, not text.
    const std::string binary("\0\x01\xff text\n", 9);
    ASSERT_TRUE(store.Write("saves/slot1.bin", binary)) << store.Write("saves/slot1.bin", binary).error;
    EXPECT_TRUE(store.Exists("saves/slot1.bin"));
    EXPECT_EQ(store.Read("saves/slot1.bin").contents, binary);

    // Shorter than the first version, so leftover bytes of the old contents would show.
    ASSERT_TRUE(store.Write("saves/slot1.bin", "shorter"));
    ASSERT_TRUE(store.Write("empty.txt", ""));
    EXPECT_EQ(store.Read("saves/slot1.bin").contents, "shorter");
    const FileReadResult empty = store.Read("empty.txt");
    // An empty file must read as a success, which the contents alone could not tell from a failed
    // read.
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.contents, "");

    EXPECT_EQ(FilesUnder(root), (std::set<std::string>{"saves", "saves/slot1.bin", "empty.txt"}));
}

// A reader racing the writer must see one whole version or the other, never a torn mix.
TEST_F(FileStoreTest, AReaderNeverSeesAHalfWrittenFile) {
    // The versions differ in both letter and length, so a cut-off file or a mix of the two matches
    // neither.
    const std::string version_a(256 * 1024, 'a'), version_b(200 * 1024, 'b');
    ASSERT_TRUE(store.Write("state.txt", version_a));
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        // The first write is b because the file already holds a, so each write really changes the
        // contents.
        for (int i = 0; i < 60; ++i) store.Write("state.txt", i % 2 ? version_a : version_b);
        writing = false;
    });
    int reads = 0, torn = 0;
    // The minimum of 10 reads keeps the test meaningful if the writer finishes before the reader
    // gets going.
    while (writing || reads < 10) {
        const FileReadResult read = store.Read("state.txt");
        ++reads;
        // A failed read counts as torn too: the file must not go missing for a moment while it is
        // being replaced.
        if (!read.ok || (read.contents != version_a && read.contents != version_b)) ++torn;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(FilesUnder(root), (std::set<std::string>{"state.txt"}));
}

TEST_F(FileStoreTest, PathsThatEscapeTheRootAreRejected) {
    // The listing at the end needs the root to exist, even though no write here succeeds.
    std::filesystem::create_directories(root);
    testing::LogCapture capture;
    for (const std::string bad : {"../escaped.txt", "a/../../escaped.txt", "/tmp/escaped.txt", ""}) {
        SCOPED_TRACE("'" + bad + "'");
        const FileResult write = store.Write(bad, "x");
        EXPECT_FALSE(write.ok);
        EXPECT_NE(write.error.find("not a path inside"), std::string::npos) << write.error;
        EXPECT_FALSE(store.Read(bad).ok);
        EXPECT_FALSE(store.Exists(bad));
        EXPECT_FALSE(store.Delete(bad).ok);
        EXPECT_FALSE(store.Resolve(bad).has_value());
    }
    // This is where "../escaped.txt" would have landed, one level above the root.
    EXPECT_FALSE(std::filesystem::exists(dir / "escaped.txt"));
    EXPECT_TRUE(FilesUnder(root).empty());
}

TEST_F(FileStoreTest, AFailedWriteKeepsTheOldFileAndReportsThePath) {
    ASSERT_TRUE(store.Write("keep/inner.txt", "old"));
    testing::LogCapture capture;
    // "keep" is a directory, so it cannot be replaced by a file.
    const FileResult over_directory = store.Write("keep", "new");
    EXPECT_FALSE(over_directory.ok);
    EXPECT_NE(over_directory.error.find(root + "/keep"), std::string::npos) << over_directory.error;
    // A parent that is a file cannot hold one.
    const FileResult under_file = store.Write("keep/inner.txt/deeper.txt", "new");
    EXPECT_FALSE(under_file.ok);
    EXPECT_EQ(store.Read("keep/inner.txt").contents, "old");
    EXPECT_EQ(FilesUnder(root), (std::set<std::string>{"keep", "keep/inner.txt"}));
    // One log entry for each of the two failed writes; the successful read adds none.
    EXPECT_EQ(capture.entries.size(), 2u);
}

TEST_F(FileStoreTest, ReadOfAMissingFileIsAnErrorNamingIt) {
    const FileReadResult missing = store.Read("nothing.json");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("nothing.json"), std::string::npos) << missing.error;
    EXPECT_FALSE(store.Exists("nothing.json"));
}

TEST_F(FileStoreTest, DeleteRemovesFilesOnly) {
    ASSERT_TRUE(store.Write("dir/file.txt", "x"));
    EXPECT_TRUE(store.Delete("dir/file.txt"));
    EXPECT_FALSE(store.Exists("dir/file.txt"));
    EXPECT_TRUE(store.Delete("dir/file.txt")) << "deleting what is gone is not an error";
    // The directory is still there, but Exists answers for files only.
    EXPECT_FALSE(store.Exists("dir"));
    testing::LogCapture capture;
    // The directory is already empty here, so it is refused for being a directory and not for
    // having contents.
    EXPECT_FALSE(store.Delete("dir").ok);
    EXPECT_TRUE(std::filesystem::is_directory(root + "/dir"));
}

}  // namespace
}  // namespace engine
