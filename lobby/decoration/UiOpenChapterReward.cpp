/*
 * Setup resets the gift and its cells and grants the rewards at once, so the rest is presentation
 * and leaving early costs the player nothing. OpenGift then runs the timed Opening routine, whose
 * last step enables the tap; the tap flies the cells to the avatar, and Finish closes the screen
 * and hands over to the manager. Setup must come before OpenGift, because it fills arrInfoRewards,
 * which decides the cells to show. From Setup on, the top bar's avatar button is locked until
 * ReleaseTopBar.
 */
#include "lobby/decoration/UiOpenChapterReward.h"

#include <algorithm>

#include "core/helpers/PavlekStringHelper.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "lobby/LobbyAccess.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/ItemPreviewReward.h"
#include "lobby/decoration/UiUnlockNewChapter.h"
#include "lobby/top_bar/UiTop.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"

namespace {
void PlaySound(SoundManager::GameSound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayFxSound(sound);
}
LobbyDecoration::UiTop* TopBar() {
    UiController* ui = lobby_access::Ui();
    return ui ? ui->UiTop.get() : nullptr;
}
void SetShown(const engine::Ref<engine::GameObject>& object, bool isOn) {
    if (object) object->SetActive(isOn);
}
// Cells start together but each takes a tenth of a second longer than the one before, so they
// arrive in turn: with a base of 0.5, cells 0, 1 and 2 take 0.5, 0.6 and 0.7 s.
float CellSeconds(size_t i, float base) {
    return static_cast<float>(i) * 0.1f + base;
}
}  // namespace

// The smaller of the two counts bounds the loop: four rewards on three cells grant the first
// three. Without player data nothing is granted.
void GrantChapterRewards(const std::vector<InfoChapterReward>& rewards, size_t cells) {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return;
    for (size_t i = 0; i < std::min(rewards.size(), cells); ++i) {
        const InfoChapterReward& reward = rewards[i];
        if (reward.typeReward == LobbyDecoration::TypeReward::AVATAR && !data->IsAvatarUnlocked(reward.id))
            data->SetAvatarUnlocked(reward.id);
        if (reward.typeReward == LobbyDecoration::TypeReward::FRAME && !data->IsFramesUnlocked(reward.id))
            data->SetFramesUnlocked(reward.id);
    }
}

void UiOpenChapterReward::Start() {
    UiBuild::OnClick(btnTapToReceive, this, &UiOpenChapterReward::OnClickBtnTap);
}

bool UiOpenChapterReward::HasReward(size_t i) const {
    return i < arrInfoRewards.size() && i < arrItems.size() && arrItems[i] &&
           ItemPreviewReward::IsShown(arrInfoRewards[i]);
}

void UiOpenChapterReward::Setup(const std::vector<InfoChapterReward>& arrInfos, bool _isAllChapterUnlocked) {
    isAllChapterUnlocked = _isAllChapterUnlocked;
    if (LobbyDecoration::UiTop* top = TopBar()) {
        top->ToggleBtnAvaInteractable(false);
        // Set only when a top bar was really locked, so that ReleaseTopBar undoes no more than was
        // done here.
        isHoldingTopBar_ = true;
    }
    // The tap stays off until Opening reaches its prompt; otherwise the cells could be sent off
    // before they had come out.
    if (btnTapToReceive) btnTapToReceive->SetInteractable(false);
    SetShown(objectTapToReceive, false);
    SetShown(fxOpen, false);
    arrInfoRewards = arrInfos;
    arrItemTween.resize(arrItems.size());
    for (size_t i = 0; i < arrItems.size(); ++i) {
        ItemPreviewReward* cell = arrItems[i].get();
        if (!cell || i >= arrInfos.size()) continue;
        cell->Display(arrInfos[i]);
        // A pulse left from an earlier gift loops without end and would overwrite the zero scale
        // set next, so it is stopped first.
        engine::Tweens::Kill(cell->transform());
        cell->transform()->SetLocalScale({0, 0, 1});
        if (cell->RectTransform() && openPos)
            cell->RectTransform()->SetAnchoredPosition(openPos->anchoredPosition());
    }
    GrantChapterRewards(arrInfos, arrItems.size());
    if (giftTransform) {
        engine::Tweens::Kill(giftTransform.get());
        if (defaultPos) giftTransform->SetAnchoredPosition(defaultPos->anchoredPosition());
        giftTransform->SetLocalScale({defaultScale, defaultScale, 1});
    }
}

void UiOpenChapterReward::OpenGift() {
    Show(true, true);
    // A second call starts the sequence over instead of running two side by side.
    StopAllRoutines();
    StartRoutine(Opening());
}

engine::Routine UiOpenChapterReward::Opening() {
    SetAnimation(animIdle, true);
    if (giftTransform) {
        engine::DOScale(giftTransform.get(), openScale, kOpenSeconds).SetEase(engine::Ease::OutQuad);
        if (openPos)
            engine::DOAnchorPos(giftTransform.get(), openPos->anchoredPosition(), kOpenSeconds)
                .SetEase(engine::Ease::OutQuad);
    }
    auto moved = engine::WaitForSeconds(kOpenSeconds);
    co_await moved;
    SetAnimation(animOpen, false);
    auto untilSound = engine::WaitForSeconds(kSoundSeconds);
    co_await untilSound;
    PlaySound(SoundManager::GameSound::Story_Open_Gift);
    // kCellsSeconds counts from the start of the open animation, so the time already waited for
    // the sound is taken off: 0.78 - 0.58 leaves 0.2 s.
    auto untilCells = engine::WaitForSeconds(kCellsSeconds - kSoundSeconds);
    co_await untilCells;
    SetShown(fxOpen, true);
    ShowCells();
    auto untilPrompt = engine::WaitForSeconds(kPromptSeconds);
    co_await untilPrompt;
    SetShown(objectTapToReceive, true);
    if (btnTapToReceive) btnTapToReceive->SetInteractable(true);
}

