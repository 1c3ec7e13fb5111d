#pragma once
// The lobby's top bar as art-free views: the avatar pill (avatar in its frame, level badge, the dot of
// a buyable avatar) and the star pill (counter and the stamp shop's button), the two award panels with
// their flying icons on a canvas of their own, the touch blocker and the level reward window. Objects
// are named after the fields they fill, so scripts find them ("UiTop/AwardPanels/rightSideHolder").
#include <memory>

#include "core/data/D_Avatars.h"
#include "engine/core/GameObject.h"

class UiAvatar;

// The avatar view in a 110 px holder (the profile's preview scales its holder up): the frame, the
// background, the avatar and the mask, with the profile pictures registered. Without `avatars` it
// reads the table itself.
UiAvatar* BuildUiAvatar(engine::GameObject* holder, std::shared_ptr<D_Avatars> avatars = nullptr);

namespace LobbyDecoration {

class UiTop;

// A new bar "UiTop" under `parent` (the UI root's canvas), its views wired before anything wakes; the
// blocker and the reward window go beside it under `parent`, so they can cover the whole screen.
UiTop* BuildUiTop(engine::Transform* parent);
// Builds the views into a bar placed without them, in place of whatever stood in for them.
void BuildUiTopViews(UiTop& top);

}  // namespace LobbyDecoration
