#pragma once
// A row of the lobby list: the tiles of two neighbouring places of the displayed order.
#include "engine/core/GameObject.h"

class ItemChooseLevel;
class UIChooseLevel;

class AnimalCellView : public engine::Behaviour {
public:
    engine::Ref<ItemChooseLevel> itemLevel1, itemLevel2;
    engine::Ref<UIChooseLevel> uiChooseLevel;  // whose displayed order the row shows

    // Fills the row `data`: places 2 x data and 2 x data + 1. A place past the end of the order hides
    // its tile (the second tile of the last row of an odd-length list).
    void SetData(int data);
};
