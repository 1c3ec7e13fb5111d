/*
 * Finds the folder for the player's files, guards it with a lock and clears out what interrupted
 * writes left there. The path comes from the environment or, failing that, the password database.
 * Acquire locks a file inside the folder and returns an object whose lifetime is the lock's.
 * RemoveLeftoverTemporaries belongs after that, since without the lock a temporary file could
 * belong to a running copy.
 */
#include "engine/prefs/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>

#include "engine/util/Log.h"

namespace engine {
namespace {

// An unset variable and an empty one both give an empty string, so callers need one test.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeDirectory() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    // Services and some CI runners start without HOME; the password database still knows it.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    // The last resort is the current directory.
    return ".";
}

}  // namespace

// With XDG_DATA_HOME set to /data the result is /data/serolin; with the relative value data it
// falls back to the home directory.
std::string DefaultDataDirectory() {
    const std::string xdg = Environment("XDG_DATA_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/serolin";
    return HomeDirectory() + "/.local/share/serolin";
}

std::string PrefsDatabasePath(const std::string& dataDir) {
    return dataDir + "/prefs.sqlite3";
}

namespace {
// Returns the noted process id without its line end, "1234\n" becoming "1234". An empty or
// unreadable file gives an empty string, and the message then leaves the process out.
std::string ReadHolder(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}
}  // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::string& dataDir, Outcome& outcome,
                                                              std::string& message) {
    const std::string path = dataDir + "/" + kDataDirectoryLockFile;
    // The folder must already exist, as open creates just the file. O_CLOEXEC keeps the descriptor
    // from programs started later; an inherited copy would hold the lock after this process had
    // closed its own.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        outcome = Outcome::Failed;
        message = "cannot open the lock file '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    // LOCK_NB makes a taken lock fail at once instead of waiting for the other copy to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because later calls may overwrite errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            outcome = Outcome::HeldByAnother;
            // The lock is advisory, so the file can be read while another process holds it.
            const std::string holder = ReadHolder(fd);
            message = "another copy of the game" +
                      (holder.empty() ? std::string() : " (process " + holder + ")") +
                      " is using the data directory '" + dataDir + "'; close it first";
        } else {
            outcome = Outcome::Failed;
            message = "cannot lock '" + path + "': " + std::strerror(error);
        }
        ::close(fd);
        return nullptr;
    }
    // The holder's process id, for the message a second copy shows.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave old digits behind: "99\n" over "12345\n" reads
    // "99\n45\n". A failure here is just a warning, since the lock does not depend on the file's
    // contents.
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        Log::Warn("data directory: cannot note the process id in '{}'", path);
    outcome = Outcome::Taken;
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

// The file itself stays on disk. The lock belongs to the open descriptor, so a file left from an
// earlier run does not block the next start.
DataDirectoryLock::~DataDirectoryLock() {
    ::close(fd_);  // releases the lock
}

namespace {

// "NAME.tmp.PID.N" (as FileStore names its temporaries) -> "NAME"; empty for any other name.
std::string TemporaryOf(const std::string& fileName) {
    // The whole name has to match: "a.tmp.12.3" gives "a", while "a.tmp.12" gives an empty string.
    static const std::regex kTemporary(R"((.+)\.tmp\.[0-9]+\.[0-9]+)");
    std::smatch match;
    return std::regex_match(fileName, match, kTemporary) ? match[1].str() : std::string();
}

bool RemoveLeftover(const std::filesystem::path& path) {
    std::error_code ec;
    // Only a plain file: a link or a folder of that name was not made by a write of ours.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return false;
    // A file that has vanished in the meantime returns false without an error code, so it is
    // neither counted nor logged.
    if (std::filesystem::remove(path, ec)) return true;
    if (ec) Log::Error("data directory: cannot remove the leftover '{}': {}", path.string(), ec.message());
    return false;
}

}  // namespace

int RemoveLeftoverTemporaries(const std::string& root, const std::vector<std::string>& writtenFiles,
                              const std::vector<std::string>& writtenFolders) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    // Looks at the root's direct entries alone, and takes a temporary only if its base name is
    // among writtenFiles.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string of = TemporaryOf(it->path().filename().string());
        if (!of.empty() && std::find(writtenFiles.begin(), writtenFiles.end(), of) != writtenFiles.end() &&
            RemoveLeftover(it->path()))
            ++removed;
    }
    for (const std::string& folder : writtenFolders) {
        // Each folder has its own error code, so one that is missing or fails midway ends its own
        // walk and the next is still visited.
        std::error_code walk;
        fs::recursive_directory_iterator it(fs::path(root) / folder,
                                            fs::directory_options::skip_permission_denied, walk);
        for (fs::recursive_directory_iterator end; !walk && it != end; it.increment(walk))
            if (!TemporaryOf(it->path().filename().string()).empty() && RemoveLeftover(it->path())) ++removed;
    }
    if (removed > 0)
        Log::Info("data directory: removed {} leftover temporary file(s) of interrupted writes", removed);
    return removed;
}

}  // namespace engine
