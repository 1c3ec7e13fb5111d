/*
 * Runs a loop of drops and catches until one of two endings. A tap in Update swaps the claw's
 * picture for a falling Toy, and WaitCloseClaw loads the claw again after a pause. The toy reports
 * its catch through ActExitDone to OnExitDone, which slides the ground piece and passes the catch
 * to missionCount. OnMissionCountDone and OnTimeOut both lead to WaitShowEndGame, and
 * currentGameState lets only the first of them through. The claw picture's active flag is the
 * second piece of shared state: it decides whether a tap counts.
 */
#include "games/puzzles/drop_toy/DropToyContrller.h"

#include <cmath>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "services/analytics/Analytics.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace DropToy {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::LOBBY: return "LOBBY";
        case GameState::IN_GAME: return "IN_GAME";
        case GameState::END_GAME: return "END_GAME";
    }
    return "";
}

void ShowPicture(engine::SpriteRenderer& renderer, const ToyPicture& picture) {
    renderer.shape = picture.shape;
    renderer.color = picture.color;
    renderer.size = picture.size;
    renderer.points = picture.points;
    // The corners scale with the picture's width: a picture 1 wide gets a radius of 0.18, one 2
    // wide gets 0.36.
    renderer.cornerRadius = picture.size.x * 0.18f;
}

void Toy::Setup(const ToyPicture& spr) {
    if (sprRenderer) ShowPicture(*sprRenderer, spr);
    isExitDone = false;
}

engine::RigidBody2D* Toy::Body() const {
    return gameObject()->GetComponent<engine::RigidBody2D>();
}

// isHit and isExitDone make each reaction happen once per toy. A toy whose very first touch is the
// exit goes through both parts in one call, with both sounds and both pulses.
void Toy::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isExitDone) return;
    SoundManager* sound = SoundManager::Instance.get();
    if (!isHit) {
        isHit = true;
        if (sound) sound->PlaySoundHit();
        minigame::HapticPulse(kHitPulseMs);
    }
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag(kExitTag)) return;
    if (sound) sound->PlaySoundExit();
    minigame::HapticPulse(kExitPulseMs);
    // Set before the event goes out, so a further touch of the exit returns at the top and the
    // catch isn't counted twice.
    isExitDone = true;
    ActExitDone.Invoke();
    if (!sprRenderer) return;
    engine::SpriteRenderer* picture = sprRenderer.get();
    // The tween ends 3 seconds after the catch (2 of delay, 1 of fade), so the toy is held by a
    // Ref and looked up again then, in case it has gone by that time. It is switched off, not
    // destroyed, and its entry stays in droppedToys.
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::To<float>(
        picture, [picture] { return picture->color.a; }, [picture](float a) { picture->color.a = a; }, 0.f,
        kFadeSeconds)
        .SetDelay(kFadeDelaySeconds)
        .OnComplete([self] {
            if (engine::GameObject* toy = self.get()) toy->SetActive(false);
        });
}

void SoundManager::Awake() {
    Instance = this;
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    // The setting is read once, here. Without player data the source stays audible.
    if (audioSource) audioSource->SetMute(data && !data->GetSoundSetting());
}

void SoundManager::OnDestroy() {
    // Cleared only if it still points here, so a player that has since taken the place keeps it.
    if (Instance.get() == this) Instance = nullptr;
}

void SoundManager::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && audioSource) audioSource->PlayOneShot(clip);
}

}  // namespace DropToy

using DropState = DropToy::GameState;

void DropToyContrller::Awake() {
    LevelManager::Awake();
    engine::Probes::Publish(*this, "state",
                            [this] { return engine::ProbeValue{std::string(DropToy::ToString(currentGameState))}; });
    engine::Probes::Publish(*this, "claw_ready", [this] { return engine::ProbeValue{ClawReady() ? 1.0 : 0.0}; });
    engine::Probes::Publish(*this, "catches", [this] {
        return engine::ProbeValue{static_cast<double>(missionCount ? missionCount->numNow : 0)};
    });
    engine::Probes::Publish(*this, "target", [this] {
        return engine::ProbeValue{static_cast<double>(missionCount ? missionCount->numMission : 0)};
    });
    engine::Probes::Publish(*this, "toys_falling",
                            [this] { return engine::ProbeValue{static_cast<double>(ToysFalling())}; });
    engine::Probes::Publish(*this, "ground_x", [this] {
        return engine::ProbeValue{objGround ? static_cast<double>(objGround->localPosition().x) : 0.0};
    });
}

