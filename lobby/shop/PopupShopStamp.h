#pragma once
// The stamp shop popup; its offers come with the lobby's meta-game.
#include "ui/UICanvas.h"

class PopupShopStamp : public UICanvas {};
