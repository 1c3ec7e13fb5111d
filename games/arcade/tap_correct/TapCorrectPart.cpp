/*
 * Plays a level as a row of parts, one at a time. Start reads the stored level, picks its
 * templates and creates the first part; a tap then runs Strike, which judges at once and lands
 * later in HitLanded or MissLanded. After a hit, DelayChallenge either slides the part out and
 * brings the next or wins the level. isStopGame blocks taps between strikes and isGameDone blocks
 * a second ending; Revive clears both and keeps the progress. The end screens and their analytics
 * events come from delayed routines.
 */
#include "games/arcade/tap_correct/TapCorrectPart.h"

#include <algorithm>
#include <utility>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "games/arcade/tap_correct/TapCorrectShared.h"
#include "games/common/MiniGame.h"
#include "games/common/UiRevive.h"
#include "services/analytics/Analytics.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"

namespace {
constexpr engine::Color kMissTint{1, 0.6f, 0.6f, 1};
constexpr int kHitPulseMs = 50;
constexpr int kRandomParts = 5;
}  // namespace

std::vector<int> TapCorrectPart::PartsOfLevel(int level, int count, engine::Rng& rng) {
    std::vector<int> parts;
    // Indexes outside the template list are dropped. With 10 templates, level 3 asks for 8 to 11
    // and gets 8 and 9; a row wholly past the end comes back empty, which UpdateTapParts handles.
    auto range = [&](int first, int last) {
        for (int i = std::max(0, first); i <= last; ++i)
            if (i < count) parts.push_back(i);
    };
    switch (level) {
        case 0: range(0, 1); break;
        case 1: range(2, 4); break;
        case 2: range(5, 7); break;
        case 3: range(8, 11); break;
        // The last four templates: with 12 of them 8 to 11, with 3 of them -1 to 2, which is
        // clipped to 0 to 2.
        case 4: range(count - 4, count - 1); break;
        default: {
            // Gives each index a random key, sorts by key and takes the first five. Since an index
            // enters once, no part repeats; with 3 templates the result is those 3 in random
            // order.
            std::vector<std::pair<double, int>> keyed;
            for (int i = 0; i < count; ++i) keyed.push_back({rng.UnitExclusive(), i});
            std::sort(keyed.begin(), keyed.end());
            for (int i = 0; i < std::min(kRandomParts, count); ++i) parts.push_back(keyed[i].second);
        }
    }
    return parts;
}

float TapCorrectPart::ScreenFactor(int width, int height) {
    // A screen with no size gets the neutral factor, which also avoids dividing by zero.
    if (width <= 0 || height <= 0) return 1;
    // 1.7777778 is 16 / 9. A 1080 by 1920 screen gives 1, and 1080 by 2400 gives 1.7777778 * 0.45
    // = 0.8, so hit radii shrink to four fifths there.
    return std::min(1.f, 1.7777778f * static_cast<float>(width) / static_cast<float>(height));
}

void TapCorrectPart::Awake() {
    Ins = this;
    // Between parts there may be no current part, so the probes then answer with null points and a
    // radius of 0. The radius is the same product that Strike compares against.
    tap_correct::PublishAimProbes(
        *this, {.judged = [this] { return tapPartNow ? tapPartNow->pointMoveUp.get() : nullptr; },
                .target = [this] { return tapPartNow ? tapPartNow->pointCheck.get() : nullptr; },
                .radius = [this] { return tapPartNow ? tapPartNow->disCheck * numScreen : 0.f; },
                .state = [this] { return tap_correct::PlayState(isStopGame, isGameDone); }});
    engine::Probes::Publish(*this, "part", [this] { return engine::ProbeValue{static_cast<double>(numPartNow)}; });
    engine::Probes::Publish(*this, "parts", [this] { return engine::ProbeValue{static_cast<double>(numPartsAll)}; });
    engine::Probes::Publish(*this, "level", [this] { return engine::ProbeValue{static_cast<double>(levelNow)}; });
}

int TapCorrectPart::GetLevel() const {
    const int stored = engine::Prefs::GetInt(kLevelKey, 0);
    if (stored >= 0) return stored;
    engine::Log::Warn("TapCorrectPart: stored level {} is below 0; level 0 is played", stored);
    return 0;
}

void TapCorrectPart::SetLevelWin() const {
    // Written from levelNow, not from the stored value, so a repeated call would not skip a level.
    // levelNow itself stays put, and the win event logged later still names the level just won.
    engine::Prefs::SetInt(kLevelKey, levelNow + 1);
}

void TapCorrectPart::Start() {
    numScreen = ScreenFactor(engine::Screen::width(), engine::Screen::height());
    // Must run before the caption and the start event, because it sets levelNow. Both show levels
    // counted from 1, so stored level 0 reads "LEVEL 1".
    UpdateTapParts();
    if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(levelNow + 1);
    if (uiRevive) {
        engine::Ref<TapCorrectPart> self(this);
        uiRevive->OnRevive.AddListener([self] { if (self) self->Revive(); });
        uiRevive->OnLose.AddListener([self] { if (self) self->ShowUILose(); });
    }
    if (GameManager* controller = minigame::Controller()) controller->SetupStartCountTime();
    Analytics::LogEventLevelStart(levelNow + 1, minigame::ModeName());
}

