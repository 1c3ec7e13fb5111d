/*
 * Loads the avatar catalogue from JSON and answers which picture belongs to an id and whether a
 * star balance can buy something new. LoadDAvatars fills a list of pictures and a list of records,
 * and a record's id is its position, so one number serves both. The star check combines these
 * records with the player's saved unlocks.
 */
#include "lobby/profile/D_Avatars.h"

#include <nlohmann/json.hpp>

#include "core/data/DataFieldReader.h"
#include "core/helpers/EnumNames.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/data/DataAssets.h"

namespace {
constexpr EnumNameTable<TypeAvatarUnlock, 5> kUnlocks = {{TypeAvatarUnlock::VIDEO, "VIDEO"},
                                                         {TypeAvatarUnlock::GIFT, "GIFT"},
                                                         {TypeAvatarUnlock::BUNDLE, "BUNDLE"},
                                                         {TypeAvatarUnlock::STAR, "STAR"},
                                                         {TypeAvatarUnlock::FREE, "FREE"}};

// With three pictures, ids 0 to 2 give a name, while -1 and 3 give an empty string instead of
// reading outside the list.
std::string PictureAt(const std::vector<std::string>& pictures, int id) {
    return id >= 0 && id < static_cast<int>(pictures.size()) ? pictures[id] : std::string{};
}
}  // namespace

std::optional<TypeAvatarUnlock> ParseTypeAvatarUnlock(std::string_view name) {
    return EnumParse(kUnlocks, name);
}

std::string D_Avatars::GetIcon(int id) const {
    return PictureAt(arrAvatars, id);
}

// True at the first avatar that is sold for stars, not yet owned and within the balance. A price
// equal to the balance counts: 50 stars are enough for an avatar at 50. Without player data the
// answer is false.
bool D_Avatars::IsCanUnlockAvatar(int numberOfStars) const {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return false;
    for (const DataAvatar& avatar : arrDataAvatars)
        if (avatar.typeUnlock == TypeAvatarUnlock::STAR && !data->IsAvatarUnlocked(avatar.Id) &&
            numberOfStars >= avatar.numberOfStar)
            return true;
    return false;
}

std::shared_ptr<D_Avatars> LoadDAvatars() {
    auto avatars = std::make_shared<D_Avatars>();
    auto json = engine::LoadJson("lobby/D_Avatars.json");
    // The result is never null: an unreadable file gives an empty catalogue, and a missing record
    // array one that has only its pictures.
    if (!json) return avatars;
    DataFieldReader reader("D_Avatars.json");
    reader.StringList(*json, "arrAvatars", avatars->arrAvatars, "");
    const nlohmann::json* records = reader.Array(*json, "arrDataAvatars", "");
    if (!records) return avatars;
    for (size_t i = 0; i < records->size(); ++i) {
        const std::string path = DataFieldReader::Index("arrDataAvatars", i);
        const nlohmann::json& record = (*records)[i];
        DataAvatar avatar;
        // The id is the position: a record that says otherwise is a typing slip, reported and corrected.
        avatar.Id = static_cast<int>(i);
        // Read into a separate variable so that the file cannot change the id: a third record that
        // says 5 is reported and keeps 2.
        int writtenId = avatar.Id;
        if (reader.Int(record, "Id", writtenId, path, true) && writtenId != avatar.Id)
            reader.Report(DataFieldReader::Join(path, "Id"),
                          "must be its position " + std::to_string(avatar.Id));
        reader.String(record, "backgroundSprite", avatar.backgroundSprite, path, true);
        reader.Enum<TypeAvatarUnlock>(record, "typeUnlock", avatar.typeUnlock, path, ParseTypeAvatarUnlock);
        reader.Int(record, "numberOfStar", avatar.numberOfStar, path, true);
        reader.String(record, "unlockConditionText", avatar.unlockConditionText, path, true);
        avatars->arrDataAvatars.push_back(std::move(avatar));
    }
    return avatars;
}
