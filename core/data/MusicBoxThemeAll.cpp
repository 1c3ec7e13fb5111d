/*
 * Hands out music box instruments as random prizes and keeps the record of what is still locked.
 * LoadMusicBoxThemeAll reads the authored themes; GetRandomLockNew then combines them with the
 * per-theme records in Prefs, picks one locked instrument, removes it and writes that theme's
 * record back. ToText and FromText convert between a record and its stored JSON, so their field
 * names must stay in step.
 */
#include "core/data/MusicBoxThemeAll.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"

// An ordered_json keeps insertion order, so themeName is written before lockedInstruments; the
// plain json type would sort the keys.
std::string MusicBoxThemeAll::ToText(const InstrumentSaveData& record) {
    nlohmann::ordered_json json;
    json["themeName"] = record.themeName;
    json["lockedInstruments"] = record.lockedInstruments;
    return json.dump();
}

// Only a missing or non-array lockedInstruments makes the record unreadable. A bad themeName is
// left empty, and list elements that aren't integers are dropped.
std::optional<InstrumentSaveData> MusicBoxThemeAll::FromText(const std::string& text) {
    const auto json = engine::ParseJsonQuietly(text);
    if (json.is_discarded() || !json.is_object() || !json.contains("lockedInstruments") ||
        !json["lockedInstruments"].is_array())
        return std::nullopt;
    InstrumentSaveData record;
    if (const auto name = json.find("themeName"); name != json.end() && name->is_string())
        record.themeName = name->get<std::string>();
    for (const auto& value : json["lockedInstruments"])
        if (value.is_number_integer()) record.lockedInstruments.push_back(value.get<int>());
    return record;
}

bool MusicBoxThemeAll::GetRandomLockNew(engine::Image* image) {
    if (MusicBoxGeneralAll.empty()) return false;
    saveData.clear();
    std::vector<int> candidates;
    for (const MusicBoxGeneral& theme : MusicBoxGeneralAll) {
        // A record the music box never wrote (or one it cannot read) starts from the authored list.
        auto stored = FromText(engine::Prefs::GetString(RecordKey(theme.themeName), ""));
        // An empty stored list still counts as a record, meaning all is unlocked; the authored
        // locks return only when nothing readable is stored.
        InstrumentSaveData record =
            stored ? *stored : InstrumentSaveData{theme.themeName, theme.lockedInstruments};
        record.themeName = theme.themeName;
        // Taken before the push_back, the size is the index this record is about to get. One
        // record is pushed per theme, so the same index fits saveData and MusicBoxGeneralAll.
        if (!record.lockedInstruments.empty()) candidates.push_back(static_cast<int>(saveData.size()));
        saveData.push_back(std::move(record));
    }
    if (candidates.empty()) {
        const MusicBoxGeneral& theme = engine::Random::Pick(MusicBoxGeneralAll);
        if (image && !theme.iconSkins.empty()) image->sprite = engine::Random::Pick(theme.iconSkins);
        return false;
    }
    // Drawing among the candidates only means the chosen record has at least one locked
    // instrument, so the range below is never empty.
    const int themeIndex = engine::Random::Pick(candidates);
    InstrumentSaveData& record = saveData[themeIndex];
    const MusicBoxGeneral& theme = MusicBoxGeneralAll[themeIndex];
    // The entry is a position in the remaining list, not in the authored one. With authored locks
    // {3, 5, 8} and {5, 8} remaining, entry 0 is instrument 5, whose picture is iconSkins[1]; {8}
    // is then saved.
    const int entry = engine::Random::Range(0, static_cast<int>(record.lockedInstruments.size()));
    const int instrument = record.lockedInstruments[entry];
    // The picture of the instrument's place in the authored list (its last place if it stands twice).
    for (int i = static_cast<int>(theme.lockedInstruments.size()) - 1; i >= 0; --i)
        if (theme.lockedInstruments[i] == instrument) {
            if (image && i < static_cast<int>(theme.iconSkins.size())) image->sprite = theme.iconSkins[i];
            break;
        }
    record.lockedInstruments.erase(record.lockedInstruments.begin() + entry);
    engine::Prefs::SetString(RecordKey(theme.themeName), ToText(record));
    return true;
}

std::shared_ptr<MusicBoxThemeAll> LoadMusicBoxThemeAll() {
    auto data = std::make_shared<MusicBoxThemeAll>();
    auto json = engine::LoadJson("games/music_box/MusicBoxThemeAll.json");
    if (!json) return data;
    engine::JsonReader reader(*json, "MusicBoxThemeAll.json");
    data->MusicBoxGeneralAll =
        reader.Records<MusicBoxGeneral>("MusicBoxGeneralAll", [](engine::JsonReader& row) {
            std::optional<MusicBoxGeneral> theme = MusicBoxGeneral{};
            theme->themeName = row.String("themeName", "");
            if (theme->themeName.empty()) row.Report("field 'themeName' is empty");
            if (const nlohmann::json* locks = row.Array("lockedInstruments"))
                for (const auto& value : *locks)
                    if (value.is_number_integer()) theme->lockedInstruments.push_back(value.get<int>());
            theme->iconSkins = row.Texts("iconSkins");
            // The theme is kept despite a mismatch, which is why GetRandomLockNew checks the index
            // before taking a picture.
            if (theme->iconSkins.size() != theme->lockedInstruments.size())
                row.Report("iconSkins must hold one picture per locked instrument");
            return theme;
        });
    return data;
}
