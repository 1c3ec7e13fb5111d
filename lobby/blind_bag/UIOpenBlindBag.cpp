/*
 * Plays the opening of bags whose prizes are already decided. Init puts the bags, effects and
 * flags back to the start; Update then runs the tear only while the player holds, and the first
 * full pass leads to RevealOne or RevealTen. Each landing card credits its stars, and the last one
 * unlocks the exit. isDone ends the holding phase and isOpenDone ends the reveal, while savedTime
 * carries the tear across pauses. isOpenX10Pack must be set before Show, since both the reset and
 * the reveal depend on it.
 */
#include "lobby/blind_bag/UIOpenBlindBag.h"

#include <memory>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundAll.h"
#include "core/sound/SoundManager.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/util/Log.h"
#include "lobby/blind_bag/UIBlindBag.h"
#include "lobby/blind_bag/UIGiftBlindBag.h"
#include "lobby/profile/UiChooseAvatar.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"

namespace {
constexpr float kBagRestY = -400;
// Far enough below the resting height for a bag to leave the view; MoveAway changes only y and
// keeps x and z.
constexpr float kBagGoneY = -2000;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void PlayFx(const engine::Ref<engine::ParticleSystem>& fx) {
    if (fx) fx->Play();
}

// What is already in the air fades out on its own.
void StopFx(const engine::Ref<engine::ParticleSystem>& fx) {
    if (fx) fx->Stop();
}

void ClearFx(const engine::Ref<engine::ParticleSystem>& fx) {
    // Clearing also removes particles still in the air, so a quick second opening does not begin
    // with the burst of the first.
    if (fx) fx->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}

constexpr int kTearSound = 0;
constexpr int kOpenSound = 1;

// Down and out of the screen, from where it stands.
void MoveAway(engine::Transform* bag, float delay = 0) {
    const engine::Vector3 at = bag->localPosition();
    engine::DOLocalMove(bag, {at.x, kBagGoneY, at.z}, 0.5f).SetDelay(delay);
}

void LandCard(::UIGiftBlindBag* card) {
    if (card) card->CheckAddStarAnimDone();
}
}  // namespace

void UIOpenBlindBag::Awake() {
    UiBuild::OnClick(btnExit, this, &UIOpenBlindBag::OnClickExit);
}

void UIOpenBlindBag::OnClickExit() {
    // The button is hidden until the reveal ends, and this check holds as well, so the screen
    // cannot be closed through it before the last card has landed and been credited.
    if (!isOpenDone) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    Show(false, false);
}

void UIOpenBlindBag::Show(bool isShown, bool isShowAni) {
    UICanvas::Show(isShown, isShowAni);
    if (isShown) {
        Init();
        return;
    }
    // OpenBlindBag hid the demo bag on the purchase screen; closing brings it back.
    if (blindBag && blindBag->objBlindBagDemo) blindBag->objBlindBagDemo->SetActive(true);
}

void UIOpenBlindBag::ResetBag(engine::UiSkeleton* bag) {
    if (!bag) return;
    // Running tweens go first: a MoveAway still under way would drag the bag off again after it
    // was put back.
    engine::Tweens::Kill(bag->transform());
    if (bag->state()) bag->state()->ClearTracks();
    // Clearing the tracks leaves the skeleton in its last pose, so the torn bag has to be returned
    // to its setup pose separately.
    if (bag->skeleton()) bag->skeleton()->SetToSetupPose();
    bag->ResetSlots();
    bag->transform()->SetLocalPosition({0, kBagRestY, 0});
    bag->transform()->SetLocalScale({1, 1, 1});
}

void UIOpenBlindBag::Init() {
    savedTime = 0;
    // A ten-bag reveal from an earlier opening may still be waiting between steps; it is stopped
    // before the bags it moves are reset.
    StopAllRoutines();
    ResetBag(skeletonGraphic.get());
    if (isOpenX10Pack)
        for (auto& bag : skeletonGraphicAnother) ResetBag(bag.get());
    SetActive(objTutHand, true);
    PlayFx(objFogStar);
    ClearFx(fxOpenPack);
    for (auto& fx : fxRarePack) ClearFx(fx);
    if (btnExit) btnExit->gameObject()->SetActive(false);
    isDone = false;
    isOpenDone = false;
    wasPressed_ = false;
    // The tear waits paused, to run on only while the finger is down; a tear left from the last
    // opening goes first so two never overlap.
    if (soundAll) {
        // The lobby screen lives the whole session: it follows the setting as it stands now.
        if (PlayerDataManager* playerData = PlayerDataManager::Instance.get())
            soundAll->isNotSound = !playerData->GetSoundSetting();
        soundAll->StopFxSound();
        soundAll->PlayFxSound(kTearSound);
        soundAll->PauseFxSound();
    }
}

