#pragma once
// The popup offered when Build is tapped without enough stars; it comes with the build panel.
#include "ui/UICanvas.h"

class UiNotEnoughStars : public UICanvas {};
