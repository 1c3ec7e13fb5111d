#pragma once
// What a tap on an avatar or a frame of the chooser does, by the item's kind and ownership; the two
// cells differ only in the flags they read and write.
#include <functional>
#include <string>

#include "core/data/D_Avatars.h"
#include "engine/core/Object.h"

namespace ProfileUnlock {

inline constexpr const char* kVideoPlacement = "_video_reward_unlock_avatar";
inline constexpr const char* kSpendPosition = "unlock_avater";  // as the analytics reports spell it
inline constexpr const char* kNotEnoughStars = "NOT ENOUGH STAMPS!!!";
inline constexpr const char* kUpcomingPatch = "CAN BE UNLOCKED IN UPCOMING PATCH!";

// The short notice of the lobby.
void Notice(const std::string& text);
// The top bar draws the equipped avatar and frame again.
void RefreshTopBarAvatar();

struct Offer {
    TypeAvatarUnlock typeUnlock = TypeAvatarUnlock::STAR;
    int numberOfStar = 1;
    std::string unlockConditionText;
    bool isOwned = false;
    bool isEquipped = false;
    std::function<void()> equip;          // an owned item becomes the equipped one
    std::function<void()> onRewardVideo;  // owned and equipped
    std::function<void()> afterVideo;     // the views redraw once a video's reward came
};

// False when the tap ends without the cell's chosen event (too few stars).
bool Tap(const Offer& offer);

// A cell's tap: its record's offer, its reward (OnRewardVideo), and its OnItemChosen after the tap and
// again, with the top bar, once a video paid (the cell may be hidden by then, never gone).
template <class Cell>
void TapCell(Cell* cell, bool isOwned, bool isEquipped, std::function<void()> equip) {
    engine::Ref<Cell> self(cell);
    Offer offer;
    offer.typeUnlock = cell->dataItem.typeUnlock;
    offer.numberOfStar = cell->dataItem.numberOfStar;
    offer.unlockConditionText = cell->dataItem.unlockConditionText;
    offer.isOwned = isOwned;
    offer.isEquipped = isEquipped;
    offer.equip = std::move(equip);
    offer.onRewardVideo = [self] {
        if (self) self->OnRewardVideo();
    };
    offer.afterVideo = [self] {
        if (self) self->OnItemChosen.Invoke();
        RefreshTopBarAvatar();
    };
    if (Tap(offer)) cell->OnItemChosen.Invoke();
}

}  // namespace ProfileUnlock
