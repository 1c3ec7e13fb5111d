#pragma once
// The lobby list's art-free views, as the master scene's UI root authors them: the screen's title,
// the challenge button and its dot, the list area with its recycling scroll view and indicator, the
// row template (two tiles) and the unlock popup. Every object is named after the field it fills, so
// scripts reach them by path ("UIChooseLevel/btnPlayChallenge", a game's tile by its member name:
// "LVL_TAP_BOBA/btnChoose").
#include <string>

#include "engine/core/GameObject.h"

class ItemChooseLevel;
class UIChooseLevel;

// Fills the list's screen object and wires its fields; what the object held before is replaced.
void FillUIChooseLevel(UIChooseLevel& list);
// One row view (an AnimalCellView with its two tiles) under `parent`, showing `list`'s order.
engine::GameObject* BuildAnimalCellView(engine::Transform* parent, UIChooseLevel* list);
// One tile under `row`, spanning the anchors left..right, showing `list`'s order; `shiftLeft` and
// `shiftRight` move its edges left (reference pixels).
ItemChooseLevel* BuildTile(const std::string& name, engine::Transform* row, float left, float right,
                           UIChooseLevel* list, float shiftLeft, float shiftRight);
