#pragma once
// One cell of the One Line board: a wall, an open cell, or a cell the stroke covers, with its markers
// and the path line to the next cell of the stroke.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class SpriteRenderer;
class LineRenderer;
class TweenAnimation;
class BoxCollider2D;
}  // namespace engine

class OneLineBlock : public engine::Behaviour {
public:
    static inline const std::string kTemplate = "OneLineBlock";
    // Registers the cell template (a flat-shape cell of 1 x 1 world units).
    static void RegisterTemplate();

    int id = 0;  // row * board width + column, from the top-left cell

    engine::Ref<engine::GameObject> startBlockDot, objBlockEnd, objLineEnd, objCircleEnd, fillObj;
    engine::Ref<engine::TweenAnimation> ani;  // the wall's win tween
    engine::Ref<engine::LineRenderer> whiteLine;
    engine::Ref<engine::SpriteRenderer> cellSurface, cellDark, blockSurface, blockDark, blockShadow,
        startBlockDotSprite, endBlockDotSprite, wallRender;
    engine::Ref<engine::BoxCollider2D> hitCollider;  // what the board's hit test finds

    bool isWall() const { return isWall_; }
    void SetIsWall(bool value);
    bool isFilled() const { return isFilled_; }
    void SetIsFilled(bool value);
    OneLineBlock* nextBlock() const { return nextBlock_.get(); }
    void SetNextBlock(OneLineBlock* value);

    void Awake() override;
    void OnEnable() override;

    void Reset();
    void SetBlockColor();
    void ChangeCellColor();
    void ChangeShadowColor();
    void PlayAniWin(float time);
    void PlayAniLineEnd();

private:
    bool isWall_ = false;
    bool isFilled_ = false;
    engine::Ref<OneLineBlock> nextBlock_;
    bool colouredOnce_ = false;
};
