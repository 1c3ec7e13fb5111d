#pragma once
// The challenge-mode HUD ("LEVEL n", skip); its contents come with the HUD. For now a screen that opens
// and closes.
#include "ui/UICanvas.h"

class UIInGameChallenge : public UICanvas {};