void TapCorrectPart::UpdateTapParts() {
    levelNow = GetLevel();
    // A new generator on each call, so the random levels draw a different row when played again.
    engine::Rng rng = engine::Rng::FromEntropy();
    tapParts.clear();
    for (int index : PartsOfLevel(levelNow, static_cast<int>(tapPartsOrigins.size()), rng))
        tapParts.push_back(tapPartsOrigins[static_cast<size_t>(index)]);
    numPartsAll = static_cast<int>(tapParts.size());
    numPartNow = 0;
    // Slots beyond the number of parts are hidden. If there are more parts than slots, the extra
    // parts have no tick, and FillTick merely logs that.
    for (size_t i = 0; i < objTick.size(); ++i)
        if (objTick[i]) objTick[i]->SetActive(static_cast<int>(i) < numPartsAll);
    CentreTicks();
    // An empty row must stop here, because CreateNewTap indexes tapParts without a check.
    if (numPartsAll == 0) {
        engine::Log::Error("TapCorrectPart: level {} has no part among {} templates", levelNow,
                           tapPartsOrigins.size());
        isStopGame = true;
        return;
    }
    CreateNewTap();
}

// The shown slots keep their authored spacing and sit centred under the caption.
void TapCorrectPart::CentreTicks() {
    if (objTick.size() < 2 || !objTick[0] || !objTick[1]) return;
    engine::RectTransform* first = engine::ui::GetRectTransform(objTick[0].get());
    engine::RectTransform* second = engine::ui::GetRectTransform(objTick[1].get());
    if (!first || !second) return;
    // The spacing is read before the loop moves any slot.
    const float spacing = second->anchoredPosition().x - first->anchoredPosition().x;
    const int shown = std::min(numPartsAll, static_cast<int>(objTick.size()));
    for (int i = 0; i < shown; ++i) {
        engine::RectTransform* slot = objTick[static_cast<size_t>(i)] ? engine::ui::GetRectTransform(objTick[static_cast<size_t>(i)].get()) : nullptr;
        if (!slot) continue;
        // Centres the row on x 0: with a spacing of 100, three slots go to -100, 0 and 100, and
        // two go to -50 and 50. The height is kept.
        slot->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * spacing,
                                   slot->anchoredPosition().y});
    }
}

// Needs numPartNow to be a valid index into tapParts. If the template fails, the copy is
// destroyed, tapPartNow is left null and taps stay blocked.
void TapCorrectPart::CreateNewTap() {
    engine::GameObject* copy = engine::Templates::Instantiate(tapParts[static_cast<size_t>(numPartNow)], transform());
    TapPart* part = copy ? copy->GetComponent<TapPart>() : nullptr;
    if (!part || !part->HasItsParts()) {
        engine::Log::Error("TapCorrectPart: template '{}' gives no whole TapPart", tapParts[static_cast<size_t>(numPartNow)]);
        if (copy) engine::Destroy(copy);
        tapPartNow = nullptr;
        isStopGame = true;
        return;
    }
    tapPartNow = part;
    part->doMoveLoop->Play();
}

void TapCorrectPart::Update() {
    if (isStopGame || !tapPartNow || !minigame::IsTap()) return;
    Strike();
}

void TapCorrectPart::Strike() {
    isStopGame = true;
    TapPart* part = tapPartNow.get();
    part->doMoveLoop->Pause();
    const float d = tap_correct::PlanarDistance(*part->pointMoveUp, *part->pointCheck);
    // The radius is scaled by the screen factor: a disCheck of 0.5 on a screen with factor 0.8
    // accepts distances up to and including 0.4.
    const bool hit = d <= part->disCheck * numScreen;
    engine::Ref<TapCorrectPart> self(this);
    engine::Ref<TapPart> struck(part);
    engine::DOMove(part->pointDrill.get(), part->pointMoveDown->position(), hit ? kStrikeHitSeconds : kStrikeMissSeconds)
        .OnComplete([self, struck, hit] {
            // A landing counts only for the part that was struck. If the part has been replaced in
            // the meantime, the callback does nothing.
            if (!self || self->tapPartNow != struck) return;
            if (hit)
                self->HitLanded();
            else
                self->MissLanded();
        });
}

