#pragma once
// A stored board: a saved game, or a level, preset or tutorial text read the same way. A level text
// adds its goal (AdvantureSessionData).
#include <string>
#include <vector>

#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"

// A bomb cell; no save writes one and no load reads one.
struct PlacedBomb {
    int rowID = 0;
    int columnID = 0;
    int bombCounter = 0;
};

struct PreviousSessionData {
    int currentMode = 0;                     // a GameMode; 0 for none
    std::vector<std::string> blockGridInfo;  // one row string per grid row, top row first
    std::string shapeInfo;                   // the tray text
    int score = 0;
    int totalRescueDone = 0;
    int totalFreeRescueDone = 0;
    int coinsEarned = 0;
    std::vector<PlacedBomb> placedBombInfo;
    int remainingTime = 0;
    int movesCount = 0;

    PreviousSessionData() = default;
    PreviousSessionData(const PreviousSessionData&) = default;  // the copy takes every field
    PreviousSessionData& operator=(const PreviousSessionData&) = default;
    virtual ~PreviousSessionData() = default;
};

struct AdvantureSessionData : PreviousSessionData {
    std::string targetBlock;        // goal ids joined by ","
    std::string numberTargetBlock;  // their counts joined by ","
    std::string targetScore = "-1";

    AdvantureSessionData() = default;
    explicit AdvantureSessionData(const PreviousSessionData& board) : PreviousSessionData(board) {}
};
