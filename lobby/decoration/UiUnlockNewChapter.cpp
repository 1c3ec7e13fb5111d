/*
 * Holds the index of the chapter to come, shows its picture and name, and on Continue asks the
 * manager to load it, giving control back once the load reports that it is done.
 */
#include "lobby/decoration/UiUnlockNewChapter.h"

#include <cctype>

#include "core/helpers/StringFormat.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyAccess.h"
#include "lobby/decoration/DecorManager.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiBuild.h"

namespace {
std::string Upper(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold, so each character is
    // made unsigned first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

void UiUnlockNewChapter::Start() {
    UiBuild::OnClick(btnConfirm, this, &UiUnlockNewChapter::OnClickBtnContinue);
}

void UiUnlockNewChapter::SetChapterIndex(int index) {
    // Stored before the checks, so an index outside the list is kept while the picture and name
    // stay as they were.
    chapterIndex = index;
    const D_DecorGeneral* general = decorManager ? decorManager->DataGeneral() : nullptr;
    if (!general || !imgIcon || index < 0 || index >= static_cast<int>(general->GetChapterInfos().size()))
        return;
    const D_ChapterInfo& chapter = *general->GetChapterInfos()[static_cast<size_t>(index)];
    imgIcon->sprite = chapter.iconChapter;
    // The chapter by its number and name: the picture alone does not say which room comes.
    if (txtChapterName)
        txtChapterName->text =
            StringFormat::Format("CHAPTER {0}: {1}", index + 1, Upper(chapter.chapterName));
}

void UiUnlockNewChapter::OnClickBtnContinue() {
    lobby_access::PlayButtonSound();
    OnBackPressed();
    if (!decorManager) return;
    // The screen may be gone by the time the chapter has loaded, so the callback checks this
    // reference first.
    engine::Ref<UiUnlockNewChapter> self(this);
    decorManager->ChangeChapter(chapterIndex, [self] {
        if (self) self->OnLoadChapterDone();
    });
}

void UiUnlockNewChapter::OnLoadChapterDone() {
    if (decorManager) decorManager->ToggleInteractableUi(true);
    TalmorAdManager::ShowInterstitialInGameFruit(kInterNewChapter);
}
