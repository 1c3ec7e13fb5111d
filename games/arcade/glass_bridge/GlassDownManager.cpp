#include "games/arcade/glass_bridge/GlassDownManager.h"

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "services/analytics/Analytics.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

int GlassDownManager::ThemeIndex(int stored, int count) {
    if (count <= 0) return 0;
    const int index = stored % count;
    return index < 0 ? index + count : index;  // a negative stored counter still names a theme
}

float GlassDownManager::HintDelay(int lvl) {
    if (lvl < 2) return 0.75f;
    if (lvl < 5) return 0.65f;
    if (lvl < 10) return 0.5f;
    return 0.4f;
}

std::string GlassDownManager::StateName() const {
    if (isDoneGame) return "over";
    if (!hintShown) return "hint";
    return isStopGame ? "jumping" : "aiming";
}

GlassTheme* GlassDownManager::Theme() const {
    return glassThemeNow ? glassThemeNow->GetComponent<GlassTheme>() : nullptr;
}

void GlassDownManager::Awake() {
    Ins = this;
    engine::Probes::Publish(*this, "step", [this] { return engine::ProbeValue{static_cast<double>(numNow + 1)}; });
    engine::Probes::Publish(*this, "state", [this] { return engine::ProbeValue{StateName()}; });
    // What a player remembers of the hint: the safe side of the next step, once the hint has shown.
    engine::Probes::Publish(*this, "safe_side", [this] {
        const int next = numNow + 1;
        if (!hintShown || next < 0 || next >= kSteps) return engine::ProbeValue{std::string("none")};
        return engine::ProbeValue{std::string(numChooses[static_cast<size_t>(next)] == 0 ? "left" : "right")};
    });
    engine::Probes::Publish(*this, "theme", [this] {
        return engine::ProbeValue{static_cast<double>(ThemeIndex(engine::Prefs::GetInt(kMapKey, 0),
                                                                 static_cast<int>(glassThemes.size())))};
    });
}

void GlassDownManager::Start() {
    Ins = this;
    engine::Ref<GlassDownManager> self(this);
    const minigame::PlayMode mode = minigame::StartMode({missionTime.get(), nullptr}, playLog_,
                                                        {.level = (levelControl ? levelControl->GetLevel() : 0) + 1,
                                                         .countdownInNormal = true,
                                                         .finiteNormal = true,
                                                         .onTimeUp = [self] {
                                                             if (self) self->TimeOverLose();
                                                         }});
    IncreateMap();
    Init();
    if (mode == minigame::PlayMode::CHALLENGE) {
        isChallenge = true;
        if (levelControl) levelControl->HideLevel();
        if (skinManager) skinManager->ChangeSkinRandom();
        timeDelay = 0.75f;
        StartGameNormal();
        return;
    }
    if (levelControl) {
        levelControl->Init();
        level = levelControl->levelNow;
    }
    timeDelay = HintDelay(level);
    if (level <= 0) {
        StartGameNormal();
        return;
    }
    if (missionTime) missionTime->SetStopTime();
    if (skinManager) skinManager->ChangeSkinRandom();
    if (uIChooseSkinGlass) {
        uIChooseSkinGlass->Show(true, true);
        uIChooseSkinGlass->Init(skinManager ? skinManager->numSkinNow : 0);
    } else {
        StartGameNormal();
    }
}

void GlassDownManager::StartGameNormal() {
    if (timesStarted++ > 0) return;  // the hint runs once a round, whichever path closes the chooser
    if (missionTime) missionTime->SetResumeTime();
    StartRoutine(DelayShowRoad());
}

void GlassDownManager::IncreateMap() {
    if (glassThemes.empty()) return;
    const int index = ThemeIndex(engine::Prefs::GetInt(kMapKey, 0), static_cast<int>(glassThemes.size()));
    glassThemeNow = engine::Templates::Instantiate(glassThemes[static_cast<size_t>(index)], transform());
    GlassTheme* theme = Theme();
    if (!theme) return;
    glassSquids[0] = theme->glassSquidLeft;
    glassSquids[1] = theme->glassSquidRight;
    SetShown(objMaskDead, !theme->isGlassMap);
}

void GlassDownManager::Init() {
    isStopGame = true;
    for (int& safe : numChooses) safe = engine::Random::Range(0, 2);
    numNow = -1;
}

