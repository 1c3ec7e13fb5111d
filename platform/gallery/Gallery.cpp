/*
 * Saves encoded picture bytes as a file in an album folder and reports the outcome through the
 * main-thread queue. SaveImageToGallery checks the data, the file name, the pictures directory and
 * the album path in that order, and writes only when all of them pass. Success and failure both
 * end in Report, so a given callback gets one answer and never runs inside the call. The only
 * lasting state is the directory override, which a reset clears.
 */
#include "platform/gallery/Gallery.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/prefs/FileStore.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

namespace platform {
namespace {

// Empty means no override, and the system's directory is looked up on every call.
std::string picturesOverride;

// An empty HOME counts as unset and falls through to the user's password entry. If neither names a
// directory, the result is empty and callers must handle that.
std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

// The command's answer ends in a newline, which would otherwise become part of the path.
std::string TrimLine(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// xdg-user-dir answers the home directory itself when no pictures folder is configured: that is no
// album place, so ~/Pictures is used then, as it is when the tool is missing.
std::string SystemPicturesDirectory() {
    const std::string home = HomeDirectory();
    std::string answer;
    if (FILE* pipe = ::popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
        char buffer[4096];
        size_t read;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) answer.append(buffer, read);
        ::pclose(pipe);
    }
    answer = TrimLine(answer);
    // With the home directory /home/u, the answers /home/u and /home/u/ both lead to
    // /home/u/Pictures, while /data/Photos is used as it is. Relative or empty answers are refused
    // too.
    if (!answer.empty() && answer.front() == '/' && answer != home && answer != home + "/") return answer;
    return home.empty() ? std::string{} : home + "/Pictures";
}

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Empty when the name is fine, else why not.
std::string CheckFileName(const std::string& fileName) {
    if (fileName.empty()) return "the file name is empty";
    // A slash would put the file in another folder, and a zero byte would cut the path short in
    // system calls.
    if (fileName.find('/') != std::string::npos || fileName.find('\0') != std::string::npos)
        return "'" + fileName + "' is not a plain file name";
    const size_t dot = fileName.rfind('.');
    // The last dot counts, so "a.b.PNG" passes as png. A leading dot alone, as in ".png", is a
    // hidden file's name and not an extension.
    if (dot == std::string::npos || dot == 0) return "'" + fileName + "' has no file extension";
    const std::string extension = LowerCase(fileName.substr(dot + 1));
    if (extension != "png" && extension != "jpg") return "'" + fileName + "' is neither a PNG nor a JPG name";
    return {};
}

void Report(const Gallery::SaveCallback& done, bool succeeded, const std::string& path) {
    if (!done) return;
    Platform::MainThread().Post(0, [done, succeeded, path] { done(succeeded, path); });
}

}  // namespace

std::string Gallery::PicturesDirectory() {
    return picturesOverride.empty() ? SystemPicturesDirectory() : picturesOverride;
}

void Gallery::SetPicturesDirectory(const std::string& directory) {
    picturesOverride = directory;
}

void Gallery::SaveImageToGallery(std::vector<uint8_t> imageBytes, const std::string& album,
                                 const std::string& fileName, SaveCallback done) {
    // Captures by reference, which is fine because it is used only before this function returns.
    auto fail = [&](const std::string& cause) {
        engine::Log::Error("gallery: cannot save '{}' to album '{}': {}", fileName, album, cause);
        Report(done, false, {});
    };
    if (imageBytes.empty()) return fail("there is no picture data");
    if (std::string problem = CheckFileName(fileName); !problem.empty()) return fail(problem);
    const std::string pictures = PicturesDirectory();
    if (pictures.empty()) return fail("there is no pictures directory (no home directory)");

    engine::FileStore gallery(pictures);
    const std::string relative = album.empty() ? fileName : album + "/" + fileName;
    // An album may contain slashes for nested folders; Resolve gives no path when the result would
    // lie outside the pictures directory.
    const auto path = gallery.Resolve(relative);
    if (!path) return fail("the album name '" + album + "' leaves the pictures directory");
    // A view of the caller's bytes without a copy; it is valid only while imageBytes lives.
    const std::string_view contents(reinterpret_cast<const char*>(imageBytes.data()), imageBytes.size());
    if (engine::FileResult written = gallery.Write(relative, contents); !written) return fail(written.error);
    Report(done, true, *path);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kGalleryReset{engine::ResetStage::Platform, "gallery",
                                      [] { picturesOverride.clear(); }};
}  // namespace

}  // namespace platform
