// The gallery stand-in: where pictures go, what it refuses, and that it answers on a later frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/gallery/Gallery.h"
#include "support/Sandbox.h"

namespace {
namespace fs = std::filesystem;

// Saves byte arrays through platform::Gallery into a scratch directory and checks the files, the
// answers and the log lines that result. The fixture resets the runtime and the platform around
// each test and collects log lines through a sink. Its Save helper starts a save, checks that no
// answer has come yet, steps one frame and returns what the callback delivered. ScopedEnv lets the
// last test choose the environment from which the default pictures directory is worked out.
struct Answer {
    bool succeeded = false;
    std::string path;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so pass a string literal or something else that
    // outlives the object. The old value is copied before the variable changes, because setenv may
    // invalidate what getenv returned. A nullopt value removes the variable.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // An empty old_ means the variable was not set before, so it is removed again; setting it to
    // an empty string would be a different state.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};
}  // namespace

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        platform::Platform::Reset();
        // The sink captures the fixture and appends to its logs, so it must be removed before the
        // fixture is destroyed. TearDown does that first.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        platform::Gallery::SetPicturesDirectory("");
        engine::Runtime::Reset();
        platform::Platform::Reset();
    }

    // Returns nullopt if no answer came within the one frame stepped here. The callback writes
    // into a local variable, so callers get a copy of the answer and should check that it is
    // present before reading it.
    std::optional<Answer> Save(const std::vector<uint8_t>& bytes, const std::string& album,
                               const std::string& name) {
        std::optional<Answer> answer;
        platform::Gallery::SaveImageToGallery(bytes, album, name,
                                              [&answer](bool ok, const std::string& path) {
                                                  answer = Answer{ok, path};
                                              });
        EXPECT_FALSE(answer) << "the gallery answers on a later frame";
        engine::Runtime::StepFrames(1);
        return answer;
    }

    // Must stay declared before root: members are initialised in declaration order, and root takes
    // its path from this object.
    test_support::TempDir scratch{"gallery"};
    fs::path root = scratch.Path();
    std::vector<std::string> logs;
};

TEST_F(GalleryTest, APictureGoesIntoItsAlbumUnderThePicturesDirectory) {
    platform::Gallery::SetPicturesDirectory((root / "Pictures").string());
    // Seven bytes that start like a PNG but are no complete picture. The save succeeds all the
    // same, so the bytes are stored as given rather than decoded.
    const std::vector<uint8_t> bytes{0x89, 'P', 'N', 'G', 1, 2, 3};
    auto answer = Save(bytes, "MiniGame", "lumoragame.png");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->succeeded);
    const fs::path file = root / "Pictures" / "MiniGame" / "lumoragame.png";
    EXPECT_EQ(answer->path, file.string());
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}), bytes);

    // Saving again replaces the picture; nothing half-written is left beside it.
    auto again = Save({9, 9}, "MiniGame", "lumoragame.png");
    ASSERT_TRUE(again && again->succeeded);
    // Two bytes, not seven: the old contents are gone, not just overwritten at the front.
    EXPECT_EQ(fs::file_size(file), 2u);
    // The album folder holds exactly one entry, so a temporary file left behind would raise this
    // to 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator{}), 1);

    // Without an album the picture goes straight into the pictures directory. The upper-case
    // extension is accepted and the name keeps its spelling.
    auto noAlbum = Save({1}, "", "photo.JPG");
    ASSERT_TRUE(noAlbum && noAlbum->succeeded);
    EXPECT_TRUE(fs::exists(root / "Pictures" / "photo.JPG"));
}

TEST_F(GalleryTest, BadInputIsRefusedWithItsReason) {
    platform::Gallery::SetPicturesDirectory((root / "Pictures").string());
    struct Case {
        std::vector<uint8_t> bytes;
        std::string album, name, reason;
    };
    // Each row breaks a single rule, so the logged reason can be matched to it. std::filesystem
    // counts ".png" as a bare name with no extension. An absolute album such as "/etc" would
    // replace the pictures directory when the two paths are joined, so it has to be refused just
    // like "..".
    const std::vector<Case> cases{
        {{}, "MiniGame", "a.png", "no picture data"},
        {{1}, "MiniGame", "", "file name is empty"},
        {{1}, "MiniGame", "noextension", "no file extension"},
        {{1}, "MiniGame", ".png", "no file extension"},
        {{1}, "MiniGame", "a.gif", "neither a PNG nor a JPG"},
        {{1}, "MiniGame", "sub/a.png", "not a plain file name"},
        {{1}, "../outside", "a.png", "leaves the pictures directory"},
        {{1}, "/etc", "a.png", "leaves the pictures directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Emptied for each case, so that the count below covers this refusal alone.
        logs.clear();
        auto answer = Save(c.bytes, c.album, c.name);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->succeeded);
        EXPECT_TRUE(answer->path.empty());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(c.reason), std::string::npos) << logs[0];
    }
    // Seen from Pictures, "../outside" would be this folder; the refusal must come before any
    // directory is created.
    EXPECT_FALSE(fs::exists(root / "outside"));
}

TEST_F(GalleryTest, AWriteErrorIsReported) {
    platform::Gallery::SetPicturesDirectory((root / "Pictures").string());
    fs::create_directories(root / "Pictures");
    // A regular file under the album's name keeps the album folder from being created, whatever
    // rights the test runs with.
    std::ofstream(root / "Pictures" / "MiniGame") << "a file, not a folder";
    auto answer = Save({1, 2}, "MiniGame", "a.png");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->succeeded);
    EXPECT_FALSE(logs.empty());
}

TEST_F(GalleryTest, ThePicturesDirectoryIsTheUsersOrPicturesInTheHomeDirectory) {
    const fs::path home = root / "home";
    fs::create_directories(home / ".config");
    // With HOME redirected and both XDG variables removed, the real user's folders cannot
    // influence the result. The old values come back at the end of the test.
    ScopedEnv homeEnv("HOME", home.string());
    ScopedEnv configEnv("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv picturesEnv("XDG_PICTURES_DIR", std::nullopt);
    // No pictures folder configured: the tool answers the home directory itself.
    EXPECT_EQ(platform::Gallery::PicturesDirectory(), (home / "Pictures").string());

    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The same call gives a new result once the file exists, so the directory is looked up again
    // and not remembered from the first call. $HOME in the entry expands to the redirected home.
    EXPECT_EQ(platform::Gallery::PicturesDirectory(), (home / "Bilder").string());

    platform::Gallery::SetPicturesDirectory((root / "elsewhere").string());
    // A directory set by the program wins over the user's configuration.
    EXPECT_EQ(platform::Gallery::PicturesDirectory(), (root / "elsewhere").string());
}
