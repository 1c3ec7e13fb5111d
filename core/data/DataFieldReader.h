#pragma once
// Reads fields of an authored JSON asset and reports every malformed one with the file's name and the
// field's path ("DataLuckyWheel.json: ListDataRewrds[2].Type: unknown value \"GOLDD\""), so a bad entry
// is skipped and the rest of the asset still loads.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataFieldReader {
public:
    explicit DataFieldReader(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& fileName() const { return fileName_; }
    int errorCount() const { return errorCount_; }
    void Report(const std::string& path, const std::string& message);

    // Each reader leaves `out` unchanged and reports when the member is missing (unless optional) or
    // has the wrong kind; true when it read a value.
    bool Int(const nlohmann::json& object, const char* key, int& out, const std::string& path,
             bool optional = false);
    bool String(const nlohmann::json& object, const char* key, std::string& out, const std::string& path,
                bool optional = false);
    // A list of non-empty texts (sprite or template names); a bad element is reported and kept empty so
    // the indexes of the others stay right.
    bool StringList(const nlohmann::json& object, const char* key, std::vector<std::string>& out,
                    const std::string& path, bool optional = false);
    // An enumeration member written by its name.
    template <class E>
    bool Enum(const nlohmann::json& object, const char* key, E& out, const std::string& path,
              const std::function<std::optional<E>(std::string_view)>& parse) {
        std::string name;
        if (!String(object, key, name, path)) return false;
        auto value = parse(name);
        if (!value) {
            Report(Join(path, key), "unknown value \"" + name + "\"");
            return false;
        }
        out = *value;
        return true;
    }
    // An array member; reports when it is missing or not an array.
    const nlohmann::json* Array(const nlohmann::json& object, const char* key, const std::string& path);
    const nlohmann::json* Object(const nlohmann::json& object, const char* key, const std::string& path);

    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }

private:
    const nlohmann::json* Member(const nlohmann::json& object, const char* key, const std::string& path,
                                 bool optional);
    std::string fileName_;
    int errorCount_ = 0;
};
