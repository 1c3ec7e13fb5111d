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
    if (dataDirectory.empty()) return {};
    return dataDirectory + "/" + fileName;
}

void PlatformPaths::SetRemoteConfigFile(const std::string& path) {
    remoteConfigFile = path;
}
std::string PlatformPaths::RemoteConfigFile() {
    return remoteConfigFile.empty() ? DataFile("remote_config.json") : remoteConfigFile;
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
