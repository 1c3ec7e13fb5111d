#pragma once
// The settings popup (sound, music, vibration); its toggles come with the settings issue.
#include "ui/UICanvas.h"

class UISetting : public UICanvas {};
