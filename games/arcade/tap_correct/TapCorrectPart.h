#pragma once
// The levelled tap game: each level is a row of parts, each a strike of its own; a hit on every part in
// turn wins the level and raises the stored level, a miss loses it, with a revive offer from the third
// part on. It always plays its normal frame: the play clock, the start event, the normal lose screen.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "games/arcade/tap_correct/TapPart.h"

class SoundAll;
class UIGameWin;
class UILoseNormal;
namespace ToiletPicking {
class UiRevive;
}

class TapCorrectPart : public engine::Behaviour {
public:
    static inline engine::Ref<TapCorrectPart> Ins;
    static constexpr const char* kLevelKey = "levelTapNow";
    static constexpr float kStrikeHitSeconds = 1.f;
    static constexpr float kStrikeMissSeconds = 0.75f;
    static constexpr float kNextPartSeconds = 0.4f;
    static constexpr float kSlideOutSeconds = 0.25f;
    static constexpr float kAfterSlideSeconds = 0.1f;
    static constexpr float kLoseSeconds = 0.75f;
    static constexpr float kWinScreenSeconds = 1.5f;
    static constexpr int kMissClip = 5;
    static constexpr float kSlideOutX = 5;

    std::vector<std::string> tapPartsOrigins;  // the part templates, in order
    std::vector<std::string> tapParts;         // this level's parts, in play order
    engine::Ref<TapPart> tapPartNow;
    engine::Ref<TapPart> tapPartOld;

    int levelNow = 0;
    int numPartsAll = 0;
    int numPartNow = 0;

    std::vector<engine::Ref<engine::GameObject>> objTick;
    std::vector<engine::Ref<engine::Image>> imgTick;
    engine::Color spriteTick{0.3f, 0.8f, 0.35f, 1};  // the filled tick
    engine::Ref<engine::Text> txtLevel;

    float numScreen = 1;
    bool isStopGame = false;
    bool isGameDone = false;

    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UILoseNormal> uIGameLose;
    engine::Ref<ToiletPicking::UiRevive> uiRevive;
    engine::Ref<SoundAll> soundAll;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Revive();
    void ShowUILose();
    void WinGame();
    void LoseGame();
    void UpdateTapParts();
    void CreateNewTap();
    void ChangeTap();
    void MoveTapOld();
    int GetLevel() const;
    void SetLevelWin() const;

    // The template indexes a level plays, out of `count` templates; from level 5 on five distinct ones
    // in an order drawn from `rng`. Rows reaching past the list keep what exists.
    static std::vector<int> PartsOfLevel(int level, int count, engine::Rng& rng);
    // The factor every hit radius is multiplied by: 1 on 16:9 portrait or wider, smaller on taller.
    static float ScreenFactor(int width, int height);

private:
    engine::Routine DelayChallenge();
    engine::Routine DelayWinGame();
    engine::Routine DelayLose();
    void Strike();
    void HitLanded();
    void MissLanded();
    void FillTick(int index);
    void CentreTicks();
};
