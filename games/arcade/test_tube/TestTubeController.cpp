/*
 * Runs a catching game in which tubes drop one at a time and the player moves, opens and closes a
 * hand to collect them. Start prepares the tubes and target, and Update waits for a first press,
 * then moves the hand and drops tubes until the list is empty. A tube's trigger reports a catch
 * through actCollect, which raises the count that is later compared with the target. The last drop
 * starts a delayed result, and hand movement and catches still work during that wait.
 */
#include "games/arcade/test_tube/TestTubeController.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/driver/Probes.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "games/common/MiniGame.h"
#include "services/analytics/Analytics.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"

namespace TestTube {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::LOBBY: return "LOBBY";
        case GameState::IN_GAME: return "IN_GAME";
        case GameState::END_GAME: return "END_GAME";
    }
    return "";
}

namespace {
// The controller's answer is inverted because CheckNoTouchUI is true when the pointer is clear of
// the UI. The event system is asked only when there is no controller.
bool PointerOverUI() {
    if (GameManager* controller = minigame::Controller()) return !controller->CheckNoTouchUI();
    return engine::EventSystem::IsPointerOverUI();
}
}  // namespace

// ---- Hand ----

void Hand::HandClose(bool isClose) {
    if (objHandClose) objHandClose->SetActive(isClose);
    if (objHandOpen) objHandOpen->SetActive(!isClose);
    // Opening and closing both switch the box on, so either gesture starts a catch window lasting
    // kCatchSeconds.
    if (box) box->SetEnabled(true);
    // A new open or close gives a full window of its own: the last one's end must not cut it short.
    waitDisable_.Stop();
    waitDisable_ = StartRoutine(IEWaitDisableBox());
}

bool Hand::IsCatching() const {
    return box && box->enabled();
}

engine::Routine Hand::IEWaitDisableBox() {
    auto& wait = Yielders::Get(kCatchSeconds);
    co_await wait;
    if (box) box->SetEnabled(false);
}

// ---- Tube ----

void Tube::Setup() {
    // Kinematic with both velocities zeroed, the tube hangs in place until Drop makes it dynamic.
    if (rigi) {
        rigi->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rigi->SetVelocity({0, 0});
        rigi->SetAngularVelocity(0);
    }
    if (box) box->SetEnabled(true);
    isDropped = isCaught = false;
}

void Tube::Drop() {
    if (rigi) {
        rigi->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // Each tube draws its own gravity scale, so fall speeds differ from one tube to the next.
        rigi->SetGravityScale(engine::Random::Range(kGravityMin, kGravityMax));
    }
    isDropped = true;
}

void Tube::OnTriggerEnter2D(engine::Collider2D* other) {
    // Contacts before the drop or after the catch are ignored. Setting isCaught ahead of the
    // callback keeps one tube from counting twice.
    if (isCaught || !isDropped || !other || !other->gameObject()->CompareTag(Hand::kTag)) return;
    isCaught = true;
    if (rigi) {
        rigi->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rigi->SetVelocity({0, 0});
        rigi->SetAngularVelocity(0);
    }
    // Reaches LevelController::OnCollect through the listener added in Init.
    actCollect.Invoke();
    if (box) box->SetEnabled(false);
}

// ---- SoundManager ----

void SoundManager::Awake() {
    Instance = this;
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    // Mutes only when player data exists and its sound setting is off; with no player data the
    // source stays audible.
    if (audioSource) audioSource->SetMute(data && !data->GetSoundSetting());
}

void SoundManager::OnDestroy() {
    // Clears the shared pointer only if it still refers to this object, so a newer manager that
    // has taken over stays registered.
    if (Instance.get() == this) Instance = nullptr;
}

void SoundManager::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && audioSource) audioSource->PlayOneShot(clip);
}

// ---- LevelController ----