engine::Routine GlassDownManager::DelayShowRoad() {
    auto& first = Yielders::Get(kHintStartSeconds);
    co_await first;
    for (int k = 0; k < kSteps; ++k) {
        auto& row = glassSquids[static_cast<size_t>(numChooses[static_cast<size_t>(k)])];
        if (static_cast<size_t>(k) < row.size() && row[static_cast<size_t>(k)])
            SetShown(row[static_cast<size_t>(k)]->objGreen, true);
        if (k > 0) {
            auto& before = glassSquids[static_cast<size_t>(numChooses[static_cast<size_t>(k - 1)])];
            if (static_cast<size_t>(k - 1) < before.size() && before[static_cast<size_t>(k - 1)])
                SetShown(before[static_cast<size_t>(k - 1)]->objGreen, false);
        }
        PlaySound(HINT);
        auto& lit = Yielders::Get(timeDelay);
        co_await lit;
    }
    auto& last = glassSquids[static_cast<size_t>(numChooses[kSteps - 1])];
    if (last.size() >= kSteps && last[kSteps - 1]) SetShown(last[kSteps - 1]->objGreen, false);
    hintShown = true;
    if (isDoneGame) co_return;
    isStopGame = false;
    SetShown(objLeftRight, true);
}

void GlassDownManager::Update() {
    if (isStopGame || isDoneGame || !minigame::IsTap()) return;
    const int half = engine::Screen::width() / 2;
    Jump(engine::Input::mousePosition().x < static_cast<float>(half));
}

void GlassDownManager::Face(bool mirrored) {
    if (pointSpine) pointSpine->SetLocalEulerAngles({0, mirrored ? 180.f : 0.f, 0});
}

void GlassDownManager::Jump(bool left) {
    if (isStopGame || isDoneGame || numNow + 1 >= kSteps) return;
    PlaySound(JUMP);
    if (aniSquid) aniSquid->SetTriggerJump();
    isStopGame = true;
    ++numNow;
    if (pointSpine && static_cast<size_t>(numNow) < numScales.size())
        engine::DOScale(pointSpine.get(), numScales[static_cast<size_t>(numNow)], kScaleSeconds)
            .SetEase(engine::Ease::Linear);
    // Facing: from the start platform a left jump mirrors; on a row the figure faces by the row.
    Face(numNow == 0 ? left : !isLeft);
    auto& row = glassSquids[left ? 0 : 1];
    const size_t step = static_cast<size_t>(numNow);
    if (pointPlayer && step < row.size() && row[step]) {
        engine::Ref<GlassDownManager> self(this);
        engine::DOJump(pointPlayer.get(), row[step]->transform()->position(), kJumpPower, 1, kJumpSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self] {
                if (self) self->JumpDone();
            });
    }
    isLeft = left;
}

void GlassDownManager::JumpDone() {
    if (numNow >= kSteps || numNow < 0 || isDoneGame) return;
    const size_t step = static_cast<size_t>(numNow);
    const int row = isLeft ? 0 : 1;
    if (row != numChooses[step]) {
        SetUpLose();
        GlassSquid* tile = step < glassSquids[static_cast<size_t>(row)].size()
                               ? glassSquids[static_cast<size_t>(row)][step].get()
                               : nullptr;
        if (tile) {
            // The falling figure is drawn at the broken tile's depth, so the mask and the tiles
            // nearer the viewer cover it.
            auto* glass = tile->objGlass ? tile->objGlass->GetComponent<engine::WorldRenderer>() : nullptr;
            if (glass)
                for (auto& mesh : meshes)
                    if (mesh) mesh->sortingOrder = glass->sortingOrder;
            tile->Break();
            // Under water or lava the figure sinks out of sight below the broken tile's middle.
            if (objMaskDead) {
                const engine::Vector3 at = tile->transform()->position();
                objMaskDead->transform()->SetPosition({at.x, at.y - kMaskHalfHeight, at.z});
            }
        }
        return;
    }
    if (numNow < kSteps - 1) {
        isStopGame = false;
        return;
    }
    Face(!isLeft);
    SetShown(objLeftRight, false);
    PlaySound(JUMP);
    if (aniSquid) aniSquid->SetTriggerJump();
    if (pointPlayer && pointEnd) {
        engine::Ref<GlassDownManager> self(this);
        engine::DOJump(pointPlayer.get(), pointEnd->localPosition(), kGoalPower, 1, kJumpSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self] {
                if (self) self->SetUpWin();
            });
    }
    minigame::HapticPulse(40);
}

