#pragma once
// The art-free view of the stamp shop, closed, wired to its component.
#include "engine/core/GameObject.h"

class PopupShopStamp;

// The shop with one video pack.
PopupShopStamp* BuildPopupShopStamp(engine::Transform* parent);
