/*
 * Turns the reminder JSON into a map from set type to titles and contents, keeping whatever can be
 * read. Faults are collected on JsonReader objects, and the root reader decides whether one
 * closing warning is logged. A non-null result can still lack a set or hold empty lists, so users
 * of it must check both.
 */
#include "services/notifications/DataNotification.h"

#include <nlohmann/json.hpp>

#include "core/helpers/EnumNames.h"
#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace {

constexpr EnumNameTable<TypeNoti, 3> kTypeNames = {
    {TypeNoti::None, "None"}, {TypeNoti::Spin, "Spin"}, {TypeNoti::Open_App, "Open_App"}};

std::vector<std::string> ReadTexts(engine::JsonReader& reader, const std::string& field) {
    std::vector<std::string> texts;
    const nlohmann::json* list = reader.Array(field);
    if (!list) return texts;
    // A bad element is dropped and the later ones move up: ["a", 5, "b"] gives a and b, with index
    // 1 reported.
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].is_string())
            texts.push_back((*list)[i].get<std::string>());
        else
            reader.Report(field + "[" + std::to_string(i) + "] is not a text");
    }
    return texts;
}

}  // namespace

std::shared_ptr<DataNotification> LoadDataNotification(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    if (!json) return nullptr;
    auto data = std::make_shared<DataNotification>();
    engine::JsonReader root(*json, relativePath);
    if (const nlohmann::json* sets = root.Object("DictDataNoti")) {
        for (const auto& [name, value] : sets->items()) {
            const auto type = EnumParse(kTypeNames, name);
            if (!type) {
                root.Report("DictDataNoti: unknown set \"" + name + "\"");
                continue;
            }
            engine::JsonReader set(value, relativePath + ": DictDataNoti." + name);
            DataNoti texts{ReadTexts(set, "ListTitles"), ReadTexts(set, "ListContents")};
            // The set has its own reader, so its problems are passed to the root as one entry; the
            // set is stored all the same.
            if (!set.Ok()) root.Report("DictDataNoti." + name + " has problems");
            data->DictDataNoti[*type] = std::move(texts);
        }
    }
    if (!root.Ok())
        engine::Log::Warn("{}: {} problem(s); the readable texts are kept", relativePath, root.Problems());
    return data;
}
