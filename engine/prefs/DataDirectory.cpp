#include "engine/prefs/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>

#include "engine/util/Log.h"

namespace engine {
namespace {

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
    return ".";
}

}  // namespace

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
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        outcome = Outcome::Failed;
        message = "cannot open the lock file '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            outcome = Outcome::HeldByAnother;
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
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        Log::Warn("data directory: cannot note the process id in '{}'", path);
    outcome = Outcome::Taken;
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
    ::close(fd_);  // releases the lock
}

int RemoveLeftoverTemporaries(const std::string& root) {
    static const std::regex kTemporary(R"(.+\.tmp\.[0-9]+\.[0-9]+)");
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || !std::regex_match(it->path().filename().string(), kTemporary))
            continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            ++removed;
        } else if (removeError) {
            Log::Error("data directory: cannot remove the leftover '{}': {}", it->path().string(),
                       removeError.message());
        }
    }
    if (removed > 0)
        Log::Info("data directory: removed {} leftover temporary file(s) of interrupted writes", removed);
    return removed;
}

}  // namespace engine
