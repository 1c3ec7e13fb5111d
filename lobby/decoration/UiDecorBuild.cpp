/*
 * Runs the build panel around one purchase at a time: Refresh fills the cells from the chapter's
 * current group, CheckFill moves the progress bar, and a bar that arrives full closes the panel
 * and opens the gift. A purchase comes in through OnObjectPurchased, which stores a newly opened
 * chapter, keeps the panel hidden while the room shows the new object, then reopens it and tells
 * the bought cell to leave. isDoneArr, one entry per cell, tells PlaceCells which cells are gone.
 * The close button is off from opening until the bar has settled.
 */
#include "lobby/decoration/UiDecorBuild.h"

#include <algorithm>
#include <cctype>

#include "core/helpers/Helper.h"
#include "core/helpers/StringFormat.h"
#include "core/sound/SoundManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "lobby/LobbyAccess.h"
#include "lobby/decoration/ChapterPreviewReward.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/ItemDecorBuild.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "lobby/decoration/UiLobbyDecoration.h"
#include "lobby/decoration/UiOpenChapterReward.h"
#include "lobby/decoration/UiUnlockNewChapter.h"
#include "services/analytics/Analytics.h"
#include "ui/UiBuild.h"

namespace {
std::string Upper(std::string text) {
    // toupper needs a value in the unsigned char range; a plain char can be negative for non-ASCII
    // bytes, which would be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
}  // namespace

void UiDecorBuild::Start() {
    if (btnClose)
        btnClose->onClick.AddListener(this, [this] {
            lobby_access::PlayButtonSound();
            Show(false, false);
            if (chapterPreviewReward) chapterPreviewReward->Close();
        });
    UiBuild::OnClick(btnPreviewReward, this, &UiDecorBuild::OnClickBtnPreview);
    for (size_t i = 0; i < arrItems.size(); ++i) {
        ItemDecorBuild* cell = arrItems[i].get();
        if (!cell) continue;
        OnToggleBtnBuilds.AddListener(cell, [cell](bool isOn) { cell->ToggleBtnBuildInteractable(isOn); });
        cell->OnPurchased.AddListener(this, [this](int chapter, int object, int numInArr) {
            OnObjectPurchased(chapter, object, numInArr);
        });
        engine::Ref<ChapterPreviewReward> strip = chapterPreviewReward;
        cell->OnClicked.AddListener(this, [strip] {
            if (strip) strip->Close();
        });
        // The cell's position travels with its purchase event and comes back to PlayAnimDone, so
        // for the middle of three cells, 1, that same cell is told to leave.
        cell->numInArr = static_cast<int>(i);
        cell->panel = this;
    }
}

void UiDecorBuild::Show(bool _isShown, bool isShowAni) {
    UICanvas::Show(_isShown, isShowAni);
    if (!_isShown) return;
    // In this class only CheckFill and the end of its fill turn the button back on, so one of them
    // has to run after the panel opens, or the button stays off.
    ToggleBtnCloseInteractable(false);  // until the bar arrives
    DecorTutorialManager::SwitchStep(DecorTutorialManager::kStepBuildHand,
                                     DecorTutorialManager::IsEligible());
}

void UiDecorBuild::OnClickBtnPreview() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundBubble();
    if (!chapterPreviewReward) return;
    if (chapterPreviewReward->IsOpen()) {
        chapterPreviewReward->Close();
        return;
    }
    if (const D_ChapterInfo* chapter = Chapter()) chapterPreviewReward->Open(chapter->arrRewards);
}

void UiDecorBuild::ToggleBtnCloseInteractable(bool isOn) {
    if (btnClose) btnClose->SetInteractable(isOn);
}

const D_ChapterInfo* UiDecorBuild::Chapter() const {
    return decorManager ? decorManager->currentChapterInfo.get() : nullptr;
}

std::vector<int> UiDecorBuild::GetObjectsToDisplay(int chapterIndex,
                                                   const std::vector<std::vector<int>>& unlockOrder) const {
    return decorManager ? decorManager->GetObjectsToDisplay(chapterIndex, unlockOrder) : std::vector<int>{};
}

int UiDecorBuild::GetNumberOfUnlockedObjects() const {
    const D_ChapterInfo* chapter = Chapter();
    return chapter ? DecorManager::CountBuiltObjects(*chapter) : 0;
}

