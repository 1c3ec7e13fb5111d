#pragma once
// The avatar catalogue: every avatar the player can own, how it is obtained, and its pictures. The
// record at position i has Id i, so an id indexes both lists. Authored in data/lobby/D_Avatars.json.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Shared by avatars and frames (their unlock kinds have the same members).
enum class TypeAvatarUnlock : int { VIDEO = 0, GIFT = 1, BUNDLE = 2, STAR = 3, FREE = 4 };
using TypeFrameUnlock = TypeAvatarUnlock;

std::optional<TypeAvatarUnlock> ParseTypeAvatarUnlock(std::string_view name);

namespace engine {
class JsonReader;
}
// A record's "numberOfStar": absent keeps the default; a negative price would pay the player for the
// item, so it is reported and read as 1.
void ReadPrice(engine::JsonReader& record, int& numberOfStar);

struct DataAvatar {
    int Id = 0;
    std::string backgroundSprite;  // picture behind the avatar
    TypeAvatarUnlock typeUnlock = TypeAvatarUnlock::STAR;
    int numberOfStar = 1;  // the star price
    std::string unlockConditionText;
};

class D_Avatars {
public:
    std::vector<DataAvatar> arrDataAvatars;
    std::vector<std::string> arrAvatars;  // avatar pictures by id

    bool IsValidId(int id) const { return id >= 0 && id < static_cast<int>(arrDataAvatars.size()); }
    // The record of an id, or null outside the table.
    const DataAvatar* Find(int id) const { return IsValidId(id) ? &arrDataAvatars[id] : nullptr; }
    // The avatar's picture; empty for an id without one.
    std::string GetIcon(int id) const;
    // Some STAR avatar is not owned yet and `numberOfStars` pays for it (false without player data).
    bool IsCanUnlockAvatar(int numberOfStars) const;
    // Authoring only, never run by the game: one record per picture, the existing ones in their places,
    // each new one a STAR avatar at 1 star with Id = its position. Nothing happens without pictures.
    void AutoAdd();
};

// Reads data/lobby/D_Avatars.json; a negative price is reported and read as 1. A bad record is reported
// and skipped (the ids of the others stay
// their positions), a missing file gives an empty catalogue.
std::shared_ptr<D_Avatars> LoadDAvatars();
