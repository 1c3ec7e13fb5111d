#pragma once
// The game's one palette: every screen's colours by name. A colour that two screens share has one name
// here; two looks that differ, even slightly, keep two names.
#include "engine/core/Math.h"

namespace Theme {

// The framework screens' base colours.
inline constexpr engine::Color kNight{0.13f, 0.11f, 0.27f, 1};  // backgrounds, frames, the banner strip
inline constexpr engine::Color kPanel{0.98f, 0.96f, 0.91f, 1};  // cards and popups
inline constexpr engine::Color kInk{0.16f, 0.14f, 0.22f, 1};    // text on light panels
inline constexpr engine::Color kPaper{1, 1, 1, 1};              // text on dark panels, white cards
inline constexpr engine::Color kAccent{1.f, 0.62f, 0.16f, 1};   // primary buttons, bars
inline constexpr engine::Color kAccentDark{0.85f, 0.38f, 0.1f, 1};
inline constexpr engine::Color kMint{0.35f, 0.8f, 0.62f, 1};      // secondary buttons
inline constexpr engine::Color kShade{0.05f, 0.04f, 0.1f, 0.6f};  // dimming behind popups
inline constexpr engine::Color kPopupShade{0.05f, 0.04f, 0.1f,
                                           0.65f};                     // the ad layer's popups dim a bit more
inline constexpr engine::Color kRewardDim{0.05f, 0.04f, 0.1f, 0.85f};  // the rewards stand alone
inline constexpr engine::Color kError{0.9f, 0.22f, 0.25f, 1};
inline constexpr engine::Color kErrorOnNight{1.f, 0.72f, 0.72f, 1};  // the error red, readable on kNight
inline constexpr engine::Color kWarning{1, 0, 0, 1};                 // a countdown's last seconds

// Dark translucent strips and buttons over the game.
inline constexpr engine::Color kHudStrip{0.1f, 0.08f, 0.2f, 0.75f};
inline constexpr engine::Color kDarkButton{0.1f, 0.08f, 0.2f,
                                           0.85f};  // badges and the end screens' top buttons
inline constexpr engine::Color kBadgeDark{0.1f, 0.08f, 0.2f, 0.88f};
inline constexpr engine::Color kCaptionDark{0.1f, 0.08f, 0.2f, 0.9f};  // toasts and hints
inline constexpr engine::Color kTopBarCard{0.13f, 0.11f, 0.27f, 0.92f};
inline constexpr engine::Color kTrack{1, 1, 1, 0.25f};  // an empty progress bar

// Lobby.
inline constexpr engine::Color kLobbyBackground{0.93f, 0.9f, 1.f, 1};
inline constexpr engine::Color kListArea{0.85f, 0.81f, 0.97f, 1};
inline constexpr engine::Color kIndicator{0.45f, 0.38f, 0.7f, 0.85f};
inline constexpr engine::Color kNavBar{0.36f, 0.27f, 0.62f, 1};  // the tab bar and its tabs' captions
inline constexpr engine::Color kNavBarEdge{0.25f, 0.18f, 0.46f, 1};
inline constexpr engine::Color kSplashBackground{0.2f, 0.13f, 0.42f, 1};
inline constexpr engine::Color kPackCard{1.f, 0.9f, 0.7f, 1};
inline constexpr engine::Color kGlow{1.f, 0.93f, 0.6f, 0.55f};

// Yellows.
inline constexpr engine::Color kGold{1.f, 0.8f, 0.2f, 1};  // coins, ribbons, road nodes, the splash's body
inline constexpr engine::Color kStar{1.f, 0.78f, 0.1f, 1};
inline constexpr engine::Color kEmojiFace{1.f, 0.84f, 0.22f, 1};
inline constexpr engine::Color kHand{1.f, 0.86f, 0.3f, 1};

// Reds and pinks of hearts, badges and titles.
inline constexpr engine::Color kHeartRed{0.9f, 0.2f, 0.32f, 1};
inline constexpr engine::Color kBadgeHot{0.93f, 0.27f, 0.2f, 1};
inline constexpr engine::Color kNotiDot{0.93f, 0.2f, 0.25f, 1};
inline constexpr engine::Color kNavBadge{0.93f, 0.2f, 0.27f, 1};
inline constexpr engine::Color kTopBarDot{0.95f, 0.25f, 0.3f, 1};
inline constexpr engine::Color kWinTitle{0.95f, 0.45f, 0.1f, 1};
inline constexpr engine::Color kLoseTitle{0.85f, 0.2f, 0.25f, 1};
inline constexpr engine::Color kLikes{0.9f, 0.25f, 0.45f, 1};

// Video buttons: the end screens' is a shade deeper than the lobby popups'.
inline constexpr engine::Color kEndScreenVideoButton{0.35f, 0.55f, 0.95f, 1};
inline constexpr engine::Color kVideoButton{0.36f, 0.55f, 0.95f, 1};

// Greys of what is locked, off or gone.
inline constexpr engine::Color kHeartOff{0.78f, 0.76f, 0.82f, 1};
inline constexpr engine::Color kTintLocked{0.6f, 0.6f, 0.6f, 1};
inline constexpr engine::Color kLockedTint{0.4f, 0.4f, 0.4f, 1};
inline constexpr engine::Color kUnavailableTint{0.7f, 0.68f, 0.76f, 1};
inline constexpr engine::Color kLockGrey{0.85f, 0.85f, 0.88f, 1};
inline constexpr engine::Color kSoldOut{0.62f, 0.6f, 0.66f, 1};

// Text sizes in reference pixels.
namespace TextSize {
inline constexpr float kBody = 48;
}  // namespace TextSize

}  // namespace Theme
