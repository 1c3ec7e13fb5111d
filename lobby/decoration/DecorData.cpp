/*
 * Turns the decoration json into chapter records and checks them against each other and against
 * the reward tables. The list file names the chapter files and their templates; each chapter is
 * parsed in turn until one fails. Within a chapter the objects are read first, because the unlock
 * groups are checked against them. Problems gather in the reader while parsing goes on, so one run
 * can report several, and the reader's state decides at the end whether the chapter is usable.
 */
#include "lobby/decoration/DecorData.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "engine/data/DataAssets.h"

using LobbyDecoration::TypeReward;

// The ids come out in ascending order, as the map is sorted by key.
std::vector<int> D_ChapterInfo::GetObjectIndexes() const {
    std::vector<int> ids;
    ids.reserve(dictInfoChapter.size());
    for (const auto& [id, info] : dictInfoChapter) ids.push_back(id);
    return ids;
}

// The pointer leads into the map, so it holds only as long as the chapter lives and keeps that
// entry.
const InfoObject* D_ChapterInfo::TryGetInfo(int id) const {
    auto found = dictInfoChapter.find(id);
    return found == dictInfoChapter.end() ? nullptr : &found->second;
}

namespace {

constexpr int kMaxGroupSize = 3;  // the build panel has three cells

// Accepts one to six digits and nothing else, so "-1" and "2a" are refused. The length limit keeps
// the number at 999999 or below, where stoi cannot overflow or throw.
bool ParseId(const std::string& key, int& id) {
    if (key.empty() || key.size() > 6 || !std::all_of(key.begin(), key.end(), ::isdigit)) return false;
    id = std::stoi(key);
    return true;
}

void ReadObjects(engine::JsonReader& reader, D_ChapterInfo& chapter) {
    const nlohmann::json* objects = reader.Object("dictInfoChapter");
    if (!objects) return;
    for (const auto& [key, value] : objects->items()) {
        int id = 0;
        if (!ParseId(key, id)) {
            reader.Report(
                fmt::format("field 'dictInfoChapter' has the key \"{}\", which is not an object id", key));
            continue;
        }
        engine::JsonReader record = reader.Nested(value, "dictInfoChapter." + key);
        InfoObject info;
        info.numberToUnlock = record.Int("numberToUnlock", 0);
        if (info.numberToUnlock < 0) record.Report("field 'numberToUnlock' must not be negative");
        record.ReadOptional("iconObject", info.iconObject);
        record.ReadOptional("objectDescription", info.objectDescription);
        record.ReadOptional("name", info.name);
        chapter.dictInfoChapter[id] = std::move(info);
    }
    if (chapter.dictInfoChapter.empty()) reader.Report("field 'dictInfoChapter' needs at least one object");
    // The keys are distinct and not negative, so N of them that all stay below N must be exactly 0
    // to N-1. With the keys 0, 1 and 3 the count is 3, and id 3 is reported.
    const int count = chapter.GetNumberOfObjects();
    for (const auto& [id, info] : chapter.dictInfoChapter)
        if (id >= count)
            reader.Report(fmt::format("field 'dictInfoChapter': the ids must run from 0 to {}", count - 1));
}

// Needs dictInfoChapter to be filled already, since an id counts as valid only if the chapter has
// a record for it.
void ReadUnlockOrder(engine::JsonReader& reader, D_ChapterInfo& chapter) {
    const nlohmann::json* groups = reader.Array("unlockOrder");
    if (!groups) return;
    std::set<int> seen;
    for (size_t g = 0; g < groups->size(); ++g) {
        const nlohmann::json& group = (*groups)[g];
        const std::string field = fmt::format("unlockOrder[{}]", g);
        if (!group.is_array() || group.empty() || group.size() > kMaxGroupSize) {
            reader.Report(
                fmt::format("field '{}' must be a group of 1 to {} object ids", field, kMaxGroupSize));
            continue;
        }
        std::vector<int> ids;
        for (const nlohmann::json& id : group) {
            // The type is tested first, because get<int> throws on a text. A bad id is skipped and
            // the rest of its group is still checked.
            if (!id.is_number_integer() || !chapter.TryGetInfo(id.get<int>())) {
                reader.Report(fmt::format("field '{}' holds {}, which is not an object id", field,
                                          engine::JsonExcerpt(id)));
                continue;
            }
            // The set spans all groups, so a repeat is found both inside one group and across two.
            if (!seen.insert(id.get<int>()).second)
                reader.Report(
                    fmt::format("field '{}': object {} is already in a group", field, id.get<int>()));
            ids.push_back(id.get<int>());
        }
        chapter.unlockOrder.push_back(std::move(ids));
    }
    // An object outside every group would never be offered, as the manager picks what to show from
    // the groups alone.
    for (int id : chapter.GetObjectIndexes())
        if (!seen.count(id))
            reader.Report(fmt::format("field 'unlockOrder' leaves object {} out of every group", id));
}

void ReadRewards(engine::JsonReader& reader, const RewardTables& tables, D_ChapterInfo& chapter) {
    // Rewards are optional: a chapter without the field simply has none.
    if (!reader.Has("arrRewards")) return;
    const nlohmann::json* rewards = reader.Array("arrRewards");
    if (!rewards) return;
    for (size_t i = 0; i < rewards->size(); ++i) {
        engine::JsonReader record = reader.Nested((*rewards)[i], fmt::format("arrRewards[{}]", i));
        InfoChapterReward reward;
        if (auto type = record.Enum<TypeReward>("typeReward", LobbyDecoration::ParseTypeReward))
            reward.typeReward = *type;
        reward.id = record.Int("id", 0);
        record.ReadOptional("amount", reward.amount);
        // A limit of -1 means that the reward type has no table here, and its id goes unchecked.
        // With 12 avatars the ids 0 to 11 pass and 12 is reported; with an empty table no id
        // passes.
        const int limit = reward.typeReward == TypeReward::AVATAR  ? tables.avatars
                          : reward.typeReward == TypeReward::FRAME ? tables.frames
                                                                   : -1;
        if (limit >= 0 && (reward.id < 0 || reward.id >= limit))
            record.Report(fmt::format("field 'id' {} is outside the {} table (0 to {})", reward.id,
                                      reward.typeReward == TypeReward::AVATAR ? "avatar" : "frame",
                                      limit - 1));
        chapter.arrRewards.push_back(reward);
    }
}

}  // namespace

