/*
 * Holds the data directory and the remote configuration path as process-wide strings and derives
 * file paths from them at each call. Nothing is checked or created on disk here, and a setter
 * affects only the paths asked for after it.
 */
#include "platform/PlatformPaths.h"

#include "engine/core/Runtime.h"
#include "platform/settings/PlatformSettings.h"

namespace platform {
namespace {
std::string dataDirectory;
std::string remoteConfigFile;
}  // namespace

void PlatformPaths::SetDataDirectory(const std::string& directory) {
    dataDirectory = directory;
}
const std::string& PlatformPaths::DataDirectory() {
    return dataDirectory;
}

std::string PlatformPaths::DataFile(const std::string& fileName) {
    // Without this check the result would be "/" plus the name, a path at the root of the file
    // system.
    if (dataDirectory.empty()) return {};
    return dataDirectory + "/" + fileName;
}

void PlatformPaths::SetRemoteConfigFile(const std::string& path) {
    remoteConfigFile = path;
}
std::string PlatformPaths::RemoteConfigFile() {
    // The explicit path wins even when no data directory is set. With the directory "data" and no
    // explicit path this gives "data/remote_config.json"; with neither it is empty.
    return remoteConfigFile.empty() ? DataFile("remote_config.json") : remoteConfigFile;
}

const std::vector<std::string>& PlatformPaths::WrittenFiles() {
    static const std::vector<std::string> files = {"notification_queue.json", "notifications.bin",
                                                   "platform_ids.json",       "remote_config_cache.json",
                                                   "permissions.json",        "consent.json"};
    return files;
}

const std::vector<std::string>& PlatformPaths::WrittenFolders() {
    // A run with its own data directory keeps saved photos there (see App).
    static const std::vector<std::string> folders = {"pictures"};
    return folders;
}

void PlatformPaths::Reset() {
    dataDirectory.clear();
    remoteConfigFile.clear();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kPathsReset{engine::ResetStage::Platform, "paths", [] { PlatformPaths::Reset(); }};
}  // namespace

}  // namespace platform
