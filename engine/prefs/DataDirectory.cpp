#include "engine/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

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

}  // namespace engine
