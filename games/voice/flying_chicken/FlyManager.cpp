/*
 * Runs a round from the opening prompt to the score screen. Awake connects the microphone starter,
 * Start opens the skin chooser or the prompt, and EnterLevel, reached once recording is permitted,
 * lets Update pass each frame to the chicken. The chicken calls back with StartFly and EndFly, and
 * EndFly stops Update and schedules ShowScoreScreen. Nothing here sets isStartGame, isBeginFly or
 * isDoneGame back to false, and StartGame, StartFly and EndFly test them to ignore repeated calls.
 */
#include "games/voice/flying_chicken/FlyManager.h"

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/common/MiniGame.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "games/voice/common/MicrophoneStart.h"
#include "games/voice/common/VoiceKit.h"
#include "games/voice/flying_chicken/ChickenFly.h"
#include "games/voice/flying_chicken/ChickenUi.h"
#include "services/analytics/Analytics.h"
#include "services/microphone/MicrophoneInput.h"
#include "ui/end_screens/LoseScreens.h"

int FlyManager::ScoreFor(float z) {
    // Half the forward distance, with ties going to the even number: z = 5 gives 2.5 and scores 2,
    // z = 7 gives 3.5 and scores 4.
    return static_cast<int>(engine::mathf::RoundHalfToEven(z * 0.5f));
}

std::string FlyManager::State() const {
    // The landing is tested first because isStartGame and isBeginFly stay true after it; in
    // another order a finished run would still read as flying.
    if (isDoneGame) return "landed";
    if (choosing_) return "choosing";
    if (isStartGame) return isBeginFly ? "flying" : "grounded";
    if (isNotAllowMic || (microphoneStart && microphoneStart->IsAsking())) return "permission";
    return "waiting";
}

void FlyManager::Awake() {
    // The chicken and the ground piece reach the manager through Ins, so it is set before the
    // first frame update.
    Ins = engine::Ref<FlyManager>(this);
    if (microphoneStart) {
        microphoneStart->onEnter = [this] { EnterLevel(); };
        // With this handler set, the starter no longer enters by itself after a grant; the
        // manager's handler has to call EnterNextFrame.
        microphoneStart->onGranted = [this](const std::string& p) { PermissionCallbacksPermissionGranted(p); };
        microphoneStart->onDenied = [this](const std::string& p) { PermissionCallbacksPermissionDenied(p); };
    }
    engine::Probes::Publish(*this, "height", [this] {
        return engine::ProbeValue{chickenFly ? double(chickenFly->transform()->position().y) : 0.0};
    });
    engine::Probes::Publish(*this, "score", [this] { return engine::ProbeValue{double(numScoreNow)}; });
    voice::PublishVoiceProbes(*this, {.mic = [this] { return chickenFly ? chickenFly->lastMicVolume : 0.f; },
                                      .level = [this] { return chickenFly ? chickenFly->volume : 0.f; },
                                      .state = [this] { return State(); }});
}

void FlyManager::Start() {
    if (uIHighscore) uIHighscore->ChangeHighscore(GetHighscore());
    // The chooser appears once a former run has scored above kTutorialScore, which is when
    // ShowScoreScreen stores this key. Until then a player goes straight to the prompt.
    if (engine::Prefs::GetInt(kTutorialKey, 0) != 0 && uIChooseSkinAll) {
        choosing_ = true;
        // Both listeners are in place before the chooser is shown and initialised, so an event
        // raised during those calls is not lost. ChangeAnimal swaps the model, and BeginGame is
        // what ends the choosing state.
        uIChooseSkinAll->ActionTouchBtn.AddListener(this, [this] { ChangeAnimal(); });
        uIChooseSkinAll->ActionNoThank.AddListener(this, [this] { BeginGame(); });
        uIChooseSkinAll->Show(true, true);
        uIChooseSkinAll->Init();
    } else {
        BeginGame();
    }
    if (GameManager* controller = minigame::Controller()) {
        controller->SetupStartCountTime();
        Analytics::LogEventLevelStart(0, voice::ModeText());
    }
}

