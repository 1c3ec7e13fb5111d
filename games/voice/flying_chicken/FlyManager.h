#pragma once
// The flying chicken's scene controller: an endless score game steered by the voice alone. The player
// starts the microphone from the prompt; while the player is loud the chicken flies up and forward,
// when the player stops it glides down, and the run ends when it touches the ground after a flight. The
// score is half the forward distance; the shared score screen follows. Not a LevelManager: it starts
// the play clock and logs its own level events (every run a win at level 0), outside the campaign.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"

class MicrophoneInput;
class ChickenFly;
class ChickenSkin;
class EggSpawn;
class UIHighscore;
class UILoseHighscore;
class UIChooseSkinAll;
class UIMicChicken;
class SoundAll;
namespace engine {
class ParticleSystem;
}
namespace voice {
class MicrophoneStart;
}

class FlyManager : public engine::Behaviour {
public:
    static inline engine::Ref<FlyManager> Ins;
    static inline const std::string kHighscoreKey = "Highscore_Chic_Fly";
    static inline const std::string kTutorialKey = "TutChickenFly";
    static constexpr int kTutorialScore = 4;  // a run above it sets the tutorial key
    static constexpr int kStarScore = 20;     // a run of at least this pays the stars
    static constexpr float kScoreScreenDelay = 1.5f;
    static constexpr int kLandingVibration = 70;  // milliseconds

    engine::Ref<MicrophoneInput> microphoneInput;
    engine::Ref<MicrophoneInput> microInput;  // another game's power gauge reads it through Ins
    engine::Ref<ChickenFly> chickenFly;
    std::vector<std::string> chickenAlls;  // the chicken templates, by the chooser's index
    engine::Ref<ChickenSkin> chickenSkin;
    engine::Ref<EggSpawn> eggSpawn;
    engine::Ref<UIHighscore> uIHighscore;
    engine::Ref<UILoseHighscore> uILoseHighscore;
    engine::Ref<UIChooseSkinAll> uIChooseSkinAll;
    engine::Ref<UIMicChicken> uIMicChicken;
    engine::Ref<SoundAll> soundAll;
    engine::Ref<voice::MicrophoneStart> microphoneStart;
    bool isBeginFly = false, isDoneGame = false, isStartGame = false, isNotAllowMic = false;
    int numScoreNow = 0;
    engine::Ref<engine::ParticleSystem> fxStun, fxExplo, fxWind;
    engine::Ref<engine::GameObject> objSingToPlay;
    engine::Ref<engine::GameObject> objSong;
    engine::Ref<engine::TweenAnimation> doScaleSingToFly;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartGame();
    void AskMicroPhonePermission();
    void PermissionCallbacksPermissionDenied(const std::string& permissionName);
    void PermissionCallbacksPermissionGranted(const std::string& permissionName);
    void EnterLevel();
    void BeginGame();
    void ChangeAnimal();
    void StartFly();
    void EndFly();
    int GetHighscore() const;
    void SetHighscore(int numHighScore);

    // The score for a chicken at local forward coordinate z: half of it, halves to even.
    static int ScoreFor(float z);
    // The phase a player sees: choosing, waiting, permission, grounded, flying, landed.
    std::string State() const;

private:
    engine::Routine ShowScoreScreen();
    bool choosing_ = false;
};