void LevelController::Awake() {
    LevelManager::Awake();
    engine::Probes::Publish(*this, "state",
                            [this] { return engine::ProbeValue{std::string(ToString(gameState))}; });
    engine::Probes::Publish(*this, "catches",
                            [this] { return engine::ProbeValue{static_cast<double>(numberCollect)}; });
    engine::Probes::Publish(*this, "target",
                            [this] { return engine::ProbeValue{static_cast<double>(numberTarget)}; });
    // With no tube falling, x reads 0 and the height probes read 99, so the height shows whether
    // an x of 0 is a real position.
    engine::Probes::Publish(*this, "next_tube_x", [this] {
        const Tube* tube = LowestFalling();
        return engine::ProbeValue{tube ? static_cast<double>(tube->transform()->position().x) : 0.0};
    });
    engine::Probes::Publish(*this, "next_tube_y", [this] {
        const Tube* tube = LowestFalling();
        return engine::ProbeValue{tube ? static_cast<double>(tube->transform()->position().y) : 99.0};
    });
    // How far the lowest falling tube is to the right of the hand: what a player watches to get under it.
    engine::Probes::Publish(*this, "hand_dx", [this] {
        const Tube* tube = LowestFalling();
        if (!tube || !hand) return engine::ProbeValue{0.0};
        return engine::ProbeValue{
            static_cast<double>(tube->transform()->position().x - hand->transform()->position().x)};
    });
    // How high the lowest falling tube is over the hand: the moment to open or close.
    engine::Probes::Publish(*this, "tube_height", [this] {
        const Tube* tube = LowestFalling();
        if (!tube || !hand) return engine::ProbeValue{99.0};
        return engine::ProbeValue{
            static_cast<double>(tube->transform()->position().y - hand->transform()->position().y)};
    });
}

void LevelController::Start() {
    LevelManager::Start();
    gameState = GameState::LOBBY;
    Init();
    const minigame::PlayMode mode = minigame::ModePlayed();
    isChallenge = mode == minigame::PlayMode::CHALLENGE;
    // Only normal mode starts the play timer and logs a level start; the result routines read that
    // timer's TimePlay.
    if (mode == minigame::PlayMode::NORMAL) {
        if (GameManager* controller = minigame::Controller()) controller->SetupStartCountTime();
        Analytics::LogEventLevelStart(0, minigame::ModeName());
    }
}

void LevelController::Init() {
    for (const auto& ref : listTubes) {
        Tube* tube = ref.get();
        if (!tube) continue;
        tube->Setup();
        tube->actCollect.AddListener(this, [this] { OnCollect(); });
    }
    numberCollect = 0;
    // Until a win has been saved under kWinKey the target is fixed. After that it is random, and
    // the + 1 makes kTargetMax itself possible because the integer range leaves out its upper end.
    numberTarget = engine::Prefs::GetInt(kWinKey, 0) == 0 ? kFirstTarget : engine::Random::Range(kTargetMin, kTargetMax + 1);
    UpdateUI();
}

void LevelController::UpdateUI() {
    if (textTarget) textTarget->text = fmt::format("<color=#FFC000>{0}</color>/{1}", numberCollect, numberTarget);
}

void LevelController::Update() {
    // The hand still moves in END_GAME because the last tube is in the air when that state begins.
    switch (gameState) {
        case GameState::LOBBY: CheckStartGame(); break;
        case GameState::IN_GAME:
            MoveHand();
            DropTube();
            break;
        case GameState::END_GAME: MoveHand(); break;
    }
}

// The first press may land anywhere, even on the HUD: it only wakes the game.
void LevelController::CheckStartGame() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    gameState = GameState::IN_GAME;
    if (hand) hand->HandClose(false);
}

