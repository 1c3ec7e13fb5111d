/*
 * Sets up one step of the free-reward track from its authored data. Init compares the player's
 * watched video spins with the step's requirement, unlocks the skin when it is reached, and then
 * draws the claimed or locked look.
 */
#include "core/data/ItemFreeReward.h"

#include "core/player_data/PlayerDataManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

void ItemFreeReward::Init(const RewardEndGame& data) {
    if (txtNumberSpin) txtNumberSpin->text = std::to_string(data.NumberWin);
    PlayerDataManager* store = PlayerDataManager::Instance.get();
    if (!store) {
        engine::Log::Error("ItemFreeReward: no player data store");
        return;
    }
    claimed_ = store->GetUnlockSkin(data.Type, data.Id);
    // Checking claimed_ first avoids unlocking an owned skin again. Reaching the count exactly is
    // enough.
    if (!claimed_ && store->GetNumberWatchVideoSpin() >= data.NumberWin) {
        store->SetUnlockSkin(data.Type, data.Id);
        claimed_ = true;
    }
    if (listSprBg.size() < 2)
        engine::Log::Error("ItemFreeReward: listSprBg needs a claimed and a locked background");
    else if (imgBg)
        imgBg->sprite = listSprBg[claimed_ ? 0 : 1];
    if (icon) {
        icon->gameObject()->SetActive(!claimed_);
        icon->sprite =
            store->DataTextureSkin ? store->DataTextureSkin->GetIcon(data.Type, data.Id) : std::string();
        icon->SetNativeSize();
    }
    // The step sits in proportion to its spin count: with a width of 755, a reward at 4 spins
    // lands at x = 755 * 4 / 10 = 302.
    if (engine::RectTransform* rect = engine::ui::GetRectTransform(gameObject()))
        rect->SetAnchoredPosition({WidthBar * static_cast<float>(data.NumberWin) / kTrackSpins, 10});
}
