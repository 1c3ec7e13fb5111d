/*
 * Spends one stored use per press and fires `event`, or, with no use left, fires it from the
 * callback of a rewarded video. `useCount` is the working count; a press or AddUses writes it to
 * Prefs under `key`, while SetUseCount changes only the copy in memory.
 */
#include "games/cards_blocks/block_puzzle/IngameButton.h"

#include <algorithm>

#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "services/ads/TalmorAdManager.h"

std::string ToString(TypeButton type) {
    return type == TypeButton::Rotate ? "Rotate" : "NewShape";
}

std::string IngameButton::KeyOf(TypeButton type) {
    return type == TypeButton::NewShape ? GameController::kGenBoosterKey : GameController::kRotateBoosterKey;
}

void IngameButton::Start() {
    key = KeyOf(type);
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener(this, [this] { OnButtonPressed(); });
    UpdateUI();
}

void IngameButton::UpdateUI() {
    const bool none = useCount <= 0;
    if (iconMore) iconMore->SetActive(none);
    if (iconCount) iconCount->SetActive(!none);
    if (txtCount && !none) txtCount->text = std::to_string(useCount);
}

void IngameButton::OnButtonPressed() {
    // Filled in here too, so that a press handled before Start doesn't store under an empty key.
    if (key.empty()) key = KeyOf(type);
    if (useCount > 0) {
        --useCount;
        engine::Prefs::SetInt(key, useCount);
        SendReward();
    } else {
        // The button may be destroyed before the callback comes, so it is held by a Ref and
        // checked. The count stays at 0.
        TalmorAdManager::ShowAdsReward(
            [self = engine::Ref<IngameButton>(this)] {
                if (self) self->SendReward();
            },
            kVideoPlacement, true);
    }
    if (SoundManager::Instantiated())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void IngameButton::SendReward() {
    event.Invoke();
    UpdateUI();
}

void IngameButton::SetUseCount(int count) {
    useCount = count;
    UpdateUI();
}

void IngameButton::AddUses(int count) {
    if (key.empty()) key = KeyOf(type);
    // A negative count is lifted to 0 first: -1 plus 3 gives 3, not 2.
    useCount = std::max(useCount, 0) + count;
    engine::Prefs::SetInt(key, useCount);
    UpdateUI();
}
