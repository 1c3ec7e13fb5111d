#pragma once
// Glass bridge: four steps of two glass tiles each, one of which holds. The safe tiles light up in turn
// (the hint), then each tap on the left or right half of the screen jumps the runner onto that tile of
// the next step. A wrong tile breaks and the runner falls; the fourth safe tile leads to the goal and
// the win. The theme (water, lava or glass below) moves on after every win; a countdown limits the
// round in both modes; from the second level on a skin chooser opens first.
#include <array>
#include <string>
#include <vector>

#include "core/level/LevelControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "games/arcade/glass_bridge/GlassPieces.h"
#include "games/arcade/green_red_light/RunnerFigure.h"
#include "games/common/MiniGame.h"

class MissionTime;
class UIGameWin;
class UIGameLose;
class UILoseNormal;
class SoundAll;
class UIChooseSkinGlass;

class GlassDownManager : public engine::Behaviour {
public:
    static inline engine::Ref<GlassDownManager> Ins;
    static constexpr const char* kMapKey = "MapGlassDown";
    static constexpr const char* kLevelKey = "level_glass_down";
    static constexpr int kSteps = 4;
    static constexpr float kHintStartSeconds = 0.75f, kJumpSeconds = 0.75f, kJumpPower = 1.2f, kGoalPower = 1;
    static constexpr float kScaleSeconds = 0.9f, kDropUnits = 8.2f, kDropSeconds = 0.5f, kDropDelay = 0.5f;
    static constexpr float kSplashDelay = 0.5f, kMaskHalfHeight = 15, kLoseScreenSeconds = 1, kWinScreenSeconds = 2;
    enum Clip { JUMP = 0, FALL = 1, HINT = 2, TIME_OVER = 3, WATER_SPLASH = 4, FALL_GLASS = 5, LAVA_SPLASH = 6 };

    // Bridge.
    std::vector<std::string> glassThemes;  // the theme templates
    engine::Ref<engine::GameObject> glassThemeNow;
    std::array<std::vector<engine::Ref<GlassSquid>>, 2> glassSquids;  // [0] left row, [1] right row
    std::array<int, kSteps> numChooses{};                             // the safe row of each step
    std::vector<float> numScales;                                     // the figure's scale by step
    // Progress.
    int numNow = -1;
    bool isLeft = false, isStopGame = true, isDoneGame = false, isChallenge = false;
    float timeDelay = 0.75f;
    int level = 0;  // the normal-mode level, zero-based
    // Figure.
    engine::Ref<engine::Transform> pointPlayer, pointSpine, pointEnd;
    engine::Ref<AniSquid> aniSquid;
    std::vector<engine::Ref<engine::WorldRenderer>> meshes;
    engine::Ref<SkinManagerSquid> skinManager;
    // Widgets.
    engine::Ref<engine::GameObject> objTxtYou, objLeftRight, objMaskDead;
    engine::Ref<engine::ParticleSystem> fxDead, fxWater1, fxLava;
    engine::Ref<SoundAll> soundAll;
    engine::Ref<MissionTime> missionTime;
    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<UILoseNormal> uILoseNormal;
    engine::Ref<LevelControl> levelControl;
    engine::Ref<UIChooseSkinGlass> uIChooseSkinGlass;
    int timesStarted = 0;  // starts of the hint (one per round)

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartGameNormal();
    void IncreateMap();
    void Init();
    // Jumps to the tile of the next step on the given side (what a tap on that half does).
    void Jump(bool left);
    void JumpDone();
    void SetUpWin();
    void SetUpLose();
    void WinGame();
    void LoseGame();
    void TimeOverLose();
    GlassTheme* Theme() const;
    // The theme index of a stored counter, never negative.
    static int ThemeIndex(int stored, int count);
    // The delay each hint tile stays lit at a normal-mode level.
    static float HintDelay(int level);
    std::string StateName() const;
    bool hintShown = false;

private:
    engine::Routine DelayShowRoad();
    engine::Routine FallSequence();
    engine::Routine ShowLose();
    engine::Routine ShowWin();
    void PlaySound(int clip) const;
    void Face(bool mirrored);
    minigame::EndlessPlayLog playLog_;
};
