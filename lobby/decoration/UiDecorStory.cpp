/*
 * Lists the chapters as rows and moves the player into the one picked. Showing the list fills its
 * rows again from the general data and pops them in one after another, with the coming-soon marker
 * last. A press in a row raises OnItemChosen; the list then hides and asks the manager to change
 * the room. When that is done, ChangeChapterDone opens the lobby screen, with controls on for a
 * chapter still being built and off for a finished one.
 */
#include "lobby/decoration/UiDecorStory.h"

#include <algorithm>
#include <cctype>

#include "core/helpers/StringFormat.h"
#include "core/sound/SoundManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyAccess.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "lobby/decoration/UiLobbyDecoration.h"
#include "ui/UiBuild.h"

namespace {
using lobby_access::PlayButtonSound;
void SetShown(engine::GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
// The old tween is dropped before the scale goes to 0, so reopening the list in mid-animation
// doesn't leave two tweens fighting over the same scale.
void PopIn(engine::Transform* transform, float delay) {
    engine::Tweens::Kill(transform);
    transform->SetLocalScale({0, 0, 1});
    engine::DOScale(transform, 1.f, UiDecorStory::kPopSeconds).SetEase(engine::Ease::OutBack).SetDelay(delay);
}
}  // namespace

// ---------------- a row ----------------

void ItemDecorStory::Start() {
    UiBuild::OnClick(btnChoose, this, &ItemDecorStory::OnClickBtnChoose);
    UiBuild::OnClick(btnView, this, &ItemDecorStory::OnClickBtnView);
}

void ItemDecorStory::OnClickBtnChoose() {
    PlayButtonSound();
    if (!LobbyDecorDataManager::IsChapterUnlocked(chapterIndex)) return;  // under its lock cover
    OnItemChosen.Invoke(chapterIndex);
}

void ItemDecorStory::OnClickBtnView() {
    PlayButtonSound();
    // Needs no unlock check: SetChapterIndex shows this button only for a finished chapter.
    OnItemChosen.Invoke(chapterIndex);
}

void ItemDecorStory::Display(const std::string& title, const std::string& des, const std::string& icon) {
    if (txtTitle) txtTitle->text = title;
    if (txtDes) txtDes->text = des;
    if (imgIcon) imgIcon->sprite = icon;
}

void ItemDecorStory::SetChapterIndex(int index) {
    chapterIndex = index;
    const bool isUnlocked = LobbyDecorDataManager::IsChapterUnlocked(index);
    // Without a manager no chapter counts as finished. A locked row shows its cover, an unlocked
    // one the choose button, and a finished one the view button in its place.
    const bool isComplete = DecorManager::Instance && DecorManager::Instance->IsAllObjectsUnlocked(index);
    SetShown(lockObject.get(), !isUnlocked);
    // A locked chapter's name and number stand over the lock's dark veil, in white: readable (better
    // than 4.5 : 1), not dimmed to nothing under it.
    for (engine::Text* text : {txtTitle.get(), txtDes.get()}) {
        if (!text) continue;
        // Later siblings are drawn over earlier ones, so this lifts the text above the cover.
        if (!isUnlocked) text->transform()->SetAsLastSibling();
        text->color =
            isUnlocked ? (text == txtTitle.get() ? Theme::kAccentDark : Theme::kInk) : Theme::kPaper;
    }
    SetShown(completedObject.get(), isComplete);
    if (btnView) SetShown(btnView->gameObject(), isComplete);
    if (btnChoose) SetShown(btnChoose->gameObject(), isUnlocked && !isComplete);
}

// ---------------- the list ----------------

void UiDecorStory::Start() {
    for (const auto& item : arrItems)
        if (item) item->OnItemChosen.AddListener(this, [this](int chapter) { OnClickBtnChoose(chapter); });
    UiBuild::OnClick(btnBack, this, &UiDecorStory::OnClickBtnBack);
}

void UiDecorStory::OnClickBtnBack() {
    PlayButtonSound();
    UICanvas::Show(false, false);
    if (!decorManager) return;
    // Undoes the viewing state that ChangeChapterDone may have set: controls back on,
    // back-to-story button off.
    decorManager->ToggleInteractableUi(true);
    if (decorManager->UiLobbyDecoration) {
        decorManager->UiLobbyDecoration->Show(true, true);
        decorManager->UiLobbyDecoration->ToggleBtnBackToStory(false);
    }
}

void UiDecorStory::Show(bool _isShown, bool isShowAni) {
    UICanvas::Show(_isShown, isShowAni);
    if (_isShown) InitOnShow();
}

void UiDecorStory::InitOnShow() {
    if (objComingSoon) objComingSoon->transform()->SetLocalScale({0, 0, 1});
    const D_DecorGeneral* general = decorManager ? decorManager->DataGeneral() : nullptr;
    const int chapters = general ? static_cast<int>(general->GetChapterInfos().size()) : 0;
    // Stays -1 when no row is shown; the marker then keeps its place and pops in with no delay.
    int lastShown = -1;
    for (int i = 0; i < static_cast<int>(arrItems.size()); ++i) {
        ItemDecorStory* item = arrItems[static_cast<size_t>(i)].get();
        if (!item) continue;
        if (i >= chapters) {
            item->gameObject()->SetActive(false);
            continue;
        }
        const D_ChapterInfo& chapter = *general->GetChapterInfos()[static_cast<size_t>(i)];
        item->transform()->SetLocalScale({0, 0, 1});
        item->SetChapterIndex(chapter.chapterIndex);
        item->Display(StringFormat::Format("CHAPTER {0}", chapter.chapterIndex + 1),
                      Upper(chapter.chapterName), chapter.iconChapter);
        item->gameObject()->SetActive(true);
        // Row 2 waits two steps of kRowDelay, and after rows 0 to 2 the marker waits three.
        PopIn(item->transform(), static_cast<float>(i) * kRowDelay);
        lastShown = i;
    }
    if (!objComingSoon) return;
    PlaceMarkerAfter(lastShown);
    PopIn(objComingSoon->transform(), static_cast<float>(lastShown + 1) * kRowDelay);
}

// One row's step below the last chapter shown, as the rows are spaced.
void UiDecorStory::PlaceMarkerAfter(int lastShown) {
    // The step is measured from the first two rows, so both have to exist even when only one
    // chapter is shown.
    if (lastShown < 0 || arrItems.size() < 2 || !arrItems[0] || !arrItems[1]) return;
    engine::RectTransform* first = engine::ui::GetRectTransform(arrItems[0]->gameObject());
    engine::RectTransform* second = engine::ui::GetRectTransform(arrItems[1]->gameObject());
    engine::RectTransform* last =
        engine::ui::GetRectTransform(arrItems[static_cast<size_t>(lastShown)]->gameObject());
    engine::RectTransform* marker = engine::ui::GetRectTransform(objComingSoon.get());
    if (!first || !second || !last || !marker) return;
    // With the first rows at y 0 and -200 the step is -200, so after a last row at -400 the marker
    // stands at -600.
    const engine::Vector2 step = second->anchoredPosition() - first->anchoredPosition();
    marker->SetAnchoredPosition(last->anchoredPosition() + step);
}

void UiDecorStory::OnClickBtnChoose(int _chapterIndex) {
    UICanvas::Show(false, false);
    // Set before the change starts, because ChangeChapterDone reads it when the manager calls
    // back.
    chapterIndex = _chapterIndex;
    if (decorManager) {
        // Held as a Ref, so that a callback arriving after this screen is destroyed does nothing.
        engine::Ref<UiDecorStory> self(this);
        decorManager->ChangeChapter(chapterIndex, [self] {
            if (self) self->ChangeChapterDone();
        });
    }
    LobbyDecorDataManager::SetCurrentChapter(chapterIndex);
}

void UiDecorStory::ChangeChapterDone() {
    if (!decorManager) return;
    // A finished room is only looked at: controls off and the back-to-story button on. An
    // unfinished one gets the opposite.
    const bool isComplete = decorManager->IsAllObjectsUnlocked(chapterIndex);
    decorManager->ToggleInteractableUi(!isComplete);
    if (!decorManager->UiLobbyDecoration) return;
    decorManager->UiLobbyDecoration->Show(true, true);
    decorManager->UiLobbyDecoration->ToggleBtnBackToStory(isComplete);  // viewing a finished room
}
