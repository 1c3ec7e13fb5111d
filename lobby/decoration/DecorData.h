#pragma once
// The decoration mode's authored data: the chapters in order with their room templates, and per
// chapter its objects (prices, texts, item ids), the groups they are offered in and its rewards.
// Authored in data/lobby/D_DecorGeneral.json and one data/lobby/decor/<chapter>.json per chapter.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonReader.h"
#include "lobby/decoration/TypeReward.h"

struct InfoObject {
    std::string iconObject;
    int numberToUnlock = 0;  // stars
    std::string objectDescription;
    std::string name;  // item id of the "unlock_item" event
};

struct InfoChapterReward {
    LobbyDecoration::TypeReward typeReward = LobbyDecoration::TypeReward::AVATAR;
    int id = 0;  // avatar or frame id
    int amount = 0;
};

class D_ChapterInfo {
public:
    int chapterIndex = 0;  // equals its position in the chapter list
    std::string chapterName;
    std::string audioBgm;  // clip id
    std::string iconChapter;
    std::vector<InfoChapterReward> arrRewards;
    std::map<int, InfoObject> dictInfoChapter;  // ids 0 to N-1
    std::vector<std::vector<int>> unlockOrder;  // groups offered in order, one to three ids each

    const std::vector<std::vector<int>>& GetUnlockOrder() const { return unlockOrder; }
    int GetNumberOfObjects() const { return static_cast<int>(dictInfoChapter.size()); }
    int GetChapterIndex() const { return chapterIndex; }
    void SetChapterIndex(int index) { chapterIndex = index; }
    std::vector<int> GetObjectIndexes() const;
    // The object's record when the id is in the map, else none.
    const InfoObject* TryGetInfo(int id) const;
};

class D_DecorGeneral {
public:
    std::vector<std::shared_ptr<D_ChapterInfo>> arrChapterInfos;
    std::vector<std::string> chapterTemplates;  // template names, one per chapter, same order

    const std::vector<std::shared_ptr<D_ChapterInfo>>& GetChapterInfos() const { return arrChapterInfos; }
    const std::vector<std::string>& GetChapterTemplates() const { return chapterTemplates; }
};

// The table sizes a reward id must fall inside.
struct RewardTables {
    int avatars = 0;
    int frames = 0;
};

// One chapter's record from its json, checked against `position` and the reward tables; none (each
// problem reported with the file and the field) when it cannot be played.
std::shared_ptr<D_ChapterInfo> ParseChapterInfo(engine::JsonReader& reader, int position,
                                                const RewardTables& tables);
// The list file and the chapter files it names. The list stops before the first chapter that cannot be
// played: the ones after it could never be reached.
std::shared_ptr<D_DecorGeneral> LoadDDecorGeneral(const RewardTables& tables);
// The same from a list already read, with a reader for each chapter file (tests give their own).
std::shared_ptr<D_DecorGeneral> ParseDDecorGeneral(
    engine::JsonReader& list, const RewardTables& tables,
    const std::function<std::optional<nlohmann::json>(const std::string& file)>& readChapter);
// The avatar and frame tables as the profile authors them.
RewardTables LoadRewardTables();
