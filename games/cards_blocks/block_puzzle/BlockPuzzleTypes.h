#pragma once
// The block puzzle's shared enumerations and ids. Mode names are parts of stored keys and analytics
// texts ("BestScore_CLASSIC", "LVL_BLOCK_BLAST_ADVANCE").
#include <string>

enum class GameMode { CLASSIC = 1, ADVANCE = 2 };

inline std::string ModeMemberName(GameMode mode) {
    return mode == GameMode::CLASSIC ? "CLASSIC" : mode == GameMode::ADVANCE ? "ADVANCE" : "NONE";
}

// Why the rescue screen opened; TIME_OVER is never used by this game.
enum class GameOverReason { OUT_OF_MOVES = 0, BOMB_COUNTER_ZERO = 1, TIME_OVER = 2 };

namespace block_ids {
constexpr int kEmpty = -1;
constexpr int kLockedSprite = 0;  // the look of a shape that fits nowhere
constexpr int kLastColour = 9;
constexpr int kPlain = 10;  // keeps whatever sprite the cell shows
constexpr int kFirstGem = 11;
constexpr int kShapeColours = 7;  // shapes draw their colour from 1 to 7
}  // namespace block_ids
