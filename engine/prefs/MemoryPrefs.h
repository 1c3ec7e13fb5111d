#pragma once
// Preferences held in memory only: the store for tests, the fallback when the database cannot be
// used, and the SQLite store's read cache.
#include <map>
#include <string>
#include <utility>

#include "engine/prefs/Prefs.h"

namespace engine {

class MemoryPrefs : public PrefsBackend {
public:
    bool Has(const std::string& key) const override;
    bool Read(const std::string& key, PrefType& type, std::string& raw) const override;
    void Write(const std::string& key, PrefType type, const std::string& raw) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    void ForEach(
        const std::function<void(const std::string&, PrefType, const std::string&)>& fn) const override;

private:
    std::map<std::string, std::pair<PrefType, std::string>, std::less<>> values_;
};

}  // namespace engine
