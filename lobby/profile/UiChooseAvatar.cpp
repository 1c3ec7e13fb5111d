/*
 * Switches a window between two tabs and keeps one flag in the prefs, set whenever OnTabOn opens
 * LEVEL. Show and OnTabOn redraw what is on view, OnTabOn being the one place that changes
 * currentTab_. IsCanUnlockAvatar and the badge read the flag, and Close hides the window before it
 * updates the bars around it.
 */
#include "lobby/profile/UiChooseAvatar.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "lobby/level_reward/ContentLevel.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/profile/UIProfile.h"
#include "lobby/top_bar/UiTop.h"
#include "ui/UiController.h"

namespace {
void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
}  // namespace

void UiChooseAvatar::Start() {
    engine::Ref<UiChooseAvatar> self(this);
    if (btnClose)
        btnClose->onClick.AddListener([self] {
            if (self) self->Close();
        });
    for (int i = 0; i < static_cast<int>(arrButtonTabs.size()); ++i) {
        if (!arrButtonTabs[i].buttonChoose) continue;
        arrButtonTabs[i].buttonChoose->onClick.AddListener([self, i] {
            if (!self) return;
            PlayButtonSound();
            self->OnTabOn(static_cast<LobbyDecoration::TabType>(i));
        });
    }
}

void UiChooseAvatar::Show(bool isShown, bool isShowAni) {
    UICanvas::Show(isShown, isShowAni);
    if (!isShown) return;
    // Puts the profile page back on AVATAR even when the window reopens on LEVEL; currentTab_ is
    // left alone.
    Refresh();
    // The road may have moved on since the window was last open on it.
    if (currentTab_ == LobbyDecoration::TabType::LEVEL && contentLevel) contentLevel->Refresh();
    if (notiLevel) notiLevel->SetActive(!IsCheckedLevel());
}

void UiChooseAvatar::Refresh() {
    if (uIProfile) uIProfile->OnTabOn(UserLevel::TabType::AVATAR);
}

void UiChooseAvatar::OnTabOn(LobbyDecoration::TabType tabType) {
    currentTab_ = tabType;
    ProfileTabs::Show(arrButtonTabs, arrContents, static_cast<int>(tabType));
    if (tabType == LobbyDecoration::TabType::LEVEL) {
        SetCheckedLevel();
        if (contentLevel) contentLevel->Refresh();
    } else {
        Refresh();
    }
}

bool UiChooseAvatar::IsCanUnlockAvatar() const {
    // The flag is tested first, so the answer is true even without player data; after that,
    // missing data or a missing avatar list gives false.
    if (!IsCheckedLevel()) return true;
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    return data && dataAvatars && dataAvatars->IsCanUnlockAvatar(data->GetStar());
}

bool UiChooseAvatar::IsCheckedLevel() {
    // A key that was never written reads as 0, so a new player counts as not having looked.
    return engine::Prefs::GetInt(kCheckLevelKey, 0) == 1;
}

void UiChooseAvatar::SetCheckedLevel() {
    engine::Prefs::SetInt(kCheckLevelKey, 1);
}

// The close button and OnBackPressed share this path, so both leave the bars updated.
void UiChooseAvatar::Close() {
    PlayButtonSound();
    Show(false, false);
    GameManager* controller = GameManager::Instance.get();
    UiController* ui = controller ? controller->uiController.get() : nullptr;
    if (!ui) return;
    if (ui->UiTop) ui->UiTop->ToggleTopAvatar(true);
    if (ui->NavigationBar) ui->NavigationBar->CheckNotiStory();
}
