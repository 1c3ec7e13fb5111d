#pragma once
// Art-free views of the blind-bag screen and its opening screen, closed, wired to their components.
#include "engine/core/GameObject.h"

class UIBlindBag;

// The screen filling `parent` (the UI root's canvas) with its opening screen on a canvas of its own
// over the bars; the screen registers itself as the lobby's blind-bag mode.
UIBlindBag* BuildUIBlindBag(engine::Transform* parent);
