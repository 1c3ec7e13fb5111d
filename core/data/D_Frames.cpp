/*
 * Loads the frame catalogue and serves its four picture lists by frame id, along with the check
 * for an affordable frame. Records get their Id from their position, as avatars do, and share the
 * avatars' unlock names and price rule. Each picture list has its own length, so an id may have a
 * picture in one list and none in another.
 */
#include "core/data/D_Frames.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/player_data/PlayerDataManager.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

namespace {
// Tests both ends because ids are signed: -1 gives an empty text instead of an out-of-range read.
std::string PictureAt(const std::vector<std::string>& pictures, int id) {
    return id >= 0 && id < static_cast<int>(pictures.size()) ? pictures[id] : std::string{};
}
}  // namespace

std::string D_Frames::GetFrame(int id) const {
    return PictureAt(arrFrames, id);
}
std::string D_Frames::GetIcon(int id) const {
    return PictureAt(arrIconFrames, id);
}
std::string D_Frames::GetIconFrameLock(int id) const {
    return PictureAt(arrFramesLock, id);
}
std::string D_Frames::GetMask(int id) const {
    return PictureAt(arrFramesMask, id);
}

// Looks at frames only. Frames unlocked by other means are ignored, and a price equal to
// numberOfStars counts as affordable.
bool D_Frames::IsCanUnlockAvatar(int numberOfStars) const {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return false;
    for (const DataFrame& frame : arrDataFrames)
        if (frame.typeUnlock == TypeFrameUnlock::STAR && !data->IsFramesUnlocked(frame.Id) &&
            numberOfStars >= frame.numberOfStar)
            return true;
    return false;
}

void D_Frames::AutoAdd() {
    if (arrFrames.empty()) return;
    // The smaller size marks where new records begin: 2 records and 4 pictures give 2, so
    // positions 2 and 3 are filled. Surplus records are cut off by the resize.
    const size_t kept = std::min(arrDataFrames.size(), arrFrames.size());
    arrDataFrames.resize(arrFrames.size());
    for (size_t i = kept; i < arrDataFrames.size(); ++i) {
        arrDataFrames[i] = {};
        arrDataFrames[i].Id = static_cast<int>(i);
        arrDataFrames[i].typeUnlock = TypeAvatarUnlock::STAR;
        arrDataFrames[i].numberOfStar = 1;
    }
}

std::shared_ptr<D_Frames> LoadDFrames() {
    auto frames = std::make_shared<D_Frames>();
    auto json = engine::LoadJson("lobby/D_Frames.json");
    if (!json) return frames;
    engine::JsonReader reader(*json, "D_Frames.json");
    frames->arrFrames = reader.Texts("arrFrames");
    // These lists are read only when present; an absent one stays empty and its getter then
    // returns an empty text. Each pair holds a pointer to the member, so the assignment below
    // writes into the catalogue itself.
    for (auto [field, list] : {std::pair{"arrIconFrames", &frames->arrIconFrames},
                               std::pair{"arrFramesLock", &frames->arrFramesLock},
                               std::pair{"arrFramesMask", &frames->arrFramesMask}})
        if (reader.Has(field)) *list = reader.Texts(field);
    const nlohmann::json* records = reader.Array("arrDataFrames");
    if (!records) return frames;
    for (size_t i = 0; i < records->size(); ++i) {
        engine::JsonReader record = reader.Nested((*records)[i], fmt::format("arrDataFrames[{}]", i));
        DataFrame frame;
        frame.Id = static_cast<int>(i);
        // Preset to the position so that an absent Id is not taken for a mismatch.
        int writtenId = frame.Id;
        record.ReadOptional("Id", writtenId);
        if (writtenId != frame.Id) record.Report(fmt::format("field 'Id' must be its position {}", frame.Id));
        if (auto unlock = record.Enum<TypeFrameUnlock>("typeUnlock", ParseTypeAvatarUnlock))
            frame.typeUnlock = *unlock;
        ReadPrice(record, frame.numberOfStar);
        record.ReadOptional("unlockConditionText", frame.unlockConditionText);
        // Added even after a reported field, keeping each index equal to its Id.
        frames->arrDataFrames.push_back(std::move(frame));
    }
    return frames;
}