void UIOpenBlindBag::PlayOpenSound() {
    if (soundAll) soundAll->PlayFxSound(kOpenSound);
}

void UIOpenBlindBag::ShowPackAnimX10(bool isShow) {
    for (auto& bag : skeletonGraphicAnother)
        if (bag) bag->gameObject()->SetActive(isShow);
}

void UIOpenBlindBag::SetIsOpenDone() {
    isOpenDone = true;
}

bool UIOpenBlindBag::IsProfileOpen() const {
    GameManager* controller = GameManager::Instance.get();
    UiController* ui = controller ? controller->uiController.get() : nullptr;
    // Update treats an open profile as a lifted finger, so touches meant for it do not tear the
    // bag, and a tear under way pauses.
    return ui && ui->UiChooseAvatar && ui->UiChooseAvatar->IsShow();
}

// Holding tears the bag; the track keeps its time while the finger is up.
void UIOpenBlindBag::Update() {
    if (isDone || !skeletonGraphic || !skeletonGraphic->state()) return;
    engine::AnimationState* state = skeletonGraphic->state();
    const bool pressed = engine::Input::GetMouseButton(0) && !IsProfileOpen();
    // Only a change of state does any work; a steady hold or a steady pause leaves the track and
    // the sound as they are.
    if (pressed && !wasPressed_) {
        SetActive(objTutHand, false);
        if (soundAll) soundAll->ResumeFxSound();
        engine::TrackEntry* track = state->SetAnimation(0, animationName, true);
        if (track) {
            // Each press starts a fresh track entry, which would begin at 0. Lifting at track time
            // 0.4 and pressing again therefore continues from 0.4, and the callbacks have to be
            // attached anew as well.
            track->SetTrackTime(savedTime);
            track->timeScale = animationSpeed;
            engine::Ref<UIOpenBlindBag> self(this);
            track->onComplete = [self](engine::TrackEntry&) {
                if (self) self->OnAnimationComplete();
            };
        }
    } else if (!pressed && wasPressed_) {
        if (soundAll) soundAll->PauseFxSound();
        if (engine::TrackEntry* track = state->GetCurrent(0)) {
            savedTime = track->trackTime();
            // A time scale of 0 freezes the pose in place, where clearing the track would lose it.
            track->timeScale = 0;
        }
    }
    wasPressed_ = pressed;
}

void UIOpenBlindBag::OnAnimationComplete() {
    if (isDone) return;  // a looping tear completes every pass; only the first opens the bag
    // This also stops Update, so lifting the finger from now on can no longer freeze the closing
    // animation on the same track.
    isDone = true;
    PlayFx(fxOpenPack);
    PlayOpenSound();
    StopFx(objFogStar);
    if (isOpenX10Pack)
        StartRoutine(RevealTen());
    else
        RevealOne();
    engine::Log::Info("Done");
    // Replacing the looping tear on track 0 ends its passes. The reveal has already begun by this
    // point and runs alongside this animation.
    engine::TrackEntry* end = skeletonGraphic->state()->SetAnimation(0, endAnimationName, false);
    if (!end) return;
    end->timeScale = animationSpeedEnd;
    engine::Ref<UIOpenBlindBag> self(this);
    end->onComplete = [self](engine::TrackEntry&) {
        if (self) self->OnEndAnimationComplete();
    };
}

void UIOpenBlindBag::OnEndAnimationComplete() {
    engine::Log::Info("End animation complete.");
    // In a ten-bag opening RevealTen sends the first bag away itself, right after its card is out.
    if (!isOpenX10Pack && skeletonGraphic) MoveAway(skeletonGraphic->transform());
}

void UIOpenBlindBag::RevealOne() {
    ::UIGiftBlindBag* card = UIGiftBlindBag.get();
    if (!card) return;
    // The endless pulse of the last opening is dealt with before the scale is set below, so that
    // it does not overwrite the new starting size.
    arrItemTween.Rewind();
    card->gameObject()->SetActive(true);
    card->transform()->SetLocalPosition({0, 0, 0});
    card->transform()->SetLocalScale({1, 1, 1});
    engine::DOScale(card->transform(), 5.f, 0.5f).SetEase(engine::Ease::OutBack);
    const engine::Vector2 target = targetItemPos ? targetItemPos->anchoredPosition() : engine::Vector2{};
    engine::Ref<UIOpenBlindBag> self(this);
    engine::Ref<::UIGiftBlindBag> landed(card);
    // The pop to scale 5 takes half a second of the two-second flight, so the card is at full size
    // well before it lands and the pulse to 5.2 takes over.
    engine::DOJumpAnchorPos(card->rectTransform.get(), target, 450, 1, 2.f)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([self, landed] {
            if (!self || !landed) return;
            if (self->btnExit) self->btnExit->gameObject()->SetActive(true);
            self->arrItemTween.Kill();
            self->arrItemTween = engine::DOScale(landed->transform(), 5.2f, 1.f)
                                     .SetEase(engine::Ease::InOutQuad)
                                     .SetLoops(-1, engine::LoopType::Yoyo)
                                     .SetAutoKill(false);
            // A card that drew nothing counts as rarity 0.
            const int rare = landed->ItemGetNow ? static_cast<int>(landed->ItemGetNow->typeRare) : 0;
            if (rare < static_cast<int>(self->fxRarePack.size())) PlayFx(self->fxRarePack[rare]);
            LandCard(landed.get());
            self->SetIsOpenDone();  // the reveal ends as the card lands
        });
}