void DropToyContrller::Start() {
    LevelManager::Start();
    SetupToy();
    // The first game asks for fewer catches: its target is drawn below 3 until the first win.
    if (missionCount && engine::Prefs::GetInt(kWinKey, 0) == 0) missionCount->numMax = kFirstGameNumMax;
    // Comes after the numMax change above, so StartMode is handed a missionCount that already has
    // the first game's limit.
    const minigame::PlayMode mode =
        minigame::StartMode({missionTime.get(), missionCount.get()}, playLog_,
                            {.challengeTarget = true,
                             .countdownInNormal = true,
                             .targetInNormal = true,
                             .finiteNormal = true,
                             .onTimeUp = minigame::Bound(*this, &DropToyContrller::OnTimeOut),
                             .onMissionDone = minigame::Bound(*this, &DropToyContrller::OnMissionCountDone)});
    isChallenge = mode == minigame::PlayMode::CHALLENGE;
    // The campaign's bar across the top covers the target's place: the target goes beside the
    // countdown there, clear of the claw's rail below.
    if (auto* rect = missionCount ? dynamic_cast<engine::RectTransform*>(missionCount->transform()) : nullptr;
        rect && isChallenge)
        rect->SetAnchoredPosition(rect->anchoredPosition() + kChallengeTargetShift);
    currentGameState = DropState::LOBBY;
}

// The held picture doubles as the claw's lock: DropToyNow hides it and WaitCloseClaw shows it
// again, and no tap drops a toy in between.
bool DropToyContrller::ClawReady() const {
    return sprSpawnToy && sprSpawnToy->gameObject()->activeSelf();
}

int DropToyContrller::ToysFalling() const {
    int falling = 0;
    for (const auto& ref : droppedToys) {
        const DropToy::Toy* toy = ref.get();
        if (!toy || toy->isExitDone || !toy->gameObject()->activeInHierarchy()) continue;
        const engine::RigidBody2D* body = toy->Body();
        // Speeds up to 0.2 count as lying still, so a toy resting on a peg with a slight jitter
        // isn't reported as falling.
        if (body && body->velocity().Length() > 0.2f) ++falling;
    }
    return falling;
}

void DropToyContrller::Update() {
    // LOBBY lets taps through as well: the first drop is what moves the game to IN_GAME.
    if (currentGameState == DropState::END_GAME || !ClawReady()) return;
    if (minigame::IsTap()) DropToyNow();
}

// Needs ClawReady to hold, as sprSpawnToy is used here without a check. A template that gives no
// toy is logged, and the claw still opens and reloads, so play can go on.
void DropToyContrller::DropToyNow() {
    if (DropToy::SoundManager* sound = DropToy::SoundManager::Instance.get()) sound->PlaySoundDrop();
    const engine::Vector3 at = sprSpawnToy->transform()->position();
    engine::GameObject* object = engine::Templates::Instantiate(prefabToy, transform());
    DropToy::Toy* toy = object ? object->GetComponent<DropToy::Toy>() : nullptr;
    if (toy) {
        object->transform()->SetPosition({at.x, at.y, 0});
        object->transform()->SetRotation(engine::Quaternion::identity());
        // idToy still belongs to the picture in the claw, because SetupToy draws the next one only
        // after the claw closes. The falling toy therefore looks like the one that was held.
        if (!listSprToys.empty()) toy->Setup(listSprToys[static_cast<size_t>(idToy)]);
        toy->ActExitDone.AddListener(this, [this] { OnExitDone(); });
        droppedToys.emplace_back(toy);
    } else {
        engine::Log::Error("DropToyContrller: the toy template '{}' gives no toy", prefabToy);
    }
    sprSpawnToy->gameObject()->SetActive(false);
    SetStateOpenClaw(true);
    StartRoutine(WaitCloseClaw());
    currentGameState = DropState::IN_GAME;
}

