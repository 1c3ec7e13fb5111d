#pragma once
// What the ad networks' views take of the screen, for the game to lay its screens out around them.
#include <vector>

#include "engine/render/Painter.h"

namespace platform::device_views {

// How far up from the bottom edge the banners over the app reach right now, in the UI's reference
// pixels (the device's own, 1080 x 1920): the mediation banner, or the second network's banner
// enlarged (a third of the screen) or collapsed to its strip. 0 when none is on screen.
float CoveredBottom();

// What a banner at the bottom edge takes of the screen in each of its forms, whether one is up or not
// (the screen's width and density fix them): the strip (the mediation banner, or the second network's
// banner collapsed), and the second network's banner while it is open (enlarged).
float StripHeight();
float OpenHeight();

// Every banner and MREC on screen now, in the UI's reference pixels (origin at the bottom left).
std::vector<engine::Rect> ShownRects();
// The second network's banner while it is on screen open (enlarged), in the same pixels; empty else.
engine::Rect OpenBannerRect();

}  // namespace platform::device_views
