/*
 * Draws one avatar cell and handles its tap. Initialize stores the record, wires the button once
 * and draws; the cell needs dataAvatars set before that, or its picture stays empty. A tap passes
 * the cell's state to ProfileUnlock::TapCell, and OnRewardVideo records an avatar that was earned.
 */
#include "lobby/profile/ItemChooseAvatar.h"

#include "core/helpers/StringFormat.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "lobby/profile/ProfileUnlock.h"
#include "ui/UiBuild.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void ItemChooseAvatar::Initialize(const DataAvatar& data) {
    dataItem = data;
    // A cell can be given new data many times; the guard keeps the button from collecting a second
    // listener.
    if (!isStarted) {
        isStarted = true;
        UiBuild::OnClick(btnChoose, this, &ItemChooseAvatar::OnClickBtnChoose);
        playerDataManager = PlayerDataManager::Instance.get();
    }
    Draw();
}

void ItemChooseAvatar::Draw() {
    if (icon) icon->sprite = dataAvatars ? dataAvatars->GetIcon(dataItem.Id) : std::string{};
    if (bgIcon) bgIcon->sprite = dataItem.backgroundSprite;
    // Cleared on every drawing, since the cell may still show the mark of its previous avatar or
    // of its state before an unlock.
    SetActive(videoHolder, false);
    SetActive(lockHolder, false);
    SetActive(starHolder, false);
    if (!playerDataManager) return;
    if (playerDataManager->IsAvatarUnlocked(dataItem.Id)) {
        SetActive(chosenHolder, playerDataManager->GetEquippedAvatar() == dataItem.Id);
        return;
    }
    SetActive(chosenHolder, false);
    switch (dataItem.typeUnlock) {
        case TypeAvatarUnlock::VIDEO:
            SetActive(videoHolder, true);
            break;
        case TypeAvatarUnlock::STAR:
            SetActive(starHolder, true);
            if (txtPriceStar) txtPriceStar->text = StringFormat::Format("{0}", dataItem.numberOfStar);
            break;
        // These three kinds share the plain lock, because the cell itself offers neither a video
        // nor a price for them.
        case TypeAvatarUnlock::GIFT:
        case TypeAvatarUnlock::BUNDLE:
        case TypeAvatarUnlock::FREE:
            SetActive(lockHolder, true);
            break;
    }
}

void ItemChooseAvatar::OnClickBtnChoose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (!playerDataManager) return;
    const int id = dataItem.Id;
    // The lambda copies the id, so it equips the avatar that was tapped even if the cell is given
    // other data in between.
    ProfileUnlock::TapCell(this, playerDataManager->IsAvatarUnlocked(id),
                           playerDataManager->GetEquippedAvatar() == id, [id] {
                               if (PlayerDataManager* data = PlayerDataManager::Instance.get())
                                   data->SetEquippedAvatar(id);
                           });
}

// Ownership is recorded before the avatar is equipped. The cell is not redrawn here.
void ItemChooseAvatar::OnRewardVideo() {
    if (!playerDataManager) return;
    playerDataManager->SetAvatarUnlocked(dataItem.Id);
    playerDataManager->SetEquippedAvatar(dataItem.Id);
}