std::shared_ptr<D_ChapterInfo> ParseChapterInfo(engine::JsonReader& reader, int position,
                                                const RewardTables& tables) {
    auto chapter = std::make_shared<D_ChapterInfo>();
    chapter->chapterIndex = reader.Int("chapterIndex", -1);
    if (reader.Has("chapterIndex") && chapter->chapterIndex != position)
        reader.Report(fmt::format("field 'chapterIndex' must be its position {}", position));
    chapter->chapterName = reader.String("chapterName", "");
    reader.ReadOptional("audioBgm", chapter->audioBgm);
    reader.ReadOptional("iconChapter", chapter->iconChapter);
    ReadObjects(reader, *chapter);
    ReadUnlockOrder(reader, *chapter);
    ReadRewards(reader, tables, *chapter);
    // One test at the end covers the problems of all three readers above, so a partly read chapter
    // is not handed out.
    return reader.Ok() ? chapter : nullptr;
}

std::shared_ptr<D_DecorGeneral> ParseDDecorGeneral(
    engine::JsonReader& list, const RewardTables& tables,
    const std::function<std::optional<nlohmann::json>(const std::string& file)>& readChapter) {
    auto general = std::make_shared<D_DecorGeneral>();
    const std::vector<std::string> files = list.Texts("arrChapterInfos");
    const std::vector<std::string> templates = list.Texts("chapterTemplates");
    for (size_t i = 0; i < files.size(); ++i) {
        const int position = static_cast<int>(i);
        // The template is checked before the chapter file is read, since a chapter without a room
        // could not be shown.
        if (i >= templates.size() || templates[i].empty()) {
            list.Report(fmt::format(
                "field 'chapterTemplates' has no template for chapter {}; the list ends there", i));
            break;
        }
        const std::string file = "lobby/decor/" + files[i] + ".json";
        // An empty file name counts as an unreadable file and never reaches the callback.
        std::optional<nlohmann::json> json = files[i].empty() ? std::nullopt : readChapter(file);
        std::shared_ptr<D_ChapterInfo> chapter;
        if (json) {
            engine::JsonReader reader(*json, file);
            chapter = ParseChapterInfo(reader, position, tables);
        }
        if (!chapter) {
            list.Report(fmt::format(
                "field 'arrChapterInfos[{}]': chapter {} cannot be played; the list ends there", i, i));
            // Ends the list instead of skipping the entry, because a chapter's index must equal
            // its position. If the second of three chapters fails, only the first is kept.
            break;
        }
        // Both lists grow together, so an index valid for one is valid for the other.
        general->arrChapterInfos.push_back(std::move(chapter));
        general->chapterTemplates.push_back(templates[i]);
    }
    if (templates.size() > files.size())
        list.Report("field 'chapterTemplates' has more templates than there are chapters");
    return general;
}

std::shared_ptr<D_DecorGeneral> LoadDDecorGeneral(const RewardTables& tables) {
    auto json = engine::LoadJson("lobby/D_DecorGeneral.json");
    // A missing list file gives an empty list, not null, so the caller may use the result without
    // a test. DecorManager then finds no chapters and stays out of the tab bar.
    if (!json) return std::make_shared<D_DecorGeneral>();
    engine::JsonReader list(*json, "D_DecorGeneral.json");
    return ParseDDecorGeneral(list, tables, [](const std::string& file) { return engine::LoadJson(file); });
}

RewardTables LoadRewardTables() {
    return RewardTables{static_cast<int>(LoadDAvatars()->arrDataAvatars.size()),
                        static_cast<int>(LoadDFrames()->arrDataFrames.size())};
}
