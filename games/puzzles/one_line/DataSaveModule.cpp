/*
 * Turns the four progress lists into JSON text and back. Both directions walk the pack numbers,
 * taking the key from kFields and the list from Pack, so a written record reads back into the same
 * lists. Reading is all or nothing: the first missing list or refused number logs an error and
 * gives nullopt, not a half-filled record.
 */
#include "games/puzzles/one_line/DataSaveModule.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace {
// Indexed by the PackType value, so the order must follow the enum; a swap would load one pack's
// progress into another.
constexpr std::array<const char*, kPackCount> kFields{"beginner", "medium", "expert", "master"};
}

std::vector<int>& DataSaveModule::Pack(PackType pack) {
    switch (pack) {
        case PackType::Medium:
            return medium;
        case PackType::Expert:
            return expert;
        case PackType::Master:
            return master;
        case PackType::Beginner:
            break;
    }
    // Also the answer for a value outside the enum, so a reference is always returned.
    return beginner;
}

const std::vector<int>& DataSaveModule::Pack(PackType pack) const {
    // The other overload only picks a member and writes nothing; the result goes out const again.
    return const_cast<DataSaveModule*>(this)->Pack(pack);
}

namespace one_line_save {

std::string ToJson(const DataSaveModule& record) {
    // The ordered type keeps insertion order; the plain one would sort the keys and put "medium"
    // last.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (int pack = 0; pack < kPackCount; ++pack)
        json[kFields[pack]] = record.Pack(static_cast<PackType>(pack));
    return engine::DumpJson(json);
}

std::optional<DataSaveModule> FromJson(const std::string& text, const std::string& source) {
    std::optional<nlohmann::json> json = engine::ParseJson(text, source);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        engine::Log::Error("{}: the progress record is not an object of four lists", source);
        return std::nullopt;
    }
    DataSaveModule record;
    for (int pack = 0; pack < kPackCount; ++pack) {
        const auto list = json->find(kFields[pack]);
        if (list == json->end() || !list->is_array()) {
            engine::Log::Error("{}: the progress record has no list \"{}\"", source, kFields[pack]);
            return std::nullopt;
        }
        for (const nlohmann::json& number : *list) {
            // Reading the number at both widths catches one that does not fit an int: 3000000000
            // comes back different as an int and is refused. 1.0 is refused too, as it parses as a
            // float.
            if (!number.is_number_integer() || number.get<int64_t>() != number.get<int>()) {
                engine::Log::Error("{}: \"{}\" holds {}, not a whole number", source, kFields[pack],
                                   number.dump());
                return std::nullopt;
            }
            record.Pack(static_cast<PackType>(pack)).push_back(number.get<int>());
        }
    }
    return record;
}

}  // namespace one_line_save
