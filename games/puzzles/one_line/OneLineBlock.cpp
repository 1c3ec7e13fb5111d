/*
 * Builds a board cell from flat shapes and keeps what it shows in step with its state. The setters
 * for wall, fill and next cell each store the value and switch the matching piece on or off, so
 * the state should change through them. The colours come from the colour manager and from the
 * level colour the gameplay control has drawn, so that colour must be chosen before a cell is
 * reset. The gameplay control owns the rules of the stroke; the cell only displays them and plays
 * its win animations.
 */
#include "games/puzzles/one_line/OneLineBlock.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAnimation.h"
#include "games/common/Shapes.h"
#include "games/puzzles/one_line/GameColorManager.h"
#include "games/puzzles/one_line/OneLineGameplayControl.h"
#include "games/puzzles/one_line/OnelineGameManager.h"

namespace {

using engine::SpriteShape;
using minigame::Shape;

// White stands in while no colour manager exists, so a cell can be built and coloured without one.
engine::Color ColorOf(GameElementColorType type) {
    return GameColorManager::instance ? GameColorManager::instance->GetColor(type) : engine::Color::white();
}

// Assembles the template's pieces and hands each to the component's fields. The layer numbers rise
// from 0 for the ground to 8 for the end marks; the path line at 6 lies over the fill (3 to 5) and
// under the dots (7).
void BuildCell(engine::GameObject& root) {
    engine::Transform* t = root.transform();
    auto* cell = root.AddComponent<OneLineBlock>();
    cell->cellDark = Shape("cellDark", t, SpriteShape::RoundedRectangle, {0.94f, 0.94f},
                           {0.85f, 0.83f, 0.77f, 1}, {0, 0, 0}, 0);
    cell->cellSurface = Shape("cellSurface", t, SpriteShape::RoundedRectangle, {0.86f, 0.86f},
                              {1, 1, 1, 0.22f}, {0, 0.02f, 0}, 1);
    cell->wallRender =
        Shape("wallRender", t, SpriteShape::RoundedRectangle, {0.94f, 0.94f}, {0, 0, 0, 0.18f}, {0, 0, 0}, 2);
    auto* wallTween = cell->wallRender->gameObject()->AddComponent<engine::TweenAnimation>();
    wallTween->kind = engine::TweenAnimationKind::Scale;
    wallTween->from = {1, 1, 1};
    wallTween->to = {0.8f, 0.8f, 1};
    wallTween->duration = 0.25f;
    // Two yoyo loops shrink the wall to 0.8 and bring it back to full size. It does not start by
    // itself: the board's CheckWin sets its delay and restarts it.
    wallTween->loops = 2;
    wallTween->loopType = engine::LoopType::Yoyo;
    wallTween->autoPlay = false;
    cell->ani = wallTween;

    // The three block shapes hang under one parent, so SetIsFilled shows or hides them with a
    // single switch.
    engine::GameObject* fill = engine::GameObject::Create("fillObj", t);
    cell->fillObj = fill;
    cell->blockShadow = Shape("blockShadow", fill->transform(), SpriteShape::RoundedRectangle, {0.94f, 0.94f},
                              {1, 1, 1, 1}, {0, -0.04f, 0}, 3);
    cell->blockDark = Shape("blockDark", fill->transform(), SpriteShape::RoundedRectangle, {0.9f, 0.9f},
                            {1, 1, 1, 1}, {0, 0, 0}, 4);
    cell->blockSurface = Shape("blockSurface", fill->transform(), SpriteShape::RoundedRectangle,
                               {0.78f, 0.78f}, {1, 1, 1, 1}, {0, 0.03f, 0}, 5);

    engine::GameObject* line = engine::GameObject::Create("whiteLine", t);
    auto* lineRenderer = line->AddComponent<engine::LineRenderer>();
    lineRenderer->width = 0.26f;
    lineRenderer->roundCaps = true;
    // Two points must exist from the start, but their values don't matter: SetNextBlock replaces
    // both before the line is shown.
    lineRenderer->points = {{0, 0, 0}, {0, 0, 0}};
    lineRenderer->sortingOrder = 6;
    cell->whiteLine = lineRenderer;
    line->SetActive(false);

    cell->startBlockDotSprite =
        Shape("startBlockDot", t, SpriteShape::Circle, {0.46f, 0.46f}, {1, 1, 1, 1}, {0, 0, 0}, 7);
    cell->startBlockDot = cell->startBlockDotSprite->gameObject();
    cell->endBlockDotSprite =
        Shape("objBlockEnd", t, SpriteShape::Circle, {0.46f, 0.46f}, {1, 1, 1, 1}, {0, 0, 0}, 7);
    cell->objBlockEnd = cell->endBlockDotSprite->gameObject();
    cell->objLineEnd =
        Shape("objLineEnd", t, SpriteShape::Circle, {0.16f, 0.16f}, {1, 1, 1, 0.9f}, {0, 0, 0}, 8)
            ->gameObject();
    cell->objCircleEnd =
        Shape("objCircleEnd", t, SpriteShape::Circle, {0.3f, 0.3f}, {1, 1, 1, 0.9f}, {0, 0, 0}, 8)
            ->gameObject();

    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    // The hit area is the full unit while the drawn cell is 0.94 wide, so a finger between two
    // neighbours still finds a cell. On a shared edge it may find both, which ChooseHit settles.
    collider->SetSize({1, 1});
    cell->hitCollider = collider;
}

}  // namespace

