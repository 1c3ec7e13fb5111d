#pragma once
// The colour modes of One Line: every cell and tinted element reads its colour from the current mode and
// is told when the player switches to the next one.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "games/puzzles/one_line/OneLineTypes.h"

namespace engine {
class SpriteRenderer;
class Image;
class Text;
}  // namespace engine

class GameColorManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameColorManager> instance;
    std::vector<GameElementColorModeDefine> listColorModeDefine;
    int colorModeID = 0;  // the authored start, checked when the data is read
    const GameElementColorModeDefine* currentColorModeDefine = nullptr;
    engine::Event<> onColorChange;

    void Awake() override;
    // Wakes before the cells and tinted elements built beside it, so they find it.
    int ExecutionOrder() const override { return -100; }
    // Opaque white when the current mode has no entry of that type.
    engine::Color GetColor(GameElementColorType type) const;
    // The next mode (wrapping to the first), then the camera's background of it.
    void ChangeColor();
};

// A tinted sprite, image or text of the One Line screens.
class ColorUI : public engine::Behaviour {
public:
    GameElementColorType type = GameElementColorType::BACKGROUND;

    void Awake() override;
    void OnEnable() override;
    void Apply();

private:
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::Text> text_;
    bool subscribed_ = false;
};
