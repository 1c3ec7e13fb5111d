#pragma once
// Our stand-in for the second ad network's SDK: adaptive banner views (which may come back
// collapsible) and an app-open ad.
//
// Every callback reaches the game on the main thread on a later frame (the platform's main-thread
// queue), after the load latency on the monotonic clock; never from inside the request. A destroyed
// view or ad raises nothing more.
//
// A collapsible fill opens enlarged at the bottom edge with a collapse button at its top right; a tap
// on the button (or the driver step `collab_collapse`) turns it into an ordinary strip of the anchored
// adaptive height; a press on the button reaches nothing of the game beneath (engine::EventSystem's
// pointer claim). A tap on the banner itself is a click: clicked, then the advertiser's page opens
// and closes (opened, closed). A view pays its impression once per load, when first on screen.
//
// The app-open ad is a full-screen panel like the mediation SDK's: it suspends the app, closes by its
// close button, the driver's `ad_close` step's counterpart `collab_ad_close`, or the ads' auto-close
// setting, and a shown ad is used up.
//
// Behaviour by setting: the "collab" section of platform_settings.json in the data directory, e.g.
//   {"collab": {"banner": {"outcomes": ["collapsible", "fail"], "fill": "ordinary",
//                          "latency_seconds": 0.5, "revenue": 0.0008},
//               "app_open": {"outcomes": ["fail"], "fill": "fill", "display_fails": false}}}
// Without a network every load fails.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace platform::collab {

// ---------------- settings ----------------

// What a banner load answers: a collapsible fill (only when the request asked for one; otherwise it
// comes as an ordinary fill), an ordinary fill, or a failure.
enum class BannerFill { Collapsible, Ordinary, Fail };
enum class AppOpenFill { Fill, Fail };

struct BannerStandIn {
    std::vector<BannerFill> outcomes;           // the first loads of any view, in order
    BannerFill fill = BannerFill::Collapsible;  // once the outcomes are used up
    double latencySeconds = 0.5;
    double revenue = 0.0008;  // US dollars per paid impression
};

struct AppOpenStandIn {
    std::vector<AppOpenFill> outcomes;
    AppOpenFill fill = AppOpenFill::Fill;
    double latencySeconds = 0.5;
    bool displayFails = false;
    double revenue = 0.002;
};

struct StandInSettings {
    BannerStandIn banner;
    AppOpenStandIn appOpen;
};

// Reads the "collab" section; a missing file or section gives the defaults, a mistyped field is
// reported and keeps its default.
StandInSettings LoadStandInSettings(const std::string& path);
// Set by UseStandInSettings, else read once from platform_settings.json in the data directory.
const StandInSettings& CurrentStandInSettings();
void UseStandInSettings(StandInSettings settings);

// ---------------- requests and answers ----------------

// Layout units (device pixels / density).
struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;
};
// The screen's width in layout units.
int FullWidth();
// A banner across `width` layout units at the bottom of the screen in its current orientation (our
// phone is portrait): 15 % of the width, kept between 50 and 90 units.
AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
// The height of a collapsible banner while it is enlarged, in layout units (a third of our phone).
int ExpandedBannerHeight();

enum class AdPosition { Bottom, Top };

struct AdRequest {
    std::map<std::string, std::string> extras;
    AdRequest& AddExtra(const std::string& key, const std::string& value) {
        extras[key] = value;
        return *this;
    }
};

// Error codes of the answers.
namespace ErrorCode {
inline constexpr int kInternal = 0;
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNetwork = 2;
inline constexpr int kNoFill = 3;
inline constexpr int kAlreadyUsed = 19;
inline constexpr int kNotReady = 20;
inline constexpr int kAnotherAdShowing = 21;
}  // namespace ErrorCode

struct LoadAdError {
    int code = ErrorCode::kInternal;
    std::string message;
};
struct AdError {
    int code = ErrorCode::kInternal;
    std::string message;
};

// A paid event; the network pays in micro-units of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
    int precision = 0;  // 0 unknown, 1 estimated, 2 publisher provided, 3 precise
};

