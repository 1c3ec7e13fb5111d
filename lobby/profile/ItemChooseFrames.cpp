/*
 * Draws one profile frame and handles its tap. The first Initialize wires the button and saves the
 * authored lock before Draw can replace it. Draw then picks the chosen mark, a lock or no mark
 * from ownership and unlock kind. A tap goes to Choose directly, or through the video prompt for
 * an unowned video frame.
 */
#include "lobby/profile/ItemChooseFrames.h"

#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "lobby/profile/ProfileUnlock.h"
#include "lobby/profile/ProfileVideoPrompt.h"
#include "ui/UiBuild.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void ItemChooseFrames::Initialize(const DataFrame& data) {
    dataItem = data;
    if (!isStarted) {
        isStarted = true;
        UiBuild::OnClick(btnChoose, this, &ItemChooseFrames::OnClickBtnChoose);
        playerDataManager = PlayerDataManager::Instance.get();
        // Must happen before the first Draw: ShowLock overwrites both sprite and size, and a cell
        // reused from a gift frame for a star frame needs the originals back.
        if (iconLockHolder) {
            authoredLockSprite_ = iconLockHolder->sprite;
            if (auto* rect = iconLockHolder->rectTransform()) authoredLockSize_ = rect->sizeDelta();
        }
    }
    Draw();
}

void ItemChooseFrames::ShowLock(const std::string& sprite, bool isNativeSize) {
    if (!iconLockHolder) return;
    iconLockHolder->gameObject()->SetActive(true);
    iconLockHolder->sprite = sprite;
    // A sprite whose reported width is 0 has no usable native size, so the lock takes its authored
    // size instead. That branch also undoes the native size left by an earlier gift frame.
    if (isNativeSize && engine::UISystem::SpriteSize(sprite).x > 0)
        iconLockHolder->SetNativeSize();
    else if (auto* rect = iconLockHolder->rectTransform())
        rect->SetSizeDelta(authoredLockSize_);
}

void ItemChooseFrames::Draw() {
    if (icon) icon->sprite = dataFrames ? dataFrames->GetIcon(dataItem.Id) : std::string{};
    // Hidden first because several paths below show no lock: an owned frame, and the video, bundle
    // and free kinds.
    if (iconLockHolder) iconLockHolder->gameObject()->SetActive(false);
    if (!playerDataManager) return;
    if (playerDataManager->IsFramesUnlocked(dataItem.Id)) {
        SetActive(chosenHolder, playerDataManager->GetEquippedFrames() == dataItem.Id);
        return;
    }
    SetActive(chosenHolder, false);
    switch (dataItem.typeUnlock) {
        case TypeFrameUnlock::VIDEO:
        case TypeFrameUnlock::BUNDLE:
            break;
        case TypeFrameUnlock::GIFT:
            ShowLock(dataFrames ? dataFrames->GetIconFrameLock(dataItem.Id) : std::string{}, true);
            break;
        case TypeFrameUnlock::FREE:
            // Free frames are the player's from the first time the chooser shows them.
            playerDataManager->SetFramesUnlocked(dataItem.Id);
            // The chosen mark was switched off above, so the new frame appears without any mark
            // until it is equipped and drawn again.
            break;
        case TypeFrameUnlock::STAR:
            ShowLock(authoredLockSprite_, false);
            break;
    }
}

void ItemChooseFrames::OnClickBtnChoose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (!playerDataManager) return;
    // The cell shows no video mark: the player is asked before an ad starts, and only a yes starts it.
    if (dataItem.typeUnlock == TypeFrameUnlock::VIDEO && !playerDataManager->IsFramesUnlocked(dataItem.Id) &&
        videoPrompt) {
        // The answer may come after the cell is destroyed, so the callback tests the Ref before it
        // calls Choose.
        engine::Ref<ItemChooseFrames> self(this);
        videoPrompt->Ask([self] {
            if (self) self->Choose();
        });
        return;
    }
    Choose();
}

// Ownership and the equipped frame are read here, not at the tap, so an answer given later to the
// prompt works with the current state.
void ItemChooseFrames::Choose() {
    if (!playerDataManager) return;
    const int id = dataItem.Id;
    ProfileUnlock::TapCell(this, playerDataManager->IsFramesUnlocked(id),
                           playerDataManager->GetEquippedFrames() == id, [id] {
                               if (PlayerDataManager* data = PlayerDataManager::Instance.get())
                                   data->SetEquippedFrames(id);
                           });
}

// Works on the record the cell holds when the reward arrives, and unlocks the frame before
// equipping it.
void ItemChooseFrames::OnRewardVideo() {
    if (!playerDataManager) return;
    playerDataManager->SetFramesUnlocked(dataItem.Id);
    playerDataManager->SetEquippedFrames(dataItem.Id);
}
