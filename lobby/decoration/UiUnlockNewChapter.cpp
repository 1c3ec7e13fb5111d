#include "lobby/decoration/UiUnlockNewChapter.h"

#include "lobby/LobbyAccess.h"
#include "lobby/decoration/DecorManager.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiBuild.h"

void UiUnlockNewChapter::Start() {
    UiBuild::OnClick(btnConfirm, this, &UiUnlockNewChapter::OnClickBtnContinue);
}

void UiUnlockNewChapter::SetChapterIndex(int index) {
    chapterIndex = index;
    const D_DecorGeneral* general = decorManager ? decorManager->DataGeneral() : nullptr;
    if (!general || !imgIcon || index < 0 || index >= static_cast<int>(general->GetChapterInfos().size()))
        return;
    imgIcon->sprite = general->GetChapterInfos()[static_cast<size_t>(index)]->iconChapter;
}

void UiUnlockNewChapter::OnClickBtnContinue() {
    lobby_access::PlayButtonSound();
    OnBackPressed();
    if (!decorManager) return;
    engine::Ref<UiUnlockNewChapter> self(this);
    decorManager->ChangeChapter(chapterIndex, [self] {
        if (self) self->OnLoadChapterDone();
    });
}

void UiUnlockNewChapter::OnLoadChapterDone() {
    if (decorManager) decorManager->ToggleInteractableUi(true);
    TalmorAdManager::ShowInterstitialInGameFruit(kInterNewChapter);
}