void TapCorrectPart::HitLanded() {
    TapPart* part = tapPartNow.get();
    if (soundAll) soundAll->PlayFxSound(part->indexSoundTouch);
    // The moving piece is switched off and the board's own nail switched on in the same step, so
    // one takes the other's place.
    part->pointDrill->gameObject()->SetActive(false);
    if (part->vfxBuff) part->vfxBuff->Play();
    if (part->nailWoodNow->pointNail) part->nailWoodNow->pointNail->gameObject()->SetActive(true);
    StartRoutine(DelayChallenge());
    part->nailWoodNow->PlayActionMove();
    minigame::HapticPulse(kHitPulseMs);
}

void TapCorrectPart::MissLanded() {
    if (soundAll) soundAll->PlayFxSound(kMissClip);
    LoseGame();
}

void TapCorrectPart::FillTick(int index) {
    if (index >= 0 && index < static_cast<int>(imgTick.size()) && imgTick[static_cast<size_t>(index)]) {
        imgTick[static_cast<size_t>(index)]->color = spriteTick;
        return;
    }
    engine::Log::Warn("TapCorrectPart: no tick slot {} to fill ({} authored)", index, imgTick.size());
}

engine::Routine TapCorrectPart::DelayChallenge() {
    auto& beforeNext = Yielders::Get(kNextPartSeconds);
    co_await beforeNext;
    ++numPartNow;
    if (numPartNow < numPartsAll) {
        MoveTapOld();
        auto& afterSlide = Yielders::Get(kAfterSlideSeconds);
        co_await afterSlide;
        ChangeTap();
        co_return;
    }
    FillTick(numPartNow - 1);
    WinGame();
}

void TapCorrectPart::MoveTapOld() {
    tapPartOld = tapPartNow;
    if (!tapPartOld) return;
    engine::Transform* old = tapPartOld->transform();
    engine::Vector3 to = old->localPosition();
    to.x = kSlideOutX;
    engine::GameObject* object = tapPartOld->gameObject();
    // The callback holds the object itself, not tapPartOld, so it destroys the right part whatever
    // the fields point to by then.
    engine::Ref<engine::GameObject> going(object);
    engine::DOLocalMove(old, to, kSlideOutSeconds).OnComplete([going] {
        if (going) engine::Destroy(going.get());
    });
}

void TapCorrectPart::ChangeTap() {
    FillTick(numPartNow - 1);
    CreateNewTap();
    // Play reopens only if a part was really made; after a failure the block set by CreateNewTap
    // stands.
    if (tapPartNow) isStopGame = false;
}

void TapCorrectPart::LoseGame() {
    if (isGameDone) return;
    if (tapPartNow) {
        if (tapPartNow->spriteRendererMove) tapPartNow->spriteRendererMove->color = kMissTint;
        if (tapPartNow->spriteRendererMove2) tapPartNow->spriteRendererMove2->color = kMissTint;
    }
    isStopGame = true;
    isGameDone = true;
    StartRoutine(DelayLose());
}

engine::Routine TapCorrectPart::DelayLose() {
    auto& beforeScreen = Yielders::Get(kLoseSeconds);
    co_await beforeScreen;
    // numPartNow counts the parts already passed, so a miss on the first or second part goes
    // straight to the lose screen, and from the third part on the revive offer comes instead.
    if (numPartNow <= 1 || !uiRevive) {
        if (uIGameLose) uIGameLose->Show(true);
    } else {
        uiRevive->Show(true, true);
    }
    GameManager* controller = minigame::Controller();
    if (controller) controller->StopStartCountTime();
    Analytics::LogEventLevelLose(levelNow + 1, controller ? controller->TimePlay : 0, minigame::ModeName());
}

void TapCorrectPart::ShowUILose() {
    if (uIGameLose) uIGameLose->Show(true);
}

void TapCorrectPart::Revive() {
    // Cleared before CreateNewTap, which may have to block taps again. numPartNow is untouched, so
    // the missed part is created anew and the filled ticks stay.
    isStopGame = false;
    isGameDone = false;
    if (tapPartNow) engine::Destroy(tapPartNow->gameObject());
    tapPartNow = nullptr;
    CreateNewTap();
}

void TapCorrectPart::WinGame() {
    if (isGameDone) return;
    isStopGame = true;
    isGameDone = true;
    if (minigame::Controller()) minigame::CheerWin(minigame::WinCheer::EMOJI_BOTH_HUDS);
    StartRoutine(DelayWinGame());
    // The level is stored right away, without waiting for the win screen 1.5 seconds later.
    SetLevelWin();
}

engine::Routine TapCorrectPart::DelayWinGame() {
    auto& beforeScreen = Yielders::Get(kWinScreenSeconds);
    co_await beforeScreen;
    if (uIGameWin) uIGameWin->Show(true, true);
    GameManager* controller = minigame::Controller();
    // The clock is stopped before TimePlay is read for the event; without a controller the time is
    // logged as 0.
    if (controller) controller->StopStartCountTime();
    Analytics::LogEventLevelWin(levelNow + 1, controller ? controller->TimePlay : 0, minigame::ModeName());
}

void TapCorrectPart::OnDestroy() {
    if (Ins.get() == this) Ins = nullptr;
}
