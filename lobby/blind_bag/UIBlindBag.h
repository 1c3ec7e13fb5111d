#pragma once
// The blind-bag screen of the lobby; its bags and draws come with the lobby's meta-game.
#include "ui/UICanvas.h"

class UIBlindBag : public UICanvas {};
