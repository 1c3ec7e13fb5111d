#pragma once
// Script steps the solitaire's end-to-end tests share.
#include <string>

namespace solitaire_steps {

// From the lobby: the banner collapsed, the list scrolled to the solitaire's tile, the tile tapped.
inline const std::string kTapTile =
    "collab_collapse\n"
    "wait 0.5\n"
    "scroll_to LVL_KLONDLIKE_SOLI\n"
    "tap LVL_KLONDLIKE_SOLI\n"
    "wait 1\n";

// The tile's unlock popup: each video watched to its end and closed once it has paid.
inline const std::string kUnlockByVideos =
    "expect_text PopUpUnlockLevel/Card/txtVideo \"OR WATCH 2 VIDEOS\"\n"
    "tap PopUpUnlockLevel/Card/btnUnlockVideo\n"
    "wait_real 6\n"
    "ad_close\n"
    "wait 1\n"
    "tap PopUpUnlockLevel/Card/btnUnlockVideo\n"
    "wait_real 6\n"
    "ad_close\n"
    "wait 1\n";

inline const std::string kOpenGame =
    "tap PopUpUnlockLevel/Card/btnOpenGame\n"
    "wait 3\n";

// The stock's place on the 1080 x 1920 canvas.
inline const std::string kStock = "tap_at 87 1440\n";

}  // namespace solitaire_steps
