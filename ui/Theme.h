#pragma once
// The game's one palette and type scale: every screen's colours and text sizes by name. A colour that two
// screens share has one name here; two looks that differ, even slightly, keep two names.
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
// A screen of its own over another (the level-up over the win screen): what lies beneath is not read.
inline constexpr engine::Color kOwnScreen{0.05f, 0.04f, 0.1f, 1};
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

// Text sizes in reference pixels, smallest first. As with the colours, two sizes that differ keep two
// names.
namespace TextSize {
inline constexpr float kBadgeSmall = 28;  // the smallest badges: a strip item's "AD", the top bar's counters
inline constexpr float kTileBadge = 32;   // a lobby tile's video badge
inline constexpr float kTag = 34;         // the word under the next-game button
inline constexpr float kBadge = 36;       // "HOT" and "NEW" badges, the avatar's initials
inline constexpr float kSmall = 40;  // small print: level numbers, notification counts, the splash's captions
inline constexpr float kHint = 42;   // hints over a game
inline constexpr float kHudButton = 44;      // the in-game buttons and the popups' body lines
inline constexpr float kRow = 46;            // settings rows, the end screens' body lines
inline constexpr float kBody = 48;           // body text
inline constexpr float kTab = 50;            // tab captions, a game's instruction line
inline constexpr float kLine = 52;           // game names, score captions, counters
inline constexpr float kOffer = 54;          // the unlock popup's video offer
inline constexpr float kButton = 56;         // button captions at their largest, empty-list notes
inline constexpr float kHeading = 60;        // headings, a game icon's initials on the HUD
inline constexpr float kPageTitle = 62;      // the tab pages' titles
inline constexpr float kTitle = 64;          // titles of small windows, level and star counts
inline constexpr float kPopupTitle = 68;     // the settings and list titles
inline constexpr float kLarge = 72;          // praise, dialog lines, the mission timer
inline constexpr float kCardTitle = 76;      // the lobby popups' titles
inline constexpr float kScreenTitle = 80;    // a screen's title
inline constexpr float kWindowTitle = 84;    // the tea break's and the framework windows' titles
inline constexpr float kEndTitle = 90;       // "YOU WIN!" and the best score
inline constexpr float kSplashCounter = 96;  // the splash's player count
inline constexpr float kRewardTitle = 110;   // the level reward's title
inline constexpr float kScore = 120;         // the score on the end screens
inline constexpr float kTileInitials = 130;  // a lobby tile's initials
inline constexpr float kIconInitials = 150;  // a large game icon's initials, the shop's star
inline constexpr float kSplashTitle = 170;   // the game's name on the splash
inline constexpr float kCountdown = 180;     // the tea break's countdown
// The blind-bag prize card is laid out small and scaled up as it lands, so its print is tiny here.
inline constexpr float kPrizeCardNote = 11;   // the line under a prize's name
inline constexpr float kPrizeCardBadge = 13;  // its "NEW" badge
inline constexpr float kPrizeCardName = 15;   // a prize's name
inline constexpr float kPrizeCardGame = 16;   // the game a prize unlocks
inline constexpr float kPrizeCardCount = 20;  // the stamp count on a star prize
// Captions drawn inside an item's picture while it has none (wheel slices, shop items).
inline constexpr float kIconCaptionSmall = 20;
inline constexpr float kIconCaption = 26;
inline constexpr float kIconCaptionLarge = 30;
inline constexpr float kNote = 30;        // a short line under a picture, e.g. what a character wears
inline constexpr float kHoldPrompt = 70;  // the blind bag's "HOLD TO OPEN"
inline constexpr float kHandGlyph = 100;  // a pointing hand drawn as a glyph
}  // namespace TextSize

}  // namespace Theme