void FlyManager::Update() {
    if (isDoneGame) return;
    if (isStartGame) {
        if (chickenFly) {
            chickenFly->UpdateInGame();
            // Read after the chicken's step. If that step lands and calls EndFly, this frame still
            // stores the final score, which the score screen picks up later.
            numScoreNow = ScoreFor(chickenFly->transform()->localPosition().z);
        }
        // While the microphone is not running, a press asks again only after a refusal; the first
        // request comes through StartGame.
        if (uIHighscore) uIHighscore->ChangeTextScoreNow(numScoreNow);
    } else if (isNotAllowMic && engine::Input::GetMouseButtonDown(0)) {
        AskMicroPhonePermission();
    }
}

void FlyManager::OnDestroy() {
    // Cleared only while it still points here, so the registration of a manager that woke before
    // this one was destroyed is kept.
    if (Ins.get() == this) Ins = engine::Ref<FlyManager>();
}

void FlyManager::StartGame() {
    // Once permission is granted, another Begin would call EnterLevel again and initialise the
    // microphone a second time during the run.
    if (isStartGame || isDoneGame) return;
    if (microphoneStart) microphoneStart->Begin();
}

void FlyManager::AskMicroPhonePermission() {
    // The kit sets the pause flag before every request and drops a second one while one is open.
    if (microphoneStart) microphoneStart->Ask();
}

void FlyManager::PermissionCallbacksPermissionDenied(const std::string&) {
    if (uIMicChicken && uIMicChicken->warningMessage) uIMicChicken->warningMessage->SetActive(true);
    // Arms the retry in Update: the next press opens the request again. EnterLevel takes the flag
    // and the warning away.
    isNotAllowMic = true;
}

void FlyManager::PermissionCallbacksPermissionGranted(const std::string&) {
    if (microphoneStart) microphoneStart->EnterNextFrame();
}

void FlyManager::EnterLevel() {
    // The microphone is initialised before isStartGame is set, since that flag is what makes
    // Update read its volume.
    if (microphoneInput) microphoneInput->Init();
    isStartGame = true;
    isNotAllowMic = false;
    if (uIMicChicken && uIMicChicken->warningMessage) uIMicChicken->warningMessage->SetActive(false);
    // The prompt has done its work; the hint stays until the first flight.
    if (doScaleSingToFly) doScaleSingToFly->gameObject()->SetActive(false);
}

void FlyManager::BeginGame() {
    choosing_ = false;
    if (doScaleSingToFly) doScaleSingToFly->gameObject()->SetActive(true);
}

void FlyManager::ChangeAnimal() {
    const int chosen = uIChooseSkinAll ? uIChooseSkinAll->numChooseFinal : 0;
    // The choice is used as an index below, so a negative number or one past the last model leaves
    // the current chicken in place. The size is cast to int to keep the comparison signed.
    if (chosen < 0 || chosen >= static_cast<int>(chickenAlls.size())) {
        engine::Log::Warn("flying chicken: the chooser gave skin {}, but there are {} models; the chicken stays",
                          chosen, chickenAlls.size());
        return;
    }
    // The model hangs under the wobbling holder, so the wobble carries it without moving the
    // chicken's own position, from which height and score are read.
    engine::Transform* holder =
        chickenFly && chickenFly->doMoveZicZac ? chickenFly->doMoveZicZac->transform() : nullptr;
    engine::GameObject* model = engine::Templates::Instantiate(chickenAlls[chosen], holder);
    ChickenSkin* skin = model ? model->GetComponent<ChickenSkin>() : nullptr;
    // The new model is checked before the old one is destroyed. A template without a ChickenSkin
    // is removed again, so a failed swap leaves one chicken and not two or none.
    if (!skin) {
        if (model) engine::Destroy(model);
        engine::Log::Warn("flying chicken: no chicken template \"{}\"; the chicken stays", chickenAlls[chosen]);
        return;
    }
    if (chickenSkin) engine::Destroy(chickenSkin->gameObject());
    chickenSkin = engine::Ref<ChickenSkin>(skin);
}

