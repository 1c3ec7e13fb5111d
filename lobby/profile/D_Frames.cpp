/*
 * Loads the profile frames from JSON and looks up their pictures and star offers. Four parallel
 * lists hold the frame, its icon, its locked icon and its mask, all indexed by the frame's id.
 * LoadDFrames takes that id from the record's position, so the order in the file ties records and
 * pictures together.
 */
#include "lobby/profile/D_Frames.h"

#include <nlohmann/json.hpp>

#include "core/data/DataFieldReader.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/data/DataAssets.h"

namespace {
// The lists may differ in length, so each lookup is checked against its own list: id 4 in a list
// of four gives an empty string.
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

// Looks for one unowned star frame whose price is at most the balance, and stops there. Frames of
// other kinds do not count, whatever their numberOfStar.
bool D_Frames::IsCanUnlockAvatar(int numberOfStars) const {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return false;
    for (const DataFrame& frame : arrDataFrames)
        if (frame.typeUnlock == TypeFrameUnlock::STAR && !data->IsFramesUnlocked(frame.Id) &&
            numberOfStars >= frame.numberOfStar)
            return true;
    return false;
}

std::shared_ptr<D_Frames> LoadDFrames() {
    auto frames = std::make_shared<D_Frames>();
    auto json = engine::LoadJson("lobby/D_Frames.json");
    // Callers get an empty object here, not a null pointer, so lookups still work and return empty
    // strings.
    if (!json) return frames;
    DataFieldReader reader("D_Frames.json");
    reader.StringList(*json, "arrFrames", frames->arrFrames, "");
    reader.StringList(*json, "arrIconFrames", frames->arrIconFrames, "", true);
    reader.StringList(*json, "arrFramesLock", frames->arrFramesLock, "", true);
    reader.StringList(*json, "arrFramesMask", frames->arrFramesMask, "", true);
    const nlohmann::json* records = reader.Array(*json, "arrDataFrames", "");
    if (!records) return frames;
    for (size_t i = 0; i < records->size(); ++i) {
        const std::string path = DataFieldReader::Index("arrDataFrames", i);
        const nlohmann::json& record = (*records)[i];
        DataFrame frame;
        // Inserting a record in the middle shifts the id of every later frame, and with it the
        // pictures and saved unlocks they refer to.
        frame.Id = static_cast<int>(i);
        int writtenId = frame.Id;
        if (reader.Int(record, "Id", writtenId, path, true) && writtenId != frame.Id)
            reader.Report(DataFieldReader::Join(path, "Id"),
                          "must be its position " + std::to_string(frame.Id));
        // Frames go through the avatars' parser, so both files accept the same unlock names.
        reader.Enum<TypeFrameUnlock>(record, "typeUnlock", frame.typeUnlock, path, ParseTypeAvatarUnlock);
        reader.Int(record, "numberOfStar", frame.numberOfStar, path, true);
        reader.String(record, "unlockConditionText", frame.unlockConditionText, path, true);
        frames->arrDataFrames.push_back(std::move(frame));
    }
    return frames;
}