void GlassDownManager::SetUpWin() {
    if (aniSquid) aniSquid->SetIsOnlyWin();
    WinGame();
}

void GlassDownManager::SetUpLose() {
    SetShown(objLeftRight, false);
    GlassTheme* theme = Theme();
    const bool water = theme && theme->isWaterMap, lava = theme && theme->isLavaMap;
    if (water || lava)
        PlaySound(FALL);
    else if (theme && theme->isGlassMap)
        PlaySound(FALL_GLASS);
    SetShown(objTxtYou, false);
    if (aniSquid) aniSquid->SetIsOnlyLose();
    StartRoutine(FallSequence());
    minigame::HapticPulse(70);
}

engine::Routine GlassDownManager::FallSequence() {
    if (pointSpine) {
        engine::Ref<GlassDownManager> self(this);
        const engine::Vector3 at = pointSpine->localPosition();
        engine::DOLocalMove(pointSpine.get(), {at.x, at.y - kDropUnits, at.z}, kDropSeconds)
            .SetDelay(kDropDelay)
            .OnComplete([self] {
                if (self) self->LoseGame();
            });
    }
    GlassTheme* theme = Theme();
    if (!theme || !(theme->isWaterMap || theme->isLavaMap)) co_return;
    auto& wait = Yielders::Get(kSplashDelay);
    co_await wait;
    engine::ParticleSystem* splash = theme->isWaterMap ? fxWater1.get() : fxLava.get();
    if (splash && pointPlayer) {
        splash->transform()->SetPosition(pointPlayer->position());
        splash->Play();
    }
    PlaySound(theme->isWaterMap ? WATER_SPLASH : LAVA_SPLASH);
}

void GlassDownManager::LoseGame() {
    if (isDoneGame) return;
    isDoneGame = true;
    if (missionTime) missionTime->SetStopTime();
    StartRoutine(ShowLose());
}

engine::Routine GlassDownManager::ShowLose() {
    auto& wait = Yielders::Get(kLoseScreenSeconds);
    co_await wait;
    if (isChallenge) {
        if (uIGameLose) uIGameLose->Show(true);
        co_return;
    }
    if (GameManager* controller = minigame::Controller()) {
        controller->StopStartCountTime();
        Analytics::LogEventLevelLose(level + 1, controller->TimePlay, minigame::ModeName());
    }
    if (uILoseNormal) uILoseNormal->Show(true);
}

void GlassDownManager::TimeOverLose() {
    if (isDoneGame) return;
    SetShown(objLeftRight, false);
    isDoneGame = true;
    SetShown(objTxtYou, false);
    if (aniSquid) aniSquid->SetIsOnlyLose();
    if (fxDead) fxDead->Play();
    PlaySound(TIME_OVER);
    minigame::HapticPulse(70);
}

void GlassDownManager::WinGame() {
    if (isDoneGame) return;
    isDoneGame = true;
    if (missionTime) {
        missionTime->SetStopTime();
        missionTime->gameObject()->SetActive(false);
    }
    if (minigame::Controller()) minigame::CheerWin(minigame::WinCheer::EMOJI_BOTH_HUDS);
    StartRoutine(ShowWin());
}

engine::Routine GlassDownManager::ShowWin() {
    auto& wait = Yielders::Get(kWinScreenSeconds);
    co_await wait;
    if (uIGameWin) uIGameWin->Show(true, true);
    engine::Prefs::SetInt(kMapKey, engine::Prefs::GetInt(kMapKey, 0) + 1);
    if (isChallenge) co_return;
    playLog_.LogEnd(level + 1);
    if (levelControl) levelControl->SetNextLevel();
}

void GlassDownManager::PlaySound(int clip) const {
    if (soundAll) soundAll->PlayFxSound(clip);
}

void GlassDownManager::OnDestroy() {
    if (Ins.get() == this) Ins = nullptr;
    playLog_.LogOnLeaving();
}