void FlyManager::StartFly() {
    // The chicken calls this on every loud frame; past this test the animation, the wind and the
    // hint are switched once per run.
    if (isBeginFly) return;
    isBeginFly = true;
    if (chickenSkin) chickenSkin->SetIsFly(true);
    if (fxWind) {
        fxWind->gameObject()->SetActive(true);
        fxWind->Play();
    }
    if (objSingToPlay) objSingToPlay->SetActive(false);
}

void FlyManager::EndFly() {
    if (isDoneGame) return;
    isDoneGame = true;
    if (chickenSkin) chickenSkin->SetIsFly(false);
    // The egg's size depends on the local forward coordinate, while its place below is a world
    // position: the skin's laying point if it has one, otherwise the chicken itself.
    const float z = chickenFly ? chickenFly->transform()->localPosition().z : 0.f;
    if (eggSpawn) {
        eggSpawn->gameObject()->SetActive(true);
        engine::Vector3 at = chickenFly ? chickenFly->transform()->position() : engine::Vector3{};
        if (chickenSkin && chickenSkin->pointMongGa) at = chickenSkin->pointMongGa->position();
        eggSpawn->SpawnEgg(at, z);
    }
    if (uIMicChicken) uIMicChicken->DoneGame();
    if (soundAll) soundAll->PlayFxSound(engine::Random::Range(0, 2));
    for (engine::ParticleSystem* fx : {fxStun.get(), fxExplo.get()}) {
        if (!fx) continue;
        fx->gameObject()->SetActive(true);
        fx->Play();
    }
    if (fxWind) fxWind->gameObject()->SetActive(false);
    if (objSong) {
        // The callback keeps its own reference and tests it, because the object may be gone when
        // the 0.25 s shrink ends.
        engine::Ref<engine::GameObject> song = objSong;
        engine::DOScale(objSong->transform(), 0.f, 0.25f)
            .SetTarget(objSong->transform())
            .OnComplete([song] {
                if (song) song->SetActive(false);
            });
    }
    minigame::HapticPulse(kLandingVibration);
    StartRoutine(ShowScoreScreen());
}

engine::Routine FlyManager::ShowScoreScreen() {
    co_await engine::WaitForSeconds(kScoreScreenDelay);
    const int score = numScoreNow;
    // The old record is read before SetHighscore can replace it. A tie is no new record: with a
    // best of 12, a score of 12 goes to the other branch and a score of 13 is stored, even when
    // there is no screen to show it.
    const int best = GetHighscore();
    if (uILoseHighscore) uILoseHighscore->Show(true);
    if (best < score) {
        if (uILoseHighscore) uILoseHighscore->Init(score, score, true);
        SetHighscore(score);
    } else if (uILoseHighscore) {
        uILoseHighscore->Init(score, best, false);
    }
    GameManager* controller = minigame::Controller();
    if (score > kTutorialScore) {
        engine::Prefs::SetInt(kTutorialKey, 1);
        // The star check sits inside the tutorial check, so a star needs a score above
        // kTutorialScore as well as one of at least kStarScore.
        if (score >= kStarScore && controller) controller->AddStarToCurrencyRightSide(controller->CurrentMinigamePlaying);
    }
    if (controller) {
        // The level clock is stopped before TimePlay is read for the event; Start set it going.
        controller->StopStartCountTime();
        // Every run counts as a win: the game has no way to lose.
        Analytics::LogEventLevelWin(0, controller->TimePlay, voice::ModeText());
    }
}

int FlyManager::GetHighscore() const {
    // With nothing stored the best is 0, so the first run sets a record from a score of 1 upward.
    return engine::Prefs::GetInt(kHighscoreKey, 0);
}

void FlyManager::SetHighscore(int numHighScore) {
    engine::Prefs::SetInt(kHighscoreKey, numHighScore);
}