void OneLineBlock::RegisterTemplate() {
    if (!engine::Templates::Has(kTemplate)) engine::Templates::Register(kTemplate, BuildCell);
}

void OneLineBlock::Awake() {
    if (startBlockDot) startBlockDot->SetActive(false);
    if (objBlockEnd) objBlockEnd->SetActive(false);
    SetIsFilled(false);
    SetNextBlock(nullptr);
    // Bound to this cell: it goes when the cell goes.
    if (GameColorManager::instance)
        GameColorManager::instance->onColorChange.AddListener(this, [this] { ChangeCellColor(); });
}

void OneLineBlock::OnEnable() {
    // Colours are set on the first enable only. A cell that comes back from the pool gets its
    // level colour from Reset instead.
    if (colouredOnce_) return;
    colouredOnce_ = true;
    SetBlockColor();
    ChangeCellColor();
}

void OneLineBlock::SetIsWall(bool value) {
    isWall_ = value;
    if (wallRender) wallRender->gameObject()->SetActive(value);
}

void OneLineBlock::SetIsFilled(bool value) {
    isFilled_ = value;
    if (fillObj) fillObj->SetActive(value);
}

void OneLineBlock::SetNextBlock(OneLineBlock* value) {
    nextBlock_ = value;
    if (!whiteLine) return;
    // The ends are world positions taken now, so the cell must already stand in its place; moving
    // it later does not move the line. With no next cell both ends fall on this cell and the line
    // is hidden.
    whiteLine->points = {transform()->position(),
                         value ? value->transform()->position() : transform()->position()};
    whiteLine->gameObject()->SetActive(value != nullptr);
}

// Clears the markers and takes the current level colour. Wall, fill and next cell are not touched,
// so SpawnCells sets those itself.
void OneLineBlock::Reset() {
    for (engine::GameObject* piece :
         {startBlockDot.get(), objBlockEnd.get(), objLineEnd.get(), objCircleEnd.get()})
        if (piece) piece->SetActive(false);
    SetBlockColor();
}

void OneLineBlock::SetBlockColor() {
    const GameElementColorType type = OneLineGameplayControl::instance
                                          ? OneLineGameplayControl::instance->currentBlockColorType
                                          : GameElementColorType::BEGINNER_COLOR;
    const engine::Color c = ColorOf(type);
    // The dots and the line use the dark shade of the block colour so that they stand out on the
    // filled block.
    const engine::Color d = OnelineGame::GameManager::GetDarkColor(c);
    if (blockDark) blockDark->color = c;
    if (endBlockDotSprite) endBlockDotSprite->color = d;
    if (startBlockDotSprite) startBlockDotSprite->color = d;
    if (whiteLine) whiteLine->color = d;
    if (blockSurface) blockSurface->color = c;
    if (blockShadow) blockShadow->color = ColorOf(GameElementColorType::BACKGROUND);
}

void OneLineBlock::ChangeCellColor() {
    if (cellDark) cellDark->color = ColorOf(GameElementColorType::GP_CELL);
    ChangeShadowColor();
}

void OneLineBlock::ChangeShadowColor() {
    if (blockShadow) blockShadow->color = ColorOf(GameElementColorType::BACKGROUND);
}

// Pulses the markers that are showing, half the time up to 1.05 and half down to 0.95. With a time
// of 0.6 each half takes 0.3 seconds.
void OneLineBlock::PlayAniWin(float time) {
    for (engine::GameObject* marker : {startBlockDot.get(), objBlockEnd.get()}) {
        if (!marker || !marker->activeSelf()) continue;
        engine::Ref<engine::Transform> target = marker->transform();
        // The callback runs later, so it holds a Ref and checks it: the marker may be gone by
        // then.
        engine::DOScale(target.get(), 1.05f, time / 2).OnComplete([target, time] {
            if (target) engine::DOScale(target.get(), 0.95f, time / 2);
        });
    }
}

void OneLineBlock::PlayAniLineEnd() {
    if (objLineEnd) objLineEnd->SetActive(true);
    // The circle appears only on the stroke's first cell, since that is the one whose start dot is
    // active.
    if (objCircleEnd && startBlockDot && startBlockDot->activeSelf()) objCircleEnd->SetActive(true);
}
