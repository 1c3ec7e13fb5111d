#pragma once
// Build settings that must not live in the repository: signing details, the attribution developer key,
// application ids and endpoints. They are read from an untracked settings.local.json (see
// settings.local.example.json at the repository root for its keys), looked for in this order:
//   1. the file given to UseFile (tests),
//   2. the data directory (PlatformPaths),
//   3. the working directory,
//   4. the repository root of this build.
// The first file found is the only one read. With none, every setting is empty and the stand-ins run
// without them. The file is one JSON object of text values; anything else is reported and skipped.
#include <map>
#include <string>
#include <vector>

namespace platform {

class PlatformSettings {
public:
    // The setting's text, or empty when it is absent.
    static std::string Get(const std::string& key);
    // The file the settings came from, or empty when none was found.
    static std::string SourcePath();
    static std::vector<std::string> SearchPaths();

    static void UseFile(const std::string& path);                      // tests
    static void UseValues(std::map<std::string, std::string> values);  // tests
    static void Reset();                                               // the next Get searches again
};

}  // namespace platform