void UiDecorBuild::Refresh() {
    const D_ChapterInfo* chapter = Chapter();
    if (!chapter) return;
    if (txtTitle) txtTitle->text = Upper(chapter->chapterName);
    CheckFill();
    const std::vector<int> group = GetObjectsToDisplay(chapter->chapterIndex, chapter->GetUnlockOrder());
    // resize sets only the entries it adds; those start as done, so a missing cell takes no slot
    // and doesn't hold up CheckDoneNow.
    isDoneArr.resize(arrItems.size(), true);
    for (size_t i = 0; i < arrItems.size(); ++i) {
        ItemDecorBuild* cell = arrItems[i].get();
        if (!cell) continue;
        // A group smaller than the number of cells leaves cells over: two objects in three cells
        // hide cell 2 and count it as done.
        if (i >= group.size()) {
            cell->gameObject()->SetActive(false);
            isDoneArr[i] = true;
            continue;
        }
        const InfoObject* info = chapter->TryGetInfo(group[i]);
        if (!info) continue;  // left as it was
        if (LobbyDecorDataManager::IsObjectUnlocked(chapter->chapterIndex, group[i])) {
            cell->gameObject()->SetActive(false);
            isDoneArr[i] = true;
            continue;
        }
        cell->gameObject()->SetActive(true);
        cell->ResetBtnItem();
        isDoneArr[i] = false;
        cell->SetIndexes(chapter->chapterIndex, group[i]);
        cell->Display(info->iconObject, Upper(info->objectDescription), info->numberToUnlock);
    }
    SetUpNoAnim();
}

// With 3 of 12 objects built the text reads 3/12 and the bar fills to 0.25. The counts are
// captured now and judged when the fill ends.
void UiDecorBuild::CheckFill() {
    const D_ChapterInfo* chapter = Chapter();
    if (!chapter) return;
    const int total = chapter->GetNumberOfObjects();
    const int built = GetNumberOfUnlockedObjects();
    if (txtProgress) txtProgress->text = StringFormat::Format("{0}/{1}", built, total);
    const float ratio = total > 0 ? static_cast<float>(built) / static_cast<float>(total) : 0.f;
    // Nothing built, or a chapter with no objects: there is no distance to animate, so the buttons
    // are released here and the gift isn't opened.
    if (ratio == 0) {
        if (imgProgressFill) imgProgressFill->fillAmount = 0;
        ToggleBtnCloseInteractable(true);
        OnToggleBtnBuilds.Invoke(true);
        return;
    }
    if (!imgProgressFill) return OnFillArrived(built, total);
    // A fill still running from an earlier call is dropped, so that two fills don't both end in
    // OnFillArrived and open the gift twice.
    engine::Tweens::Kill(imgProgressFill.get());
    engine::DOFillAmount(imgProgressFill.get(), ratio, kFillSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, built, total] { OnFillArrived(built, total); });
}

void UiDecorBuild::OnFillArrived(int built, int total) {
    if (built < total) {
        ToggleBtnCloseInteractable(true);
    } else {
        Show(false, false);
        if (decorManager && decorManager->UiOpenChapterReward) decorManager->UiOpenChapterReward->OpenGift();
    }
    OnToggleBtnBuilds.Invoke(true);
}

void UiDecorBuild::MoveCell(size_t cell, size_t slot, bool animated) {
    if (cell >= arrItems.size() || slot >= pointMoveUp.size() || !arrItems[cell] || !pointMoveUp[slot])
        return;
    engine::RectTransform* rect = engine::ui::GetRectTransform(arrItems[cell]->gameObject());
    if (!rect) return;
    const engine::Vector2 to = pointMoveUp[slot]->anchoredPosition();
    if (animated)
        engine::DOAnchorPos(rect, to, kSlideSeconds);
    else
        rect->SetAnchoredPosition(to);
}

// Cells not done fill the slots from the top, in cell order; cell 0 never moves.
void UiDecorBuild::PlaceCells(bool animated) {
    auto done = [this](size_t i) { return i >= isDoneArr.size() || isDoneArr[i]; };
    // With cell 0 gone, cells 1 and 2 go to slots 0 and 1; with 0 and 1 gone, cell 2 goes straight
    // to slot 0. With only cell 1 gone, cell 2 moves up to slot 1.
    if (done(0)) {
        if (!done(1)) MoveCell(1, 0, animated);
        if (!done(2)) MoveCell(2, done(1) ? 0 : 1, animated);
    } else if (done(1) && !done(2)) {
        MoveCell(2, 1, animated);
    }
}

void UiDecorBuild::SetUpNoAnim() {
    // Home slots first: PlaceCells moves a cell only when one above it is done, so without this a
    // cell moved up for the last group would stay there. Cell 0 needs no reset.
    MoveCell(1, 1, false);
    MoveCell(2, 2, false);
    PlaceCells(false);
}

void UiDecorBuild::SetUpAnim() {
    CheckFill();
    PlaceCells(true);
}

