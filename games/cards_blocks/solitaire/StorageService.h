#pragma once
// Records stored as compact JSON text in the preferences store, written to disk at once.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class StorageService {
public:
    // A record type gives `nlohmann::ordered_json ToJson() const` and
    // `static std::optional<T> FromJson(const nlohmann::ordered_json&, const std::string& source)`.
    template <class T>
    void Save(const std::string& key, const T* record) {
        if (key.empty() || !record) return;
        SaveJson(key, record->ToJson());
    }
    template <class T>
    std::optional<T> Load(const std::string& key) {
        const std::optional<nlohmann::ordered_json> json = LoadJson(key);
        if (!json) return std::nullopt;
        return T::FromJson(*json, key);
    }

private:
    void SaveJson(const std::string& key, const nlohmann::ordered_json& json);
    std::optional<nlohmann::ordered_json> LoadJson(const std::string& key);
};
