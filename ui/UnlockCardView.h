#pragma once
// The card the unlock-by-videos popups share: a shade over the screen, a card that pops in with its
// title and close button, the player level that unlocks with the player's progress towards it, the
// video offer and the video button with its count. Each popup adds its own picture at the card's top.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

struct UnlockCardView {
    engine::Transform* card = nullptr;
    engine::Button* btnClosePopUp = nullptr;
    engine::Text* txtLimitLevel = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Text* txtVideo = nullptr;
    engine::Button* btnUnlockVideo = nullptr;
    engine::Text* txtVideoBtn = nullptr;  // the video button's caption
};

// Built under `screen` (a full-screen object); the picture's place is the card's anchor (0.5, 0.7).
UnlockCardView BuildUnlockCard(engine::Transform* screen, const std::string& title);

// Hands the card's pieces to a popup that names its fields as the card does.
template <class Popup>
void WireUnlockCard(Popup& popup, const UnlockCardView& view) {
    popup.btnClosePopUp = view.btnClosePopUp;
    popup.txtLimitLevel = view.txtLimitLevel;
    popup.txtProgress = view.txtProgress;
    popup.txtVideo = view.txtVideo;
    popup.btnUnlockVideo = view.btnUnlockVideo;
    popup.txtVideoBtn = view.txtVideoBtn;
}
