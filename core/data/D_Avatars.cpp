/*
 * Loads the avatar catalogue and answers questions about pictures and affordable unlocks. Loading
 * fills the picture list first and then the records, each taking its Id from its position, which
 * is what lets an id index either list. The two lists are read separately and may differ in
 * length, so picture lookups check their own bounds. Ownership is not stored here; it is asked of
 * the player data at the time of the call.
 */
#include "core/data/D_Avatars.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/helpers/EnumNames.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

namespace {
constexpr EnumNameTable<TypeAvatarUnlock, 5> kUnlocks = {{TypeAvatarUnlock::VIDEO, "VIDEO"},
                                                         {TypeAvatarUnlock::GIFT, "GIFT"},
                                                         {TypeAvatarUnlock::BUNDLE, "BUNDLE"},
                                                         {TypeAvatarUnlock::STAR, "STAR"},
                                                         {TypeAvatarUnlock::FREE, "FREE"}};

std::string PictureAt(const std::vector<std::string>& pictures, int id) {
    return id >= 0 && id < static_cast<int>(pictures.size()) ? pictures[id] : std::string{};
}
}  // namespace

// Also used for frames, whose unlock type is an alias of this enum.
std::optional<TypeAvatarUnlock> ParseTypeAvatarUnlock(std::string_view name) {
    return EnumParse(kUnlocks, name);
}

void ReadPrice(engine::JsonReader& record, int& numberOfStar) {
    record.ReadOptional("numberOfStar", numberOfStar);
    // A price of 0 passes, as does the default when the field is absent.
    if (numberOfStar >= 0) return;
    // Reported before the value is replaced, so the message shows the number that was written, for
    // example -5.
    record.Report(fmt::format("field 'numberOfStar' is negative ({}); read as 1", numberOfStar));
    numberOfStar = 1;
}

std::string D_Avatars::GetIcon(int id) const {
    return PictureAt(arrAvatars, id);
}

bool D_Avatars::IsCanUnlockAvatar(int numberOfStars) const {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return false;
    // One match is enough. With 3 stars and unowned STAR avatars priced 5 and 3, the first fails
    // and the second gives true.
    for (const DataAvatar& avatar : arrDataAvatars)
        if (avatar.typeUnlock == TypeAvatarUnlock::STAR && !data->IsAvatarUnlocked(avatar.Id) &&
            numberOfStars >= avatar.numberOfStar)
            return true;
    return false;
}

void D_Avatars::AutoAdd() {
    if (arrAvatars.empty()) return;
    // Records below this index are left as they are. With 3 records and 5 pictures, 3 and 4 are
    // filled in; with 3 records and 2 pictures, the resize drops the last record and the loop does
    // nothing.
    const size_t kept = std::min(arrDataAvatars.size(), arrAvatars.size());
    arrDataAvatars.resize(arrAvatars.size());
    for (size_t i = kept; i < arrDataAvatars.size(); ++i) {
        arrDataAvatars[i] = {};
        arrDataAvatars[i].Id = static_cast<int>(i);
        arrDataAvatars[i].typeUnlock = TypeAvatarUnlock::STAR;
        arrDataAvatars[i].numberOfStar = 1;
    }
}

std::shared_ptr<D_Avatars> LoadDAvatars() {
    auto avatars = std::make_shared<D_Avatars>();
    auto json = engine::LoadJson("lobby/D_Avatars.json");
    if (!json) return avatars;
    engine::JsonReader reader(*json, "D_Avatars.json");
    avatars->arrAvatars = reader.Texts("arrAvatars");
    const nlohmann::json* records = reader.Array("arrDataAvatars");
    if (!records) return avatars;
    for (size_t i = 0; i < records->size(); ++i) {
        engine::JsonReader record = reader.Nested((*records)[i], fmt::format("arrDataAvatars[{}]", i));
        DataAvatar avatar;
        // The id is the position: a record that says otherwise is a typing slip, reported and corrected.
        avatar.Id = static_cast<int>(i);
        // Starts at the position so that a record without an Id passes the check below. An Id of 7
        // at position 2 is reported, and the avatar keeps 2.
        int writtenId = avatar.Id;
        record.ReadOptional("Id", writtenId);
        if (writtenId != avatar.Id)
            record.Report(fmt::format("field 'Id' must be its position {}", avatar.Id));
        record.ReadOptional("backgroundSprite", avatar.backgroundSprite);
        // With no value from the reader, the unlock kind stays at its STAR default.
        if (auto unlock = record.Enum<TypeAvatarUnlock>("typeUnlock", ParseTypeAvatarUnlock))
            avatar.typeUnlock = *unlock;
        ReadPrice(record, avatar.numberOfStar);
        record.ReadOptional("unlockConditionText", avatar.unlockConditionText);
        // Runs on every pass, whatever was reported above; leaving a record out would shift later
        // ones away from their Ids.
        avatars->arrDataAvatars.push_back(std::move(avatar));
    }
    return avatars;
}
