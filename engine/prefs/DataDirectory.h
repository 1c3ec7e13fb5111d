#pragma once
// Where the player's own files live (preferences, saved games, logs).
#include <memory>
#include <string>
#include <vector>

namespace engine {

// $XDG_DATA_HOME/serolin, else $HOME/.local/share/serolin.
std::string DefaultDataDirectory();
std::string PrefsDatabasePath(const std::string& dataDir);

// An exclusive lock on a data directory, held while this lives (and dropped by the system when the
// process dies): two copies of the game on one folder would each write over the other's progress.
class DataDirectoryLock {
public:
    enum class Outcome { Taken, HeldByAnother, Failed };
    // On HeldByAnother or Failed, `message` says why (the other copy's process id when it is known).
    static std::unique_ptr<DataDirectoryLock> Acquire(const std::string& dataDir, Outcome& outcome,
                                                      std::string& message);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

// The lock file's name inside the data directory.
inline constexpr const char* kDataDirectoryLockFile = "serolin.lock";

// Removes the temporary files of atomic writes that a killed process left ("NAME.tmp.PID.N"): those of
// the files named, directly in the root, and any in the folders named (relative to the root, walked
// whole). Nothing else in the root is touched, whatever its name. Returns how many went. Only safe
// while the data directory lock is held.
int RemoveLeftoverTemporaries(const std::string& root, const std::vector<std::string>& writtenFiles,
                              const std::vector<std::string>& writtenFolders = {});

}  // namespace engine
