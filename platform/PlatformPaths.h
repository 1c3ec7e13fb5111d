#pragma once
// Where the platform stand-ins keep their files. The app sets the data directory once at start; the
// back ends built after that write there (analytics.jsonl, attribution.jsonl, the remote-configuration
// cache). With no data directory set they keep everything in memory. Set it before the first use of
// the stand-ins (platform/Platform.h): they are built once, from the paths as they are then.
#include <string>
#include <vector>

namespace platform {

class PlatformPaths {
public:
    static void SetDataDirectory(const std::string& directory);
    static const std::string& DataDirectory();  // empty when not set
    // A file in the data directory, or empty when no data directory is set.
    static std::string DataFile(const std::string& fileName);

    // The remote values source: --remote-config FILE, else remote_config.json in the data directory.
    static void SetRemoteConfigFile(const std::string& path);
    static std::string RemoteConfigFile();

    // What the stand-ins write whole (through a temporary and a rename) in the data directory: the
    // files directly in it, and the folders whose files are all ours.
    static const std::vector<std::string>& WrittenFiles();
    static const std::vector<std::string>& WrittenFolders();

    static void Reset();  // tests
};

}  // namespace platform
