/*
 * Runs a round of red light from the choice of map to the end screen. Start builds the stored
 * level's map and, past the first level in normal mode, holds the round until StartGameNormal.
 * Update then drains a green timer and a yellow one and hands over to RedSequence, which waits out
 * the red and refills both timers through Init. isStopKill marks the red phase, while isDoneGame,
 * set by WinGame or LoseGame, freezes the lights and lets only the first result count.
 */
#include "games/arcade/green_red_light/GreenRedLightManager.h"

#include <cmath>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/driver/Probes.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/arcade/green_red_light/MapPieces.h"
#include "games/arcade/green_red_light/Runners.h"
#include "games/common/Counters.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/joystick/OnScreenJoystick.h"
#include "ui/mission/MissionTime.h"

namespace {
constexpr int kClipBackToGreen = 1, kClipTurnRed = 2;
const engine::Color kRedText{1, 0, 0, 1};
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const engine::Color kGreen{0, 1, 0, 1};

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void GreenRedLightManager::Awake() {
    Ins = this;
    engine::Probes::Publish(*this, "light", [this] { return engine::ProbeValue{LightName()}; });
    engine::Probes::Publish(*this, "player_x", [this] {
        return engine::ProbeValue{playMove ? static_cast<double>(playMove->transform()->position().x) : 0.0};
    });
    engine::Probes::Publish(*this, "player_y", [this] {
        return engine::ProbeValue{playMove ? static_cast<double>(playMove->transform()->position().y) : 0.0};
    });
    // The finish is looked up by name under the current map at each reading; without a map or a
    // child called Finish the probe gives 0.
    engine::Probes::Publish(*this, "finish_y", [this] {
        engine::Transform* finish = objMapNew ? objMapNew->transform()->Find("Finish") : nullptr;
        return engine::ProbeValue{finish ? static_cast<double>(finish->position().y) : 0.0};
    });
    engine::Probes::Publish(*this, "caught", [this] {
        return engine::ProbeValue{playMove && playMove->isGameLose ? 1.0 : 0.0};
    });
    engine::Probes::Publish(*this, "shielded", [this] {
        return engine::ProbeValue{playMove && playMove->isHaveShield ? 1.0 : 0.0};
    });
    engine::Probes::Publish(*this, "state", [this] {
        return engine::ProbeValue{std::string(isDoneGame ? "over" : isChooseSkin ? "choosing" : "running")};
    });
    engine::Probes::Publish(*this, "level", [this] { return engine::ProbeValue{static_cast<double>(lvl + 1)}; });
}

// Yellow is what remains between the green timer dropping below zero and Update raising
// isStopKill.
std::string GreenRedLightManager::LightName() const {
    if (isStopKill) return "red";
    return timeGreenLight >= 0 ? "green" : "yellow";
}

void GreenRedLightManager::PlaySound(int clip) const {
    if (soundAll) soundAll->PlayFxSound(clip);
}

AllMap* GreenRedLightManager::Map() const {
    return objMapNew ? objMapNew->GetComponent<AllMap>() : nullptr;
}

// Returns an index that is valid for objMaps unless the list is empty, when it gives 0 and Start
// creates no map. With five maps and a stored 7, the counter's answer differs from the stored
// value and play resumes at map 1.
int GreenRedLightManager::GetLevelNormal() const {
    const int count = static_cast<int>(objMaps.size());
    if (count == 0) return 0;
    const int stored = engine::Prefs::GetInt(kLevelKey, 0);
    const minigame::LevelCounter counter(kLevelKey, count, 0);
    const int read = counter.Get();  // logs a stored value outside the maps
    if (read == stored) return read;
    return count > 1 ? 1 : 0;  // the first map is the tutorial, played once
}

// With five maps, level 4 is stored as it is, while level 5 is stored as 1.
void GreenRedLightManager::SetLevelNormal(int level) const {
    const int count = static_cast<int>(objMaps.size());
    // After the last map play resumes at map 1; with one map there is nothing past it.
    engine::Prefs::SetInt(kLevelKey, level > count - 1 ? (count > 1 ? 1 : 0) : level);
}

void GreenRedLightManager::Start() {
    Ins = this;
    Init();
    if (txtTime) txtTime->text = "0" + std::to_string(RoundHalfEven(timeGreenLight + timeDelayStop));
    // A non-zero value means the free shield has been used, so the button offers the rewarded ad
    // instead.
    isVideo = engine::Prefs::GetInt(kTutShieldKey, 0) != 0;
    SetShown(objVideoShield, isVideo);
    SetShown(objOneShield, !isVideo);
    lvl = GetLevelNormal();
    if (!objMaps.empty()) objMapNew = engine::Templates::Instantiate(objMaps[static_cast<size_t>(lvl)], transform());
    const bool challenge = minigame::ModePlayed() == minigame::PlayMode::CHALLENGE;
    // The countdown runs in both modes; its end is the runner's time-out.
    engine::Ref<GreenRedLightManager> self(this);
    // The level is passed one-based, and the callback holds a Ref that it tests, because the
    // countdown may end after this object is gone.
    minigame::StartMode({missionTime.get(), nullptr}, playLog_,
                        {.level = lvl + 1,
                         .countdownInNormal = true,
                         .finiteNormal = true,
                         .onTimeUp = [self] {
                             if (self && self->playMove) self->playMove->DeadTime();
                         }});
    // Challenge has no skin chooser to wait for, so the bombs start here; it also goes without the
    // shield button and level text.
    if (challenge) {
        isChallenge = true;
        SetShown(btnShield ? engine::Ref<engine::GameObject>(btnShield->gameObject()) : nullptr, false);
        if (txtLevel) txtLevel->gameObject()->SetActive(false);
        if (AllMap* map = Map()) map->PlayBomb();
        if (skinManager) skinManager->ChangeSkinRandom();
    } else {
        if (btnShield) btnShield->onClick.AddListener(this, [this] { OnClickBtnShield(); });
        if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(lvl + 1);
        if (lvl > 0) {
            if (skinManager) skinManager->ChangeSkinRandom();
            if (joystick) joystick->Show(false);
            if (uIChooseSkinSquid) {
                uIChooseSkinSquid->Show(true, true);
                uIChooseSkinSquid->Init(skinManager ? skinManager->numSkinNow : 0);
            }
            // The countdown was handed to StartMode above, so it is held while the player chooses
            // a skin; StartGameNormal resumes it.
            if (missionTime) missionTime->SetStopTime();
            isChooseSkin = true;
        }
    }
    SetShown(objArrowTut, lvl == 0);
}

// Ends the choosing phase: clearing isChooseSkin lets Update run the lights again, and the bombs
// begin only now so that none run behind the chooser.
void GreenRedLightManager::StartGameNormal() {
    ++timesStarted;
    if (joystick) joystick->Show(true);
    if (uIChooseSkinSquid) uIChooseSkinSquid->Show(false, true);
    if (missionTime) missionTime->SetResumeTime();
    isChooseSkin = false;
    if (AllMap* map = Map()) map->PlayBomb();
}

// Begins a green phase. timeAll keeps the full green length, which Update needs to work out the
// ring's fill as timeGreenLight drains.
void GreenRedLightManager::Init() {
    SetShown(objLightRed, false);
    SetShown(objLightGreen, true);
    if (imgGreenLight) imgGreenLight->fillAmount = 0;
    TurnOnTraffic(2);
    timeGreenLight = timeAll = engine::Random::Range(kGreenMin, kGreenMax);
    timeDelayStop = kYellowSeconds;
}

void GreenRedLightManager::TurnOnTraffic(int n) {
    // Update asks for yellow on every yellow frame, so a repeated request stops here.
    if (n == numTraffic) return;
    numTraffic = n;
    for (size_t i = 0; i < imgTraffic.size(); ++i) {
        if (!imgTraffic[i]) continue;
        // Sprites and colours lie in pairs, unlit then lit, for lamps 0 red, 1 yellow and 2 green.
        // For n = 1 the picks are 0, 3 and 4, which lights only the middle lamp.
        const size_t pick = 2 * i + (static_cast<int>(i) == n ? 1 : 0);
        if (pick < spriteTraffic.size()) imgTraffic[i]->sprite = spriteTraffic[pick];
        if (pick < lampColors.size()) imgTraffic[i]->color = lampColors[pick];
    }
    const engine::Color color = n == 0 ? kRedText : n == 1 ? kYellow : kGreen;
    if (txtTime) txtTime->color = color;
    if (n != 0 && imgGreenLight) imgGreenLight->color = color;
}

void GreenRedLightManager::Update() {
    if (isDoneGame || isChooseSkin) return;
    const float dt = engine::Time::deltaTime;
    if (timeGreenLight >= 0) {
        timeGreenLight -= dt;
        // The ring covers green and yellow together. With 3 s of green and 1 s of yellow it falls
        // from 1 to 0.25 during green.
        if (imgGreenLight) imgGreenLight->fillAmount = 1 - (timeAll - timeGreenLight) / (timeAll + timeDelayStop);
        if (txtTime) txtTime->text = "0" + std::to_string(RoundHalfEven(timeGreenLight + timeDelayStop));
    } else if (timeDelayStop >= 0) {
        timeDelayStop -= dt;
        TurnOnTraffic(1);
        if (txtTime) txtTime->text = "0" + std::to_string(RoundHalfEven(timeDelayStop));
        // Continues from where green ended: 1 / (1 + 3) = 0.25 in the same example, then on
        // towards 0.
        if (imgGreenLight) imgGreenLight->fillAmount = timeDelayStop / (timeDelayStop + timeAll);
    } else if (!isStopKill) {
        PlaySound(kClipTurnRed);
        // Raised before the routine starts, so that later frames of the red phase don't start a
        // second one.
        isStopKill = true;
        StartRoutine(RedSequence());
    }
}

engine::Routine GreenRedLightManager::RedSequence() {
    TurnOnTraffic(0);
    if (lvl == 0 && doMoveArrow) doMoveArrow->Pause();
    SetShown(bossFront, true);
    SetShown(bossBack, false);
    SetShown(objLightRed, true);
    SetShown(objLightGreen, false);
    auto& wait = Yielders::Get(kRedSeconds);
    co_await wait;
    // The round can end during the wait; the lights and the boss then stay as they are.
    if (isDoneGame) co_return;
    PlaySound(kClipBackToGreen);
    // The timers must be refilled by the time isStopKill drops, or Update would find both below
    // zero and turn red again at once.
    Init();
    isStopKill = false;
    SetShown(bossFront, false);
    SetShown(bossBack, true);
    if (lvl == 0 && doMoveArrow) doMoveArrow->Play();
}

void GreenRedLightManager::OnClickBtnShield() {
    if (isChallenge || !playMove) return;
    if (isVideo) {
        // The ad may outlast the round, so the callback holds its own Ref to the runner rather
        // than going through the manager.
        engine::Ref<PlayerMove> runner = playMove;
        TalmorAdManager::ShowAdsReward(
            [runner] {
                if (runner) runner->TurnOnShield();  // a reward after the round is gone touches nothing
            },
            "video_shield_squid", true);
        return;
    }
    playMove->TurnOnShield();
    // Saved at once, so the free shield is spent for later rounds too, and the next press goes to
    // the ad.
    engine::Prefs::SetInt(kTutShieldKey, 1);
    isVideo = true;
    SetShown(objVideoShield, true);
    SetShown(objOneShield, false);
}

void GreenRedLightManager::WinGame() {
    // A runner already caught can't win, even if LoseGame has yet to set isDoneGame.
    if (isDoneGame || (playMove && playMove->isGameLose)) return;
    // Logged before the increment, because this event takes the zero-based level just played.
    // Winning at lvl 2 logs 2 here, stores 3, and gives LogEnd 3, the one-based number that Start
    // passed to StartMode.
    Analytics::LogEndGameRedLight(lvl, true);
    ++lvl;
    SetLevelNormal(lvl);
    if (playMove && playMove->aniPlayer) playMove->aniPlayer->SetIsWin();
    isDoneGame = true;
    if (joystick) joystick->SetInteractable(false);
    if (missionTime) {
        missionTime->SetStopTime();
        missionTime->gameObject()->SetActive(false);
    }
    minigame::CheerWin(minigame::WinCheer::EMOJI_BOTH_HUDS);
    if (btnShield) btnShield->gameObject()->SetActive(false);
    StartRoutine(ShowWin());
    if (!isChallenge) playLog_.LogEnd(lvl);
}

engine::Routine GreenRedLightManager::ShowWin() {
    auto& wait = Yielders::Get(kWinScreenSeconds);
    co_await wait;
    if (uIGameWin) uIGameWin->Show(true, true);
}

// Leaves lvl alone, so the stored level is unchanged and ShowLose can still report the level that
// was lost.
void GreenRedLightManager::LoseGame() {
    if (isDoneGame) return;
    isDoneGame = true;
    if (joystick) joystick->SetInteractable(false);
    if (missionTime) missionTime->SetStopTime();
    StartRoutine(ShowLose());
}

engine::Routine GreenRedLightManager::ShowLose() {
    auto& wait = Yielders::Get(kLoseScreenSeconds);
    co_await wait;
    Analytics::LogEndGameRedLight(lvl, false);
    // Challenge has its own lose screen and leaves before the normal mode's timing and level-lose
    // event.
    if (isChallenge) {
        if (uIGameLose) uIGameLose->Show(true);
        co_return;
    }
    if (uILoseNormal) uILoseNormal->Show(true);
    if (GameManager* controller = minigame::Controller()) {
        controller->StopStartCountTime();
        Analytics::LogEventLevelLose(lvl + 1, controller->TimePlay, minigame::ModeName());
    }
}

void GreenRedLightManager::OnDestroy() {
    // Another instance may have taken over Ins in its Awake or Start, so it is cleared only while
    // it still points here.
    if (Ins.get() == this) Ins = nullptr;
    playLog_.LogOnLeaving();
}
