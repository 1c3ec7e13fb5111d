#pragma once
// Our stand-in for the ad-mediation SDK: app-open, interstitial and rewarded ads (and a rewarded
// interstitial that is only ever loaded), a bottom banner and an MREC.
//
// Every callback reaches the game on the main thread on a later frame, through the platform's main
// thread queue, never from inside the request. Loads complete after their unit's latency on the
// monotonic clock and fill or fail by the unit's settings (a scripted queue of outcomes, then the fill
// rate); without a network they fail.
//
// A full-screen ad is presented on the frame after the show request: the app is suspended (pause
// notice, no game updates, game and unscaled time held) and the ad is drawn above everything as a
// dimmed panel titled with its format, unit and placement, with a close button and a click area; a
// rewarded video shows a mark once it has stayed up its reward time. The ad is driven from the overlay
// phase on the monotonic clock: the pointer, an optional auto-close and the reward time. On close the
// app gets its resume notice, then the reward (when earned) and the hidden callback follow. A shown ad
// is used up; the unit must be loaded again.
//
// Banners and MRECs are labelled strips and boxes at their positions on the simulated phone
// (DeviceScreen).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace platform {

enum class AdFormat { AppOpen, Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
// The SDK's format text: "APPOPEN", "INTER", "REWARDED", "REWARDED_INTER", "BANNER", "MREC".
const char* AdFormatLabel(AdFormat format);
// The format's name in the settings: "app_open", "interstitial", "rewarded", "rewarded_interstitial",
// "banner", "mrec".
const char* AdFormatSettingName(AdFormat format);
bool IsFullScreen(AdFormat format);

struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;  // the format text
    std::string networkName;
    std::string placement;  // the placement the ad was shown with; empty before a show
    double revenue = 0;     // US dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

struct SdkConfiguration {
    std::string countryCode;
};

struct FullScreenAdEvents {
    engine::Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
    engine::Event<const std::string&, const AdError&> OnAdLoadFailedEvent;
    engine::Event<const std::string&, const AdError&, const AdInfo&> OnAdDisplayFailedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdClickedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    engine::Event<const std::string&, const AdReward&, const AdInfo&>
        OnAdReceivedRewardEvent;  // rewarded only
};

struct AdViewEvents {
    engine::Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
    engine::Event<const std::string&, const AdError&> OnAdLoadFailedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdClickedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdExpandedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdCollapsedEvent;
};

enum class BannerPosition { BottomCenter, TopCenter };

// Error codes of the callbacks.
namespace AdErrorCode {
inline constexpr int kNoFill = 204;
inline constexpr int kNoNetwork = -1009;
inline constexpr int kNotInitialized = -5601;
inline constexpr int kNotReady = -24;
inline constexpr int kDisplayFailed = -23;
inline constexpr int kAnotherAdShowing = -5602;
}  // namespace AdErrorCode

// What the game asked for, in order (tests and diagnostics read these).
struct LoadRequest {
    std::string unit;
    AdFormat format = AdFormat::Interstitial;
    double time = 0;      // monotonic seconds
    bool started = true;  // false: the unit was already loading, ready or showing, so nothing new began
};
struct ShowRequest {
    std::string unit;
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    double time = 0;
};

// The full-screen ad on screen.
struct ShowingAd {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    AdInfo info;
    double shownAt = 0;  // monotonic seconds
    double rewardSeconds = 0;
    bool rewardEarned = false;
    int clicks = 0;
};

// A banner or MREC view.
struct AdViewState {
    AdFormat format = AdFormat::Banner;
    bool loaded = false;
    bool visible = false;
    engine::Rect rect;  // device pixels from the top left (DeviceScreen)
    engine::Color background = engine::Color::clear();
    std::string network;
};

class MediationSdk {
public:
    // ---- start-up ----
    static void SetSdkKey(const std::string& key);
    static void SetUserId(const std::string& id);
    static const std::string& UserId();
    static engine::Event<const SdkConfiguration&>& OnSdkInitializedEvent();
    // Completes after the settings' start-up latency; every call raises the event once more.
    static void InitializeSdk();
    static bool IsInitialized();
    static SdkConfiguration Configuration();

    static FullScreenAdEvents& AppOpen();
    static FullScreenAdEvents& Interstitial();
    static FullScreenAdEvents& Rewarded();
    static FullScreenAdEvents& RewardedInterstitial();
    static AdViewEvents& Banner();
    static AdViewEvents& MRec();

    // ---- full-screen ads ----
    // Ignored while the unit is loading, ready or showing.
    static void LoadAd(AdFormat format, const std::string& unit);
    static bool IsAdReady(AdFormat format, const std::string& unit);
    // A unit that is not ready, or a second full-screen ad, fails to display.
    static void ShowAd(AdFormat format, const std::string& unit, const std::string& placement = {});

    // ---- banner and MREC ----
    // Created hidden; it loads at once and shows when asked.
    static void CreateBanner(const std::string& unit, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
    static void ShowBanner(const std::string& unit);
    static void HideBanner(const std::string& unit);
    // The banner's height in layout units: 90 on a screen 728 units wide or more, else 50.
    static float GetAdaptiveBannerHeight();
    // At (x, y) layout units from the top-left corner, 300 x 250 units, created hidden. Creating it
    // again replaces the view and loads anew.
    static void CreateMRec(const std::string& unit, float x, float y);
    static void ShowMRec(const std::string& unit);
    static void HideMRec(const std::string& unit);
    static float ScreenDensity();
    static std::optional<AdViewState> AdView(const std::string& unit);
    // How far up from the screen's bottom edge the banners on screen reach (device pixels; 0 when none).
    static float CoveredBottom();
    // The banners and MRECs on screen (device pixels from the top left).
    static std::vector<engine::Rect> ShownViewRects();

    // ---- the full-screen ad on screen (the overlay, the driver steps, tests) ----
    static bool IsPresenting();  // a show was accepted and its ad is, or is about to be, on screen
    static std::optional<ShowingAd> Showing();
    static bool CloseShowingAd();  // false when no ad is on screen
    static bool ClickShowingAd();

    static const std::vector<LoadRequest>& LoadRequests();
    static std::vector<LoadRequest> LoadRequestsOf(const std::string& unit);  // started ones only
    static const std::vector<ShowRequest>& ShowRequests();

    // Forgets every unit, handler and request and takes a showing ad away without its callbacks.
    static void Reset();
};

}  // namespace platform