engine::Vector2 LevelController::GetPositionInput() {
    if (engine::Input::touchCount() >= 2) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

engine::Vector2 LevelController::HandPlaceFor(engine::Vector2 finger) {
    // The finger's height is clamped before the offset is added, so the hand stays between
    // kFingerYMin + kHandAboveFinger and kFingerYMax + kHandAboveFinger. Sideways it follows the
    // finger without limit.
    return {finger.x, std::clamp(finger.y, kFingerYMin, kFingerYMax) + kHandAboveFinger};
}

void LevelController::MoveHand() {
    if (!hand) return;
    const bool overUI = PointerOverUI();
    if (engine::Input::GetMouseButton(0) && !overUI) {
        if (engine::Camera* camera = minigame::MainCamera()) {
            const engine::Vector2 screen = GetPositionInput();
            const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
            const engine::Vector2 place = HandPlaceFor({world.x, world.y});
            // Keeps the hand's own z, since the converted screen point has a depth that belongs to
            // the camera.
            const engine::Vector3 now = hand->transform()->position();
            hand->transform()->SetPosition({place.x, place.y, now.z});
        }
    }
    // A press opens the hand and a release closes it, each with a fresh catch window; over the UI
    // neither has an effect.
    if (engine::Input::GetMouseButtonDown(0) && !overUI) hand->HandClose(false);
    if (engine::Input::GetMouseButtonUp(0) && !overUI) {
        hand->HandClose(true);
        if (objTextTut) objTextTut->SetActive(false);
    }
}

void LevelController::DropTube() {
    time += engine::Time::deltaTime;
    if (time <= timeDrop) return;
    if (!listTubes.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(listTubes.size()));
        engine::Ref<Tube> tube = listTubes[static_cast<size_t>(pick)];
        // Removing the pick means a tube drops at most once and the list shrinks towards the end
        // of the game. An empty reference is used up in the same way.
        listTubes.erase(listTubes.begin() + pick);
        if (tube) {
            tube->Drop();
            droppedTubes.push_back(tube);
        }
        if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayAudioDrop();
        minigame::HapticPulse(kDropPulseMs);
    }
    // Leaving IN_GAME stops further calls to DropTube, so the result routine starts once. A list
    // that was empty from the beginning also ends here, after the first wait.
    if (listTubes.empty()) {
        gameState = GameState::END_GAME;
        StartRoutine(IEWaitShowUI());
    }
    // The overshoot is discarded: with timeDrop at 1.0 and time at 1.02, the next wait counts from
    // 0, not 0.02.
    time = 0;
    timeDrop = engine::Random::Range(kDropMin, kDropMax);
}

void LevelController::OnCollect() {
    ++numberCollect;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayAudioCatch();
    UpdateUI();
}

Tube* LevelController::LowestFalling() const {
    Tube* lowest = nullptr;
    // A tube already below the hand has got away: the player looks at the next one.
    const float below = hand ? hand->transform()->position().y - kPassedBelowHand : -1e9f;
    for (const auto& ref : droppedTubes) {
        Tube* tube = ref.get();
        // Skips tubes that are gone, caught or past the cutoff. With the rest at y 3 and y 1, the
        // one at y 1 is returned; on a tie the earlier drop wins.
        if (!tube || tube->isCaught || tube->transform()->position().y < below) continue;
        if (!lowest || tube->transform()->position().y < lowest->transform()->position().y) lowest = tube;
    }
    return lowest;
}

engine::Routine LevelController::IEWaitShowUI() {
    auto& wait = Yielders::Get(kShowResultSeconds);
    // The count is read only after this wait, so a catch made while the last tube falls still
    // counts.
    co_await wait;
    minigame::CountFirstPlay();
    if (numberCollect >= numberTarget) {
        if (objMission) objMission->SetActive(false);
        minigame::CheerWin(minigame::WinCheer::EMOJI_BOTH_HUDS);
        StartRoutine(DelayWinGame());
        co_return;
    }
    // A challenge loss shows its own screen and returns before the timer and analytics steps.
    if (isChallenge) {
        if (uiLose) uiLose->Show(true);
        co_return;
    }
    if (uiLoseNormal) uiLoseNormal->Show(true);
    if (GameManager* controller = minigame::Controller()) {
        controller->StopStartCountTime();
        Analytics::LogEventLevelLose(0, controller->TimePlay, minigame::ModeName());
    }
}

engine::Routine LevelController::DelayWinGame() {
    auto& wait = Yielders::Get(kWinScreenSeconds);
    co_await wait;
    // Saved in challenge mode too, so a win in either mode makes the next Init draw a random
    // target.
    engine::Prefs::SetInt(kWinKey, 1);
    if (uiWin) uiWin->Show(true, true);
    if (isChallenge) co_return;
    if (GameManager* controller = minigame::Controller()) {
        // The timer is stopped before TimePlay is read for the log.
        controller->StopStartCountTime();
        Analytics::LogEventLevelWin(0, controller->TimePlay, minigame::ModeName());
    }
}

}  // namespace TestTube
