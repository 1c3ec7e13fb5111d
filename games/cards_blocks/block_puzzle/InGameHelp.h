#pragma once
// The tutorial hand: a window spawned from the screen stack under the play field, showing a finger
// that drags from the tray holding the board's shape to where that shape clears the board. The path of
// each tutorial board is authored (data/games/block_puzzle/help_hand.json).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

struct HelpHandPaths {
    static inline const std::string kFile = "games/block_puzzle/help_hand.json";

    float moveSeconds = 1.2f;  // from the first point to the last
    float holdSeconds = 0.4f;  // resting at each end before the next pass
    // Per tutorial board, the points (reference pixels from the middle of the play field) in order.
    std::vector<std::vector<engine::Vector2>> boards;

    // A path needs two points or more; a bad path is reported and left empty (the hand then rests).
    static HelpHandPaths Read(const nlohmann::json& json, const std::string& source);
    static HelpHandPaths Load(const std::string& file = kFile);
    // The point `t` (0 to 1) of the way along board `index`'s path, by length.
    engine::Vector2 PointAt(int index, float t) const;
};

class HelpClassic : public engine::Behaviour {
public:
    static inline const std::string kHelpName = "Help-Classic";

    engine::Ref<engine::RectTransform> hand;  // the moving finger
    std::shared_ptr<const HelpHandPaths> paths;

    // The hand back at the start of the path of the board on screen, moving again.
    void StartHelp();
    void OnDisable() override;

private:
    engine::Routine Move();
    engine::RoutineHandle moving_;
};

class InGameHelp : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> helpObject;  // the hand window

    // Spawns the hand window (once) under the play field and shows it.
    void ShowBasicHelp();
    // With true the hand starts its path again; then the window opens or closes through the stack.
    void Show(bool isShow);
    // Removes the hand window; the tutorial counts as done; this component goes.
    void StopHelp();
    void StartHelp() {}
};