// ---------------- banner views ----------------

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    // Shown by default once it loads, as the network's views are.
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Takes the view off the screen for good; it raises nothing more. Any later call on it is a
    // mistake of the caller: it is refused, logged and counted (UsesAfterDestroy).
    void Destroy();
    // The loaded ad is a collapsible one.
    bool IsCollapsible() const;

    engine::Event<> OnBannerAdLoaded;
    engine::Event<const LoadAdError&> OnBannerAdLoadFailed;
    engine::Event<const AdValue&> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;

    // ---- what the screen, the driver and tests read and do ----
    const std::string& adUnitId() const { return unit_; }
    AdSize size() const { return size_; }
    bool IsLoaded() const { return loaded_; }
    bool IsLoading() const { return loading_; }
    bool IsVisible() const { return visible_; }
    bool IsDestroyed() const { return destroyed_; }
    bool IsExpanded() const { return loaded_ && collapsible_ && expanded_; }
    const AdRequest& lastRequest() const { return request_; }
    // Where it is drawn, in device pixels from the top left (empty before a load).
    engine::Rect ScreenRect() const;
    engine::Rect CollapseButtonRect() const;  // empty unless expanded
    // The player's taps. False when there is nothing on screen to tap.
    bool Collapse();
    bool Click();

private:
    BannerView(std::string unit, AdSize size, AdPosition position);
    bool Usable(const char* operation) const;
    void PayImpressionIfShown();

    std::string unit_;
    AdSize size_;
    AdPosition position_;
    AdRequest request_;
    bool loading_ = false, loaded_ = false, visible_ = true, destroyed_ = false;
    bool collapsible_ = false, expanded_ = false, impressionPaid_ = false;
    uint64_t loadToken_ = 0;
    double revenue_ = 0;
};

// ---------------- app-open ad ----------------

class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;
    // Calls back on a later frame with the ad, or with none and the error.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    // On screen from the next frame; a used, destroyed or refused ad fails to present instead.
    void Show();
    void Destroy();

    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<const AdError&> OnAdFullScreenContentFailed;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<const AdValue&> OnAdPaid;

    const std::string& adUnitId() const { return unit_; }
    bool IsDestroyed() const { return destroyed_; }
    bool IsUsed() const { return used_; }

private:
    friend class Sdk;
    AppOpenAd(std::string unit, double revenue) : unit_(std::move(unit)), revenue_(revenue) {}
    std::string unit_;
    double revenue_ = 0;
    bool destroyed_ = false, used_ = false;
};

// ---------------- the SDK as a whole ----------------

struct LoadRecord {
    std::string adUnitId;
    std::string kind;  // "banner" or "app_open"
    AdRequest request;
    double time = 0;  // monotonic seconds
};

class Sdk {
public:
    // Every view created and not destroyed, oldest first (the screen draws them in that order).
    static std::vector<std::shared_ptr<BannerView>> LiveViews();
    static const std::vector<LoadRecord>& Loads();
    // Calls made on destroyed views or ads since the last reset.
    static int UsesAfterDestroy();
    // Collapses the newest expanded banner on screen; false when there is none.
    static bool CollapseTopBanner();

    static bool IsShowingAppOpen();
    static std::optional<std::string> ShowingAppOpenUnit();
    static bool CloseShowingAppOpen();
    static bool ClickShowingAppOpen();

    // Forgets every view, ad, request, pending callback and the settings in use (tests; after
    // engine::Runtime::Reset).
    static void Reset();

private:
    friend class AppOpenAd;
    static std::shared_ptr<AppOpenAd> MakeAppOpenAd(const std::string& unit, double revenue);
    static void Present(const std::shared_ptr<AppOpenAd>& ad);
};

}  // namespace platform::collab

// The driver's steps for this network: `collab_collapse [SECONDS]` and `collab_ad_close [SECONDS]`
// wait up to the seconds (10 by default) for something to act on; `expect_collab_banner STATE` checks
// the newest banner on screen: enlarged, strip or none.
void RegisterCollabDriverSteps();
