#pragma once
// Files under one root directory (the app's data directory). Writes are atomic: a reader, or the
// next launch after a crash, sees the old file or the new one, never a mix.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileResult {
    bool ok = false;
    std::string error;  // names the file and the cause when !ok
    explicit operator bool() const { return ok; }
};

struct FileReadResult {
    bool ok = false;
    std::string contents;
    std::string error;
    explicit operator bool() const { return ok; }
};

// A path relative to some root with "." and empty parts dropped ("a//./b" -> "a/b"); nullopt for an
// empty or absolute path or one with a ".." part, which could leave the root.
std::optional<std::string> NormalizeRelativePath(std::string_view relativePath);

class FileStore {
public:
    explicit FileStore(std::string rootDirectory);

    const std::string& Root() const { return root_; }
    // The absolute path under the root, or nullopt when the relative path is rejected.
    std::optional<std::string> Resolve(std::string_view relativePath) const;

    // Creates missing parent directories under the root.
    FileResult Write(std::string_view relativePath, std::string_view contents) const;
    FileReadResult Read(std::string_view relativePath) const;
    bool Exists(std::string_view relativePath) const;  // a regular file
    // Deleting a file that is not there succeeds: afterwards it is not there either way.
    FileResult Delete(std::string_view relativePath) const;

private:
    std::string root_;
};

}  // namespace engine