engine::Routine UIOpenBlindBag::RevealTen() {
    // Fewer cards than ten shorten the reveal, and isLast below follows this count.
    const int cards = std::min<int>(10, static_cast<int>(UIGiftBlindBagX10.size()));
    for (int i = 0; i < cards; ++i) {
        // The first card gets a moment alone before the others follow.
        if (i == 1) {
            auto& firstPause = Yielders::Get(0.5f);
            co_await firstPause;
        }
        // The next anchor comes forward to the resting height at full size; the wait below matches
        // its 0.25 seconds, so the card appears once the bag has arrived.
        if (i < static_cast<int>(pointDads.size()) && pointDads[i]) {
            engine::DOAnchorPos(pointDads[i].get(), {0, kBagRestY}, 0.25f).SetEase(engine::Ease::OutQuad);
            engine::DOScale(pointDads[i].get(), 1.f, 0.25f);
        }
        auto& toCentre = Yielders::Get(0.25f);
        co_await toCentre;
        ::UIGiftBlindBag* card = UIGiftBlindBagX10[i].get();
        if (card) {
            card->gameObject()->SetActive(true);
            card->transform()->SetLocalPosition({0, 0, 0});
            card->transform()->SetLocalScale({4, 4, 1});
            engine::DOScale(card->transform(), 1.55f, 0.5f).SetEase(engine::Ease::InQuart);
            const engine::Vector2 target =
                i < static_cast<int>(pointMoveGiftBlindBagX10.size()) && pointMoveGiftBlindBagX10[i]
                    ? pointMoveGiftBlindBagX10[i]->anchoredPosition()
                    : engine::Vector2{};
            engine::Ref<UIOpenBlindBag> self(this);
            engine::Ref<::UIGiftBlindBag> landed(card);
            // The flights all take two seconds and start one after another, so the card thrown
            // last is also the last to land and can open the exit.
            const bool isLast = i == cards - 1;
            engine::DOJumpAnchorPos(card->rectTransform.get(), target, 300, 1, 2.f)
                .SetEase(engine::Ease::OutQuart)
                .OnComplete([self, landed, isLast] {
                    if (!self) return;
                    LandCard(landed.get());
                    if (!isLast) return;
                    if (self->btnExit) self->btnExit->gameObject()->SetActive(true);
                    self->SetIsOpenDone();  // the reveal ends as the tenth card lands
                });
        }
        if (i == 0) {
            // The first card came from the bag torn by hand, which only has to leave. The extra
            // bags start with the second card, so card i pairs with extra bag i - 1.
            if (skeletonGraphic) MoveAway(skeletonGraphic->transform(), 0.3f);
            continue;
        }
        engine::UiSkeleton* extra = i - 1 < static_cast<int>(skeletonGraphicAnother.size())
                                        ? skeletonGraphicAnother[i - 1].get()
                                        : nullptr;
        // Each extra bag opens when its own tear completes; a tear cut off (the screen closing, the
        // track cleared) also lets the reveal go on, so the routine never waits for good.
        auto torn = std::make_shared<bool>(true);
        if (extra && extra->state()) {
            // The flag starts out true and turns false only once a tear is really playing. A
            // missing bag or track therefore lets the wait below pass at once.
            if (engine::TrackEntry* tear = extra->state()->SetAnimation(0, animationName, false)) {
                tear->timeScale = 5;
                *torn = false;
                // The flag is held by shared pointer because the track can finish after
                // StopAllRoutines has ended this routine, and the callbacks still write to it.
                tear->onComplete = [torn](engine::TrackEntry&) { *torn = true; };
                tear->onEnd = [torn](engine::TrackEntry&) { *torn = true; };
            }
            extra->state()->AddAnimation(0, endAnimationName, false);
        }
        auto tearDone = engine::WaitUntil([torn] { return *torn; });
        co_await tearDone;
        PlayOpenSound();
        PlayFx(fxOpenPack);
        // The queued end animation gets 0.4 seconds on screen before the empty bag drops away.
        auto& beforeLeaving = Yielders::Get(0.4f);
        co_await beforeLeaving;
        if (extra) MoveAway(extra->transform());
    }
}