bool UiDecorBuild::CheckDoneNow() const {
    // Also true for an empty list, that is, before the first Refresh.
    return std::all_of(isDoneArr.begin(), isDoneArr.end(), [](bool done) { return done; });
}

void UiDecorBuild::PlayAnimDone(int numInArr) {
    if (numInArr >= 0 && numInArr < static_cast<int>(arrItems.size()) &&
        arrItems[static_cast<size_t>(numInArr)])
        arrItems[static_cast<size_t>(numInArr)]->SetOffSelf();
}

void UiDecorBuild::OnObjectPurchased(int chapterIndex, int objectIndex, int numInArr) {
    Analytics::LogEventByName(StringFormat::Format("OBJECT_{0}_CHAPTER_{1}_UNLOCKED_AT_DAY_{2}", objectIndex,
                                                   chapterIndex, Helper::GetStoryDayToFireEvent()));
    const D_ChapterInfo* chapter = Chapter();
    if (chapter)
        if (const InfoObject* info = chapter->TryGetInfo(objectIndex))
            Analytics::LogEventUnlockItem(chapterIndex, info->name);
    if (!DecorTutorialManager::IsDoneTutorial()) {
        DecorTutorialManager::SwitchStep(DecorTutorialManager::kStepBuildHand, false);
        DecorTutorialManager::SetTutorialDone();
    }
    Show(false, false);
    DecorManager* manager = decorManager.get();
    if (!manager || !chapter) return;
    // Read before the next chapter is stored as unlocked below; read afterwards, opening the last
    // chapter would look as if all had been open already, and the new-chapter screen would not be
    // told its index.
    const bool wasAllUnlocked = manager->IsAllChapterUnlocked();
    // Relies on the bought object being stored as built before the event was raised; otherwise the
    // chapter's last object would not complete it.
    const bool isComplete = manager->IsAllObjectsUnlocked(chapter->chapterIndex);
    const int next = manager->GetNextChapter();
    // Stored before the delayed steps start, so closing the app during them does not lose the new
    // chapter. A negative next means there is none to open.
    if (isComplete && next >= 0) {
        LobbyDecorDataManager::SetChapterUnlocked(next);
        LobbyDecorDataManager::SetCurrentChapter(next);
    }
    // The controls stay off through both waits, 0.25 s and then 2 s, and come back as the panel
    // reopens.
    manager->ToggleInteractableUi(false);
    engine::Ref<UiDecorBuild> self(this);
    engine::Ref<DecorManager> owner(manager);
    // Copied, since the current chapter, and with it this pointer, may change before the callback
    // runs.
    std::vector<InfoChapterReward> rewards = chapter->arrRewards;
    manager->DelayedCall(0.25f,
                         [self, owner, objectIndex, numInArr, isComplete, wasAllUnlocked, next, rewards] {
                             if (!owner) return;
                             if (ChapterController* room = owner->Chapter())
                                 if (ChapterObject* object = room->GetObject(objectIndex)) object->Unlock();
                             if (isComplete) {
                                 if (!wasAllUnlocked && owner->UiUnlockNewChapter)
                                     owner->UiUnlockNewChapter->SetChapterIndex(next);
                                 if (owner->UiOpenChapterReward)
                                     owner->UiOpenChapterReward->Setup(rewards, wasAllUnlocked);
                                 else  // no gift screen in this lobby: given all the same
                                     GrantChapterRewards(rewards, UiOpenChapterReward::kRewardCells);
                             }
                             owner->DelayedCall(2.f, [self, owner, numInArr] {
                                 if (!self || !owner) return;
                                 owner->ToggleInteractableUi(true);
                                 self->Show(true, true);
                                 self->PlayAnimDone(numInArr);
                             });
                         });
}

void UiDecorBuild::SpawnStampAnim(engine::RectTransform* pointMove, std::function<void()> actRotate) {
    // Without a start or an end there is no flight, but the follow-up still runs, so the caller's
    // sequence isn't left waiting.
    if (!pointMove || !pointSpawnStamp) {
        if (actRotate) actRotate();
        return;
    }
    engine::Image* stamp = UiBuild::Panel(
        "stamp", transform(),
        {.size = {90, 90}, .color = UiBuild::Colors::kStar, .shape = engine::Image::Shape::Circle});
    stamp->sprite = "decor_stamp";
    stamp->raycastTarget = false;
    stamp->transform()->SetPosition(pointSpawnStamp->transform()->position());
    engine::GameObject* flying = stamp->gameObject();
    // The target is read once: if it moves during the flight, the stamp doesn't follow it.
    engine::DOJump(flying->transform(), pointMove->transform()->position(), 100, 1, 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([flying, actRotate] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundStampIn();
            if (actRotate) actRotate();
            engine::Destroy(flying);
        });
}
