#pragma once
// Where the player's own files live (preferences, saved games, logs).
#include <string>

namespace engine {

// $XDG_DATA_HOME/serolin, else $HOME/.local/share/serolin.
std::string DefaultDataDirectory();
std::string PrefsDatabasePath(const std::string& dataDir);

}  // namespace engine
