#pragma once
// The chapter reward preview; it comes with the chapter rewards.
#include "ui/UICanvas.h"

class UiPopupChapterReward : public UICanvas {};
