#pragma once
// Stand-ins for three calls the end screens make whose owners do not offer them yet. Each one goes
// when its owner has the call: PopupRateGame.Show() (the rate-the-game popup), AdManager.ShowMREC
// (services/ads) and UISetting.Open() (ui/UISetting.h).
class UISetting;

// The rate-the-game popup creates itself on first use; until it exists, an offer is only counted.
class PopupRateGameStandIn {
public:
    static void Show() { ++shownCount; }
    static inline int shownCount = 0;
};

// The MREC follows the end screens' visibility; until the ad facade has it, the last request is kept.
class MrecStandIn {
public:
    static void ShowMREC(bool visible) {
        isVisible = visible;
        ++requestCount;
    }
    static inline bool isVisible = false;
    static inline int requestCount = 0;
};

// UISetting.Open() on the UI root's settings popup: opens it with its animation. Nothing without one.
void OpenSettingStandIn(UISetting* setting);

// Back to nothing offered, nothing shown (tests).
void ResetEndScreenStandIns();
