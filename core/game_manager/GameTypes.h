#pragma once
// The small enumerations the game controller, the state machine, the shared screens and the sound share.
// Member names of TypeLevelPlay are sent as analytics texts ("NORMAL", "CHALLENGE"): never rename them.
#include <string>

// The play mode of the current or next mini-game.
enum class TypeLevelPlay : int { NORMAL = 0, CHALLENGE = 1 };

// How a level ended; NotDecided until it has.
enum class LevelResult : int { NotDecided = 0, Win = 1, Lose = 2 };

// The control mode chosen in the voice games.
enum class MINIGAME_CURRENT_MODE : int { NONE = 0, VOICE = 1, TAP = 2, CLASSIC = 3, CHALLENGE = 4 };

inline std::string ToString(TypeLevelPlay type) {
    return type == TypeLevelPlay::CHALLENGE ? "CHALLENGE" : "NORMAL";
}

inline std::string ToString(LevelResult result) {
    switch (result) {
        case LevelResult::Win:
            return "Win";
        case LevelResult::Lose:
            return "Lose";
        case LevelResult::NotDecided:
            break;
    }
    return "NotDecided";
}
