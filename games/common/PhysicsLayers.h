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
    }
    return {};
}

}  // namespace minigame
