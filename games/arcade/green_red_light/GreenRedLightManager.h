#pragma once
// Red light, green light: the doll's light cycle (green 3 to 4.5 s, yellow 1.5 s, red 1.5 s), the
// round (a map made from the level's template, the countdown in both modes, the theme chooser from the
// second map on in normal mode), the shield offer, and the win and loss. The runners (PlayerMove,
// BotMove) read the light here through Ins.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/arcade/green_red_light/RunnerFigure.h"
#include "games/common/MiniGame.h"

class PlayerMove;
class AllMap;
class MissionTime;
class UIGameWin;
class UIGameLose;
class UILoseNormal;
class SoundAll;
class UIChooseSkinSquid;
class OnScreenJoystick;

class GreenRedLightManager : public engine::Behaviour {
public:
    static inline engine::Ref<GreenRedLightManager> Ins;
    static constexpr const char* kLevelKey = "level_normal_green";
    static constexpr const char* kTutShieldKey = "TutShield";
    static constexpr float kGreenMin = 3, kGreenMax = 4.5f, kYellowSeconds = 1.5f, kRedSeconds = 1.5f;
    static constexpr float kWinScreenSeconds = 1.5f, kLoseScreenSeconds = 1;

    // Light cycle.
    float timeGreenLight = 0, timeAll = 0, timeDelayStop = 0;
    bool isStopKill = false;
    int numTraffic = -1;
    // Widgets.
    std::vector<engine::Ref<engine::Image>> imgTraffic;  // 0 red, 1 yellow, 2 green
    std::vector<std::string> spriteTraffic;              // 2i lamp i off, 2i+1 lamp i on
    std::vector<engine::Color> lampColors;               // the lamp pictures' tints, off then on, as spriteTraffic
    engine::Ref<engine::Image> imgGreenLight;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::GameObject> objLightGreen, objLightRed, bossFront, bossBack, objEyeRed;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::GameObject> objTut, objArrowTut;
    engine::Ref<engine::TweenAnimation> doMoveArrow;
    // Round.
    bool isDoneGame = false, isChallenge = false, isChooseSkin = false;
    int lvl = 0;
    std::vector<std::string> objMaps;  // the map templates, in play order
    engine::Ref<engine::GameObject> objMapNew;
    // Shield offer.
    engine::Ref<engine::Button> btnShield;
    engine::Ref<engine::GameObject> objOneShield, objVideoShield;
    bool isVideo = false;
    // Links.
    engine::Ref<PlayerMove> playMove;
    engine::Ref<OnScreenJoystick> joystick;
    engine::Ref<MissionTime> missionTime;
    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<UILoseNormal> uILoseNormal;
    engine::Ref<SoundAll> soundAll;
    engine::Ref<SkinManagerSquid> skinManager;
    engine::Ref<UIChooseSkinSquid> uIChooseSkinSquid;
    int timesStarted = 0;  // calls of StartGameNormal (the chooser makes one)

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The chooser's pick or refusal: play starts (no guard: every call starts the bombs again).
    void StartGameNormal();
    void Init();
    void TurnOnTraffic(int n);
    void WinGame();
    void LoseGame();
    void OnClickBtnShield();
    void PlaySound(int clip) const;
    AllMap* Map() const;

    // The stored map index: one outside the maps reads as map 1 (map 0 when there is only one), logged.
    int GetLevelNormal() const;
    void SetLevelNormal(int level) const;
    std::string LightName() const;

private:
    engine::Routine RedSequence();
    engine::Routine ShowWin();
    engine::Routine ShowLose();
    minigame::EndlessPlayLog playLog_;
};
