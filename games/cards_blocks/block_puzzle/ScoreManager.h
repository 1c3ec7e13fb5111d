#pragma once
// The score of the game, the best score of each mode ("BestScore_" + mode), the counting-up display and
// the pop-up of the points a clear scored.
#include <string>

#include "core/helpers/Singleton.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"

class FxCombo;
class FxHighScore;
class FxVoice;

class ScoreManager : public Singleton<ScoreManager> {
public:
    static inline const std::string kInterstitialPlacement = "bb_ingame_inter";

    engine::Ref<engine::GameObject> bestScoreLayout;
    engine::Ref<engine::Text> txtScore, txtScore2;
    engine::Ref<engine::GameObject> scoreAnimator;
    engine::Ref<engine::Text> txtAnimatedText;
    engine::Ref<engine::Text> txtBestScore;
    engine::Ref<FxVoice> fxVoice;
    engine::Ref<engine::Transform> posMin, posMax;
    engine::Ref<FxCombo> fxCombo;
    engine::Ref<FxHighScore> fxHighScore;
    engine::Ref<engine::TweenAnimation> shakeFx;
    int Score = 0;
    engine::RoutineHandle scoreAnimRoutine;
    bool bestScoreReached = false;
    int bestScore = 0;
    // What the score labels show now (the count-up's position).
    int shownScore = 0;

    void Start() override;
    void Reset();
    void AddScore(int scoreToAdd, int combo, bool doAnimate);
    int GetScore() const { return Score; }
    engine::Routine SetScore(int lastScore, int currentScore);
    engine::Routine ShowAnimatedText(int addScore, int combo);

private:
    void ShowNumber(int number);
    engine::RoutineHandle countUp_;
};
