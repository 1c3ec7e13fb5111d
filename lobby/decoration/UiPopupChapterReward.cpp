/*
 * Init fills the popup and gives the reward, and the confirm tap then uses the flag stored there
 * to decide where to go, so Init has to come before the popup is shown.
 */
#include "lobby/decoration/UiPopupChapterReward.h"

#include "core/player_data/PlayerDataManager.h"
#include "lobby/LobbyAccess.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/UiUnlockNewChapter.h"
#include "ui/UiBuild.h"

void UiPopupChapterReward::Start() {
    UiBuild::OnClick(btnConfirm, this, &UiPopupChapterReward::OnClickBtnConfirm);
}

void UiPopupChapterReward::Init(const InfoChapterReward& infoChapterReward, bool _isAllChapterUnlocked) {
    // Other kinds of reward change neither the icon nor the player's data. The avatar is given
    // here, before the player confirms.
    if (infoChapterReward.typeReward == LobbyDecoration::TypeReward::AVATAR) {
        if (iconReward && dataAvatars) iconReward->sprite = dataAvatars->GetIcon(infoChapterReward.id);
        if (PlayerDataManager* data = PlayerDataManager::Instance.get())
            data->SetAvatarUnlocked(infoChapterReward.id);
    }
    isAllChapterUnlocked = _isAllChapterUnlocked;
}

void UiPopupChapterReward::OnClickBtnConfirm() {
    lobby_access::PlayButtonSound();
    Show(false, false);
    if (isAllChapterUnlocked) return;
    DecorManager* manager = DecorManager::Instance.get();
    if (manager && manager->UiUnlockNewChapter) manager->UiUnlockNewChapter->Show(true, true);
}
