#pragma once
// Field readers shared by the rig, clip and controller files: colours as "#RRGGBB[AA]", key curves by
// name, and optional fields that are quiet when absent and reported when mistyped.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/animation/RigData.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"

namespace engine::animation_fields {

std::optional<Color> ParseColor(const std::string& text);
float OptFloat(JsonReader& r, const std::string& field, float fallback);
std::string OptString(JsonReader& r, const std::string& field, const std::string& fallback = "");
Color ReadColor(JsonReader& reader, const std::string& field, Color fallback);
KeyCurve ReadCurve(JsonReader& reader);
// An event keyed within an animation of that duration.
std::optional<AnimationEvent> ReadEvent(JsonReader& r, float duration);

// Files of one kind (data/FOLDER/NAME.json), each read once and shared. A missing or broken file is
// reported once and then remembered as absent, not read again at every use.
template <class T>
class DataCache {
public:
    using Parse = std::shared_ptr<const T> (*)(const nlohmann::json&, const std::string&);
    DataCache(const char* folder, const char* kind, Parse parse)
        : folder_(folder), kind_(kind), parse_(parse) {}

    std::shared_ptr<const T> Load(const std::string& name) {
        if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
        std::string file = std::string(folder_) + "/" + name + ".json";
        std::shared_ptr<const T> value;
        if (auto json = LoadJson(file)) {
            value = parse_(*json, file);
            if (!value) Log::Error("{}: the {} has errors and is not used", file, kind_);
        }
        loaded_[name] = value;
        return value;
    }
    void Clear() { loaded_.clear(); }

private:
    const char* folder_;
    const char* kind_;
    Parse parse_;
    std::map<std::string, std::shared_ptr<const T>> loaded_;
};

}  // namespace engine::animation_fields