// Positions are returned rather than cells because they also index the target places and the
// pulses. With two rewards and three cells the result is 0 and 1, and cell 2 is hidden.
std::vector<size_t> UiOpenChapterReward::RewardCellsShown() {
    std::vector<size_t> shown;
    for (size_t i = 0; i < arrItems.size(); ++i) {
        if (!arrItems[i]) continue;
        const bool hasReward = HasReward(i);
        arrItems[i]->gameObject()->SetActive(hasReward);
        if (hasReward) shown.push_back(i);
    }
    return shown;
}

void UiOpenChapterReward::ShowCells() {
    for (size_t i : RewardCellsShown()) {
        ItemPreviewReward* cell = arrItems[i].get();
        const float seconds = CellSeconds(i, 0.5f);
        engine::DOScale(cell->transform(), 1.f, seconds).SetEase(engine::Ease::OutBack);
        if (cell->RectTransform() && i < arrTargetItemPos.size() && arrTargetItemPos[i])
            engine::DOAnchorPos(cell->RectTransform(), arrTargetItemPos[i]->anchoredPosition(), seconds)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([this, i] { StartPulse(i); });
        else
            StartPulse(i);
    }
}

// Built once per cell and replayed on later gifts.
void UiOpenChapterReward::StartPulse(size_t i) {
    if (i >= arrItems.size() || !arrItems[i]) return;
    if (arrItemTween.size() < arrItems.size()) arrItemTween.resize(arrItems.size());
    engine::Tween& pulse = arrItemTween[i];
    if (pulse.IsActive()) {
        pulse.Restart();
    } else {
        pulse = engine::DOScale(arrItems[i]->transform(), 1.05f, CellSeconds(i, 1.f))
                    .SetEase(engine::Ease::InOutQuad)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetAutoKill(false);
    }
    PlaySound(SoundManager::GameSound::Bubble_Pop);
}

void UiOpenChapterReward::OnClickBtnTap() {
    SetShown(objectTapToReceive, false);
    // Switched off at once so that a second tap cannot send the cells, or schedule Finish, twice.
    if (btnTapToReceive) btnTapToReceive->SetInteractable(false);
    PlaySound(SoundManager::GameSound::Stamp_Flying);
    SendCellsToAvatar();
    // The flights take 0.5 to 0.7 s for three cells, so they have landed before the screen closes
    // at 1.2 s.
    DelayedCall(kCloseSeconds, [this] { Finish(); });
}

void UiOpenChapterReward::SendCellsToAvatar() {
    for (size_t i : RewardCellsShown()) {
        ItemPreviewReward* cell = arrItems[i].get();
        // The endless pulse has to let go of the scale before the flight, since the landing sets
        // it to zero to hide the cell.
        if (i < arrItemTween.size() && arrItemTween[i].IsActive()) arrItemTween[i].Rewind();
        engine::Transform* flying = cell->transform();
        // Without a target the cell stays where it is, but the landing steps still run after the
        // same time.
        const engine::Vector3 to = posBtnAva ? posBtnAva->transform()->position() : flying->position();
        engine::DOMove(flying, to, CellSeconds(i, 0.5f)).SetEase(engine::Ease::InBack).OnComplete([flying] {
            flying->SetLocalScale({0, 0, 1});
            if (LobbyDecoration::UiTop* top = TopBar()) top->PopAvatar();
            PlaySound(SoundManager::GameSound::Stamp_Acquired);
        });
    }
}

void UiOpenChapterReward::Finish() {
    DecorManager* manager = decorManager.get();
    if (manager) {
        manager->ToggleInteractableUi(false);
        manager->EnableFireworks();
        PlaySound(SoundManager::GameSound::Firework);
        engine::Ref<UiOpenChapterReward> self(this);
        engine::Ref<DecorManager> owner(manager);
        const bool allUnlocked = isAllChapterUnlocked;
        // The wait runs on the manager because this screen is hidden just below. Either object may
        // be gone four seconds later, hence the references checked inside, and the flag is copied
        // so the callback does not depend on this screen.
        manager->DelayedCall(kFireworksSeconds, [self, owner, allUnlocked] {
            if (!owner) return;
            owner->DisableFireworks();
            if (self) self->ReleaseTopBar();
            ::UiUnlockNewChapter* next = owner->UiUnlockNewChapter.get();
            // A negative index means that no next chapter has been set on that screen, which is
            // treated like having none left.
            if (allUnlocked || !next || next->chapterIndex < 0)
                owner->ToggleInteractableUi(true);  // the last chapter: the mode is the player's again
            else
                next->Show(true, true);
        });
    }
    Show(false, false);
}

// Can be called from both the normal ending and an early exit: the flag makes a second call do
// nothing.
void UiOpenChapterReward::ReleaseTopBar() {
    if (!isHoldingTopBar_) return;
    isHoldingTopBar_ = false;
    if (LobbyDecoration::UiTop* top = TopBar()) top->ToggleBtnAvaInteractable(true);
}

void UiOpenChapterReward::SetAnimation(const std::string& anim, bool isLoop) {
    if (giftSkeletonGraphic && giftSkeletonGraphic->state())
        giftSkeletonGraphic->state()->SetAnimation(0, anim, isLoop);
}

void UiOpenChapterReward::DelayedCall(float delayTime, std::function<void()> callBack) {
    PavlekStringHelper::CoroutineDelayedCall(this, delayTime, std::move(callBack));
}
