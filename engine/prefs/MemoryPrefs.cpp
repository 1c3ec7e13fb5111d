/*
 * Answers each call from one ordered map of key to type and raw text, with no locking, so callers
 * on several threads must guard it themselves.
 */
#include "engine/prefs/MemoryPrefs.h"

namespace engine {

bool MemoryPrefs::Has(const std::string& key) const {
    return values_.count(key) != 0;
}

bool MemoryPrefs::Read(const std::string& key, PrefType& type, std::string& raw) const {
    const auto found = values_.find(key);
    // A miss leaves both outputs as the caller set them.
    if (found == values_.end()) return false;
    type = found->second.first;
    raw = found->second.second;
    return true;
}

void MemoryPrefs::Write(const std::string& key, PrefType type, const std::string& raw) {
    values_.insert_or_assign(key, std::make_pair(type, raw));
}

void MemoryPrefs::Delete(const std::string& key) {
    values_.erase(key);
}

void MemoryPrefs::DeleteAll() {
    values_.clear();
}

void MemoryPrefs::ForEach(
    const std::function<void(const std::string&, PrefType, const std::string&)>& fn) const {
    // Walks the live map in key order, so fn must not delete the key it is given.
    for (const auto& [key, entry] : values_) fn(key, entry.first, entry.second);
}

std::unique_ptr<PrefsBackend> MakeMemoryPrefs() {
    return std::make_unique<MemoryPrefs>();
}

}  // namespace engine
