#pragma once
// The settings popup lives with its view in ui/settings/.
#include "ui/settings/UISetting.h"
