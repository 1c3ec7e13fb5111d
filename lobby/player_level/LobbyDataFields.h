#pragma once
// Field readers the lobby's authored tables need beyond DataFieldReader's: numbers that may be
// fractional, flags, and dictionaries keyed by a member name or a level number. Each reports a bad
// field with the file's name and path and leaves the output unchanged.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "core/data/DataFieldReader.h"

namespace LobbyDataFields {

inline bool Float(DataFieldReader& reader, const nlohmann::json& object, const char* key, float& out,
                  const std::string& path, bool optional = false) {
    auto it = object.is_object() ? object.find(key) : object.end();
    if (it == object.end()) {
        if (!optional) reader.Report(DataFieldReader::Join(path, key), "missing");
        return false;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        reader.Report(DataFieldReader::Join(path, key), "expected a number, found " + it->dump());
        return false;
    }
    out = it->get<float>();
    return true;
}

inline bool Bool(DataFieldReader& reader, const nlohmann::json& object, const char* key, bool& out,
                 const std::string& path, bool optional = false) {
    auto it = object.is_object() ? object.find(key) : object.end();
    if (it == object.end()) {
        if (!optional) reader.Report(DataFieldReader::Join(path, key), "missing");
        return false;
    }
    if (!it->is_boolean()) {
        reader.Report(DataFieldReader::Join(path, key), "expected true or false, found " + it->dump());
        return false;
    }
    out = it->get<bool>();
    return true;
}

}  // namespace LobbyDataFields
