#pragma once
// The decoration mode's art-free views in the UI root: the pointer relay the room's taps come through
// (under the mode's panels), the mode's panel and the chapter list. Objects are named after the fields
// they fill, so scripts find them ("UiLobbyDecoration/btnStory").
#include "engine/core/GameObject.h"

class DecorManager;
class DecorTutorialManager;
class UiController;

// The relay and the mode's panel, in that order, under the UI root's canvas: beneath the lobby bars.
void BuildDecorBasePanels(engine::Transform* canvas);
// The chapter list, a screen that comes to the front when it opens.
void BuildDecorStoryList(engine::Transform* canvas);
// The build panel and the not-enough-stars popup, screens that come to the front when they open.
void BuildDecorBuildPanel(engine::Transform* canvas);
void BuildDecorNotEnoughStars(engine::Transform* canvas);
// The chapter gift, the new-chapter screen and the chapter reward popup.
void BuildDecorRewardScreens(engine::Transform* canvas);
// Hands the manager its panels, its tap handler, the relay, the room's container and the fireworks, and
// the tutorial its hands.
void PlaceDecorationMode(DecorManager& manager, UiController& ui, engine::Transform* services,
                         DecorTutorialManager* tutorial);
