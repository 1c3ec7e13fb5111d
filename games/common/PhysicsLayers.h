#pragma once
// The one table of physics layer numbers for the whole game, so no two games mean different things by
// one layer. A game takes its layers from here (and names them for the scene through its
// SceneDefinition); a new layer gets a new number here.
#include <string_view>

namespace minigame {

enum class PhysicsLayer : int {
    DEFAULT = 0,
    INTERACTABLE = 8,     // the solitaire's cards, the decoration's chapter objects
    CURRENT_DRAWING = 9,  // the line-drawing pointer while it draws
    THINGS = 10,          // a finished drawn line
    DOT = 11,             // the line-drawing games' dots a line starts on and ends at
    OBSTACLE = 12,        // what stops a drawn line
    SPENT_DRAWING = 13,   // a failed line's shape, for the frame before it goes
    BROKEN = 14,          // toilet picking's toilet bodies, found by the repair booster's tap
    SUGAR = 15,           // the sugar candy's outline band, found under the needle
};

constexpr int LayerNumber(PhysicsLayer layer) {
    return static_cast<int>(layer);
}

constexpr std::string_view LayerName(PhysicsLayer layer) {
    switch (layer) {
        case PhysicsLayer::DEFAULT:
            return "Default";
        case PhysicsLayer::INTERACTABLE:
            return "Interactable";
        case PhysicsLayer::CURRENT_DRAWING:
            return "CurrentDrawing";
        case PhysicsLayer::THINGS:
            return "Things";
        case PhysicsLayer::DOT:
            return "Dot";
        case PhysicsLayer::OBSTACLE:
            return "Obstacle";
        case PhysicsLayer::SPENT_DRAWING:
            return "SpentDrawing";
        case PhysicsLayer::BROKEN:
            return "Broken";
        case PhysicsLayer::SUGAR:
            return "Sugar";
    }
    return {};
}

}  // namespace minigame
