#pragma once
// The looks of the ad service's two overlays: the tea-break pause and the strip under the banner.
#include "engine/core/GameObject.h"

class UiTeaBreak;
class BlackBorderBanner;

// The tea-break overlay under `parent` (its own canvas when none), its panel hidden.
UiTeaBreak* BuildUiTeaBreak(engine::Transform* parent = nullptr);
// The strip's own canvas, under the ad views, with the strip hidden from its start.
BlackBorderBanner* BuildBlackBorderBanner(engine::Transform* parent = nullptr);