void DropToyContrller::SetupToy() {
    if (listSprToys.empty()) return;
    // idToy is used directly as an index here and in DropToyNow, so it has to stay between 0 and
    // the list's size less 1. An empty list leaves it as it was.
    idToy = engine::Random::Range(0, static_cast<int>(listSprToys.size()));
    if (sprSpawnToy) DropToy::ShowPicture(*sprSpawnToy, listSprToys[static_cast<size_t>(idToy)]);
}

void DropToyContrller::SetStateOpenClaw(bool isOpen) {
    for (const auto& claw : listObjClaws)
        if (claw) claw->SetActive(false);
    const size_t shown = isOpen ? 1 : 0;
    // With a single object in the list, opening hides it and shows nothing in its place until the
    // claw closes.
    if (shown < listObjClaws.size() && listObjClaws[shown]) listObjClaws[shown]->SetActive(true);
}

engine::Routine DropToyContrller::WaitCloseClaw() {
    auto& wait = Yielders::Get(kCloseClawSeconds);
    co_await wait;
    SetStateOpenClaw(false);
    // The new picture is chosen while the holder is still hidden, so the old toy doesn't flash up
    // in the claw. Showing the holder is what allows the next tap.
    SetupToy();
    if (sprSpawnToy) sprSpawnToy->gameObject()->SetActive(true);
}

void DropToyContrller::OnExitDone() {
    // Toys already in the air can still reach the exit after the game has ended; those catches
    // neither move the ground nor count.
    if (currentGameState == DropState::END_GAME) return;
    if (objGround) {
        const engine::Vector3 from = objGround->localPosition();
        // With groundRange at 2.5 the piece lands anywhere from -2.5 to 2.5 across, keeping its
        // height and depth.
        const float x = engine::Random::Range(-groundRange, groundRange);
        engine::Tweens::Kill(objGround.get());  // a catch during the last slide sends it on from where it is
        engine::DOLocalMove(objGround.get(), {x, from.y, from.z}, groundMoveSeconds);
    }
    if (missionCount) missionCount->CheckMissionDone();
}

void DropToyContrller::OnMissionCountDone() {
    if (currentGameState == DropState::END_GAME) return;
    if (missionTime) missionTime->SetStopTime();
    // Set at once rather than after the end screen's wait, so the countdown can't add a loss to
    // this win, nor can a tap drop another toy.
    currentGameState = DropState::END_GAME;
    StartRoutine(WaitShowEndGame(true));
}

void DropToyContrller::OnTimeOut() {
    if (currentGameState == DropState::END_GAME) return;
    currentGameState = DropState::END_GAME;
    StartRoutine(WaitShowEndGame(false));
}

engine::Routine DropToyContrller::WaitShowEndGame(bool isWin) {
    if (missionTime) missionTime->StopAndHide();
    if (isWin) {
        minigame::CheerWin(minigame::WinCheer::EMOJI_BOTH_HUDS);
        // Stored before the wait, so leaving early still counts as the first win, and the next
        // Start no longer lowers numMax.
        engine::Prefs::SetInt(kWinKey, 1);
    }
    auto& wait = Yielders::Get(kEndScreenSeconds);
    co_await wait;
    minigame::CountFirstPlay();
    if (isWin) {
        if (!isChallenge) playLog_.LogEnd();
        if (uiWin) uiWin->Show(true, true);
        co_return;
    }
    if (isChallenge) {
        if (uiLose) uiLose->Show(true);
        co_return;
    }
    if (uiLoseNormal) uiLoseNormal->Show(true);
    if (GameManager* controller = minigame::Controller()) {
        // Only a normal loss gets this far. The controller's clock is stopped before TimePlay is
        // read, and 0 stands in the level's place because this game keeps no level number.
        controller->StopStartCountTime();
        Analytics::LogEventLevelLose(0, controller->TimePlay, minigame::ModeName());
    }
}
