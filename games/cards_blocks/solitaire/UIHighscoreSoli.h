#pragma once
// The statistics panel of a won match: the match's time, points and moves beside the player's three
// bests, which it keeps in the store. Its OK leads on to the shared win screen.
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UIHighscoreSoli : public engine::Behaviour {
public:
    static constexpr const char* BEST_TIME_KEY = "BestTimeSoli";    // float seconds, lower is better
    static constexpr const char* BEST_SCORE_KEY = "BestScoreSoli";  // int points, higher is better
    static constexpr const char* BEST_MOVES_KEY = "BestMovesSoli";  // int moves, lower is better
    // What each best reads as while none is stored.
    static constexpr float kNoBestTime = std::numeric_limits<float>::max();
    static constexpr int kNoBestScore = 0;
    static constexpr int kNoBestMoves = std::numeric_limits<int>::max();
    static constexpr const char* kNoBestText = "--";

    engine::Ref<engine::Text> textTime, textScoreCurrent, textMovesCurrent;
    engine::Ref<engine::Text> textTimeBest, textScoreBest, textMovesBest;
    engine::Ref<engine::GameObject> highscorePanel;
    engine::Ref<engine::Button> okButton;

    void Start() override;

    // The match just won: `time` in whole seconds counted by the HUD timer.
    void UpdateCurrentStats(float time, int score, int moves);
    void CheckAndSaveBestStats(float time, int score, int moves);
    void LoadBestStats();
    void CloseUI();
};
