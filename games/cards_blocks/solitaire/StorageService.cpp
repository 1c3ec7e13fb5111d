/*
 * Turns records' JSON into preference strings and back, flushing the store after each write so
 * that a saved record does not wait for a later save.
 */
#include "games/cards_blocks/solitaire/StorageService.h"

#include "engine/data/DataAssets.h"
#include "engine/prefs/Prefs.h"

void StorageService::SaveJson(const std::string& key, const nlohmann::ordered_json& json) {
    engine::Prefs::SetString(key, engine::DumpJson(json, engine::JsonStyle::Compact));
    engine::Prefs::Save();
}

std::optional<nlohmann::ordered_json> StorageService::LoadJson(const std::string& key) {
    if (key.empty()) return std::nullopt;
    const std::string text = engine::Prefs::GetString(key, "");
    // A key never written reads as empty text, hence as no record.
    if (text.empty()) return std::nullopt;
    return engine::ParseOrderedJson(text, key);
}
