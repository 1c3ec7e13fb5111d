/*
 * Reads typed fields out of JSON objects and reports each problem with the file name and the path
 * to the field. The typed readers go through one member lookup, then check the type before
 * converting, so a wrong type is reported rather than thrown. The scalar and text-list readers
 * return false and leave the output untouched on failure, which lets callers preset defaults.
 * Reports add to a running error count.
 */
#include "core/data/DataFieldReader.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/util/Log.h"

void DataFieldReader::Report(const std::string& path, const std::string& message) {
    ++errorCount_;
    engine::Log::Error("{}: {}: {}", fileName_, path.empty() ? "(root)" : path, message);
}

// Returns a pointer into the caller's document, not a copy, so it must not outlive that document.
const nlohmann::json* DataFieldReader::Member(const nlohmann::json& object, const char* key,
                                              const std::string& path, bool optional) {
    // Reported even for optional fields: optional excuses an absent key, not a parent of the wrong
    // type.
    if (!object.is_object()) {
        Report(path, "expected an object");
        return nullptr;
    }
    auto it = object.find(key);
    if (it == object.end()) {
        if (!optional) Report(Join(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

bool DataFieldReader::Int(const nlohmann::json& object, const char* key, int& out, const std::string& path,
                          bool optional) {
    const nlohmann::json* value = Member(object, key, path, optional);
    if (!value) return false;
    // The unsigned case is compared as unsigned, since a huge value read as signed could wrap to a
    // negative number and pass. 3000000000 exceeds INT_MAX (2147483647) and is refused, and 2.0 is
    // refused because it is stored as a float.
    bool fits = value->is_number_integer() &&
                (value->is_number_unsigned()
                     ? value->get<unsigned long long>() <= INT_MAX
                     : value->get<long long>() >= INT_MIN && value->get<long long>() <= INT_MAX);
    if (!fits) {
        Report(Join(path, key), "expected an integer, found " + value->dump());
        return false;
    }
    out = value->get<int>();
    return true;
}

bool DataFieldReader::String(const nlohmann::json& object, const char* key, std::string& out,
                             const std::string& path, bool optional) {
    const nlohmann::json* value = Member(object, key, path, optional);
    if (!value) return false;
    if (!value->is_string()) {
        Report(Join(path, key), "expected a text, found " + value->dump());
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool DataFieldReader::StringList(const nlohmann::json& object, const char* key, std::vector<std::string>& out,
                                 const std::string& path, bool optional) {
    const nlohmann::json* list = Member(object, key, path, optional);
    if (!list) return false;
    if (!list->is_array()) {
        Report(Join(path, key), "expected a list of texts");
        return false;
    }
    // Cleared only once the value is known to be a list, so earlier failures keep the caller's
    // contents.
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& element = (*list)[i];
        if (element.is_string() && !element.get<std::string>().empty()) {
            out.push_back(element.get<std::string>());
        } else {
            Report(Index(Join(path, key), i), "expected a non-empty text, found " + element.dump());
            // An empty text holds the place of a bad element so that indexes still match the file:
            // "a", 5, "c" becomes "a", "", "c". The call still returns true.
            out.emplace_back();
        }
    }
    return true;
}

// The field is required, so a null result has already been reported. An empty list is valid and
// returns non-null.
const nlohmann::json* DataFieldReader::Array(const nlohmann::json& object, const char* key,
                                             const std::string& path) {
    const nlohmann::json* value = Member(object, key, path, false);
    if (value && !value->is_array()) {
        Report(Join(path, key), "expected a list");
        return nullptr;
    }
    return value;
}

// Same contract as Array, for a nested object.
const nlohmann::json* DataFieldReader::Object(const nlohmann::json& object, const char* key,
                                              const std::string& path) {
    const nlohmann::json* value = Member(object, key, path, false);
    if (value && !value->is_object()) {
        Report(Join(path, key), "expected an object");
        return nullptr;
    }
    return value;
}
