#pragma once
// Reads one authored JSON asset from the data folder. Kept to one function so the engine's data-asset
// loader can take its place.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// `relativePath` under data/ ("framework/DataLuckyWheel.json"). A missing or unparseable file is
// logged with its name and gives nothing.
std::optional<nlohmann::json> ReadDataJson(const std::string& relativePath);
