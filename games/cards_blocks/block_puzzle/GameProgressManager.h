#pragma once
// The saved game of each mode and the best score. For now: whether saving is allowed, the best score
// written under "BestScore_" + mode, and the saved game's removal; writing and reading the game in
// progress come with the saved-game files.
#include <optional>
#include <string>
#include <vector>

#include "core/helpers/Singleton.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"

// A stored board: a saved game, a level file, a preset or a tutorial board.
struct PreviousSessionData {
    int currentMode = 0;                     // a GameMode, 0 for none
    std::vector<std::string> blockGridInfo;  // one row string per grid row, top row first
    std::string shapeInfo;                   // the tray text
    int score = 0;
    int totalRescueDone = 0;
    int totalFreeRescueDone = 0;
    int movesCount = 0;
    // Level texts only: the goal as text.
    std::string targetBlock;
    std::string numberTargetBlock;
    std::string targetScore = "-1";
};

class GameProgressManager : public Singleton<GameProgressManager> {
public:
    static std::string BestScoreKey(GameMode mode) { return "BestScore_" + ModeMemberName(mode); }
    static std::string ProgressKey(GameMode mode) { return "GameProgress" + ModeMemberName(mode); }

    bool allowSave = true;

    void SetRecordStatus(bool status) { allowSave = status; }
    // Stores the score manager's best score of the current mode.
    void RecordHighScore();
    // Deletes the saved game of the current mode.
    void ClearProgress();
};
