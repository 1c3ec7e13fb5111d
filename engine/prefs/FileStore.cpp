/*
 * Reads, writes and deletes files below one root folder, named by relative paths. Resolve first
 * checks and normalises the name, so a path with a ".." part is refused before any file is
 * touched. Write goes through a temporary file, a sync and a rename, so a reader finds either the
 * old contents or the new, never half of them. Errors come back in the result instead of being
 * thrown by the store's own code.
 */
#include "engine/prefs/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/util/Log.h"

namespace engine {
namespace {

std::string Cause(int error_number) {
    return std::strerror(error_number);
}

FileResult Failure(std::string message) {
    // Logged before the next line moves the text into the result.
    Log::Error("file store: {}", message);
    return FileResult{false, std::move(message)};
}

// Closes on every path out, including the error ones.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // close() can report a write-back error that write() did not.
    int Close() {
        const int result = ::close(fd_);
        // Cleared even if close failed, so the destructor does not close the number again; by then
        // it could belong to another file.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// write may accept less than it was given, so the loop goes on with the rest: if 4 of 10 bytes are
// taken, 6 remain. Empty contents succeed without a call.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool SyncDirectory(const std::string& directory) {
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.Valid() && ::fsync(dir.Get()) == 0;
}

std::string TemporaryPathBeside(const std::string& path) {
    // Unique per process and per write, so two writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    // The temporary lies in the target's own folder, because rename cannot move a file between
    // file systems. The form, such as save.tmp.1234.0, is the one TemporaryOf in DataDirectory.cpp
    // recognises, so the two have to change together.
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

}  // namespace

// Works on the text alone: "a//./b/" becomes "a/b". Any ".." is refused, even in "a/../b", which
// would stay inside.
std::optional<std::string> NormalizeRelativePath(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return std::nullopt;
    // A NUL would end the path early once it is passed on as a C string, so another file would be
    // opened than the one named.
    if (relativePath.find('\0') != std::string_view::npos) return std::nullopt;
    std::string normalized;
    while (!relativePath.empty()) {
        const size_t slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") return std::nullopt;
        if (!normalized.empty()) normalized += '/';
        normalized += part;
    }
    // Names such as "." or "./" leave nothing and would mean the root itself.
    if (normalized.empty()) return std::nullopt;
    return normalized;
}

// Trailing slashes go, so "/data//" becomes "/data" and Resolve can add its own; a lone "/" is
// kept.
FileStore::FileStore(std::string rootDirectory) : root_(std::move(rootDirectory)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::optional<std::string> FileStore::Resolve(std::string_view relativePath) const {
    const auto normalized = NormalizeRelativePath(relativePath);
    if (!normalized) return std::nullopt;
    return root_ + "/" + *normalized;
}

// Replaces the file whole and creates missing folders on the way. If the last step, the folder
// sync, fails, the call reports failure although the new contents already stand under the real
// name.
FileResult FileStore::Write(std::string_view relativePath, std::string_view contents) const {
    const auto path = Resolve(relativePath);
    if (!path) return Failure(fmt::format("'{}' is not a path inside {}", relativePath, root_));

    const std::string directory = std::filesystem::path(*path).parent_path().string();
    std::error_code code;
    std::filesystem::create_directories(directory, code);
    if (code) return Failure(fmt::format("{}: cannot create {}: {}", *path, directory, code.message()));

    const std::string temporary = TemporaryPathBeside(*path);
    // O_EXCL makes the open fail if the name is already there, so an existing file is not
    // overwritten.
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!file.Valid())
        return Failure(fmt::format("{}: cannot create {}: {}", *path, temporary, Cause(errno)));
    // The data must be on disk before the rename makes it visible, or a power cut could leave an
    // empty file under the real name.
    if (!WriteAll(file.Get(), contents) || ::fsync(file.Get()) != 0 || file.Close() != 0) {
        // Kept before unlink, which may change errno and hide the real cause.
        const int error_number = errno;
        ::unlink(temporary.c_str());
        return Failure(fmt::format("{}: write failed: {}", *path, Cause(error_number)));
    }
    // On one file system rename swaps the name in a single step, replacing an older file.
    if (::rename(temporary.c_str(), path->c_str()) != 0) {
        const int error_number = errno;
        ::unlink(temporary.c_str());
        return Failure(fmt::format("{}: cannot replace: {}", *path, Cause(error_number)));
    }
    // The rename itself lives in the directory, which needs its own sync to be durable.
    if (!SyncDirectory(directory))
        return Failure(fmt::format("{}: cannot sync {}: {}", *path, directory, Cause(errno)));
    return FileResult{true, {}};
}

// A missing or unreadable file is reported in the result but not logged; a path outside the root
// is also logged.
FileReadResult FileStore::Read(std::string_view relativePath) const {
    const auto path = Resolve(relativePath);
    if (!path) {
        std::string message = fmt::format("'{}' is not a path inside {}", relativePath, root_);
        Log::Error("file store: {}", message);
        return FileReadResult{false, {}, std::move(message)};
    }
    FileDescriptor file(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // Asks about the opened descriptor rather than the path, so the check and the reading concern
    // the same file even if the name is replaced meanwhile.
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0)
        return FileReadResult{false, {}, fmt::format("{}: {}", *path, Cause(errno))};
    if (!S_ISREG(info.st_mode))
        return FileReadResult{false, {}, fmt::format("{}: not a regular file", *path)};

    std::string contents;
    // The size is just a hint for the allocation. The loop reads to the end of the file, so one
    // that grows or shrinks meanwhile is still handled.
    contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return FileReadResult{false, {}, fmt::format("{}: read failed: {}", *path, Cause(errno))};
        }
        contents.append(buffer, static_cast<size_t>(got));
    }
    return FileReadResult{true, std::move(contents), {}};
}

// True for regular files alone; a folder or a refused path gives false. stat follows links, so a
// link to a regular file counts.
bool FileStore::Exists(std::string_view relativePath) const {
    const auto path = Resolve(relativePath);
    struct stat info {};
    return path && ::stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The goal is that the name is gone, so deleting a file that does not exist succeeds.
FileResult FileStore::Delete(std::string_view relativePath) const {
    const auto path = Resolve(relativePath);
    if (!path) return Failure(fmt::format("'{}' is not a path inside {}", relativePath, root_));
    struct stat info {};
    // lstat looks at a link itself, so a link to a folder is removed as a link. After any other
    // error info is still zeroed and does not pass for a folder, so the unlink below reports the
    // cause.
    if (::lstat(path->c_str(), &info) != 0 && errno == ENOENT) return FileResult{true, {}};
    if (S_ISDIR(info.st_mode)) return Failure(fmt::format("{}: is a directory, not deleted", *path));
    // The file may vanish between the two calls, which counts as deleted too.
    if (::unlink(path->c_str()) != 0 && errno != ENOENT)
        return Failure(fmt::format("{}: cannot delete: {}", *path, Cause(errno)));
    // The result is ignored: the name is already gone, and the sync just makes that durable.
    SyncDirectory(std::filesystem::path(*path).parent_path().string());
    return FileResult{true, {}};
}

}  // namespace engine
