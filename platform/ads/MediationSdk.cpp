/*
 * Plays an ad network inside the app: loads are decided from the settings when asked and answered
 * later through posts, full-screen ads cover the suspended game, and banners and MRECs are drawn
 * as a layer over the running one. A full-screen unit goes from LoadAd to ShowAd; the overlay
 * phase then puts it on screen on a later frame, and CloseShowingAd frees the unit and resumes the
 * game. One State, reached through S(), holds units, views, events and request logs. Load tokens
 * tell a late answer that its load has been replaced. No load fills until InitializeSdk has been
 * answered.
 */
#include "platform/ads/MediationSdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/ads/AdClicks.h"
#include "platform/ads/AdDrawing.h"
#include "platform/ads/AdsStandInSettings.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/DeviceScreen.h"
#include "platform/ads/NetworkReachability.h"

namespace platform {
namespace {

using ads_drawing::Canvas;
using engine::Color;
using engine::Rect;
using engine::Vector2;

constexpr float kMRecWidth = 300;  // layout units
constexpr float kMRecHeight = 250;
// The widest a banner is drawn, in layout units; its rect still spans the whole screen and takes
// the touches there.
constexpr float kBannerWidth = 320;
// A failed banner or MREC is asked again after this long, as the SDK refreshes them itself.
constexpr double kAdViewRetrySeconds = 30;

// LoadAd takes a unit from Idle to Loading, and the answer makes it Ready or Idle again. ShowAd
// makes it Showing until the close returns it to Idle; a display set to fail goes from Ready
// straight to Idle.
enum class UnitStatus { Idle, Loading, Ready, Showing };

struct UnitState {
    AdFormat format = AdFormat::Interstitial;
    UnitStatus status = UnitStatus::Idle;
    // Counts the scripted outcomes already consumed, so the script carries on from one load to the
    // next.
    size_t outcomesUsed = 0;
    // Raised for each load that starts. The posted answer carries the value of its own load and is
    // ignored if the two differ.
    uint64_t loadToken = 0;
    AdInfo loaded;
};

struct ViewState {
    AdViewState view;
    BannerPosition position = BannerPosition::BottomCenter;
    // True from the request to its answer. It is false during the wait before a retry, since
    // LoadView turns away a view that is still loading.
    bool loading = false;
    bool revenuePaid = false;  // one paid impression per load, when first on screen
    uint64_t loadToken = 0;
    size_t outcomesUsed = 0;
    AdInfo info;
    int clicks = 0;
};

struct Presenting {
    ShowingAd ad;
    // The frame of the ShowAd call; the ad goes on screen only once the frame count is greater.
    int64_t requestFrame = 0;
    // False between ShowAd and Present. In that gap IsPresenting is already true, while Showing,
    // CloseShowingAd and ClickShowingAd still answer as if there were no ad.
    bool onScreen = false;
    std::optional<Vector2> pressAt;  // reference pixels
    int layer = 0;
};

struct State {
    std::string sdkKey, userId;
    bool initialized = false;
    engine::Event<const SdkConfiguration&> onInitialized;
    FullScreenAdEvents appOpen, interstitial, rewarded, rewardedInterstitial;
    AdViewEvents banner, mrec;
    // A std::map keeps its entries in place when others are added, so pointers from FindUnit and
    // FindView stay good until Reset replaces the state.
    std::map<std::string, UnitState> units;
    // Iterated by unit name, which makes that the drawing order: a later name lies on top, and
    // ViewAt relies on the same order.
    std::map<std::string, ViewState> views;
    std::optional<Presenting> presenting;
    std::vector<LoadRequest> loads;
    std::vector<ShowRequest> shows;
    std::mt19937 rng{1};
    int overlaySystem = 0;
    int viewLayer = 0;
    int pointerClaim = 0;
    std::optional<std::string> viewPressed;  // the view a press under way began on
};

// Built on first use. Reset assigns a new State into the same object, so references to it remain
// valid.
State& S() {
    static State state;
    return state;
}

// Reset drops what is still posted.
SdkPosts posts;

const AdsStandIn& Settings() {
    return CurrentAdsStandInSettings().ads;
}

const AdUnitStandIn& UnitSettings(const std::string& unit, AdFormat format) {
    return Settings().Unit(unit, AdFormatSettingName(format));
}

// Formats without a case share the interstitial events. Banner and MRec get here only when ShowAd
// refuses them.
FullScreenAdEvents& EventsOf(AdFormat format) {
    auto& s = S();
    switch (format) {
        case AdFormat::AppOpen:
            return s.appOpen;
        case AdFormat::Rewarded:
            return s.rewarded;
        case AdFormat::RewardedInterstitial:
            return s.rewardedInterstitial;
        default:
            return s.interstitial;
    }
}

AdViewEvents& ViewEventsOf(AdFormat format) {
    return format == AdFormat::MRec ? S().mrec : S().banner;
}

AdInfo MakeInfo(const std::string& unit, AdFormat format) {
    const auto& settings = UnitSettings(unit, format);
    return {unit, AdFormatLabel(format), settings.network, {}, settings.revenue};
}

// Decides a load as it is asked: no SDK, no network, then the unit's scripted outcomes and fill rate.
std::optional<AdError> DecideLoad(const AdUnitStandIn& settings, size_t& outcomesUsed) {
    // The two refusals here consume no scripted outcome, so the script begins with the first load
    // asked with the SDK up and a network present.
    if (!S().initialized) return AdError{AdErrorCode::kNotInitialized, "The SDK is not initialised"};
    if (!Network::IsReachable()) return AdError{AdErrorCode::kNoNetwork, "No network connection"};
    bool fills;
    // Scripted outcomes come first, one per load, and whatever is not Fill counts as no fill. With
    // two entries, the third load is the first one decided by the fill rate.
    if (outcomesUsed < settings.outcomes.size()) {
        fills = settings.outcomes[outcomesUsed++] == LoadOutcome::Fill;
    } else {
        std::uniform_real_distribution<double> draw(0, 1);
        // A rate of 1 or more fills without drawing, so it leaves the generator where it was. The
        // draw lies in [0, 1), so a rate of 0 never fills.
        fills = settings.fillRate >= 1 || draw(S().rng) < settings.fillRate;
    }
    if (fills) return std::nullopt;
    return AdError{AdErrorCode::kNoFill, "No fill"};
}

UnitState* FindUnit(const std::string& unit) {
    auto& units = S().units;
    auto found = units.find(unit);
    return found == units.end() ? nullptr : &found->second;
}

ViewState* FindView(const std::string& unit) {
    auto& views = S().views;
    auto found = views.find(unit);
    return found == views.end() ? nullptr : &found->second;
}

// ---------------- the full-screen overlay ----------------

struct OverlayLayout {
    // The layout is in reference pixels with y up: the card spans y 250 to 1670, and the close
    // button, centred at 1815, stands above it. Drawing and pointer handling both use these
    // numbers, so what is seen is what can be tapped.
    Rect card{70, 250, 940, 1420};
    Rect clickArea{140, 660, 800, 560};
    Vector2 closeCentre{985, 1815};
    float closeRadius = 62;
    Rect rewardStrip{140, 330, 800, 250};
    bool InClose(Vector2 p) const {
        // Tests the square around the drawn circle. A point 60 right of and 60 above the centre is
        // about 85 away, outside the radius of 62, and still counts as a hit.
        return std::abs(p.x - closeCentre.x) <= closeRadius && std::abs(p.y - closeCentre.y) <= closeRadius;
    }
};

const char* FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "APP OPEN AD";
        case AdFormat::Rewarded:
            return "REWARDED VIDEO";
        case AdFormat::RewardedInterstitial:
            return "REWARDED INTERSTITIAL";
        default:
            return "INTERSTITIAL";
    }
}

double Elapsed(const ShowingAd& ad) {
    // The clock must be the one Present stamps shownAt with, or the difference means nothing.
    return engine::Clock::Monotonic() - ad.shownAt;
}

void DrawRewardStrip(const Canvas& c, const OverlayLayout& layout, const ShowingAd& ad) {
    const Rect strip = layout.rewardStrip;
    c.Box(strip, {0.1f, 0.12f, 0.2f, 1}, 30);
    if (ad.rewardEarned) {
        const Vector2 mark{strip.x + 120, strip.center().y};
        c.Circle(mark, 80, {0.2f, 0.75f, 0.35f, 1});
        c.Line({mark.x - 42, mark.y + 2}, {mark.x - 10, mark.y - 32}, 20, Color::white());
        c.Line({mark.x - 16, mark.y - 32}, {mark.x + 46, mark.y + 36}, 20, Color::white());
        c.TextInBox("REWARD EARNED", {strip.x + 220, strip.y, strip.width - 240, strip.height}, 64,
                    {0.55f, 1, 0.65f, 1}, true);
        return;
    }
    const double left = std::max(0.0, ad.rewardSeconds - Elapsed(ad));
    // Rounds up, so 2.3 seconds left reads 3 and 0 appears only at the end. The small subtraction
    // keeps 3.0000001 from reading 4.
    c.TextCentred(fmt::format("Reward in {} s", static_cast<int>(std::ceil(left - 1e-6))), strip.center().x,
                  strip.yMax() - 40, 56, Color::white(), true);
    const Rect bar{strip.x + 60, strip.y + 50, strip.width - 120, 36};
    c.Box(bar, {1, 1, 1, 0.2f}, 18);
    // With 12 of 30 seconds left the bar is 0.6 full. A reward time of 0 counts as done, which
    // avoids dividing by zero.
    const float done = ad.rewardSeconds > 0 ? static_cast<float>(1 - left / ad.rewardSeconds) : 1.f;
    if (done > 0) c.Box({bar.x, bar.y, bar.width * std::min(1.f, done), bar.height}, {1, 0.78f, 0.2f, 1}, 18);
}

void DrawOverlay(engine::Painter& painter) {
    auto& s = S();
    // Between ShowAd and Present there is an ad but nothing to draw yet.
    if (!s.presenting || !s.presenting->onScreen) return;
    const ShowingAd& ad = s.presenting->ad;
    const Canvas c(painter);
    const OverlayLayout layout;
    c.Dim({0, 0, 0, 0.72f});
    c.Box(layout.card, {0.2f, 0.22f, 0.32f, 1}, 40);
    const float centreX = layout.card.center().x;
    const float width = layout.card.width - 80;
    c.TextCentred(FormatTitle(ad.format), centreX, 1620, 76, Color::white(), true, width);
    c.TextCentred("unit: " + ad.unit, centreX, 1510, 42, {0.85f, 0.88f, 1, 1}, false, width);
    c.TextCentred("placement: " + (ad.info.placement.empty() ? std::string("(none)") : ad.info.placement),
                  centreX, 1450, 42, {0.85f, 0.88f, 1, 1}, false, width);
    c.TextCentred(fmt::format("{}  |  ${:.5f}", ad.info.networkName, ad.info.revenue), centreX, 1390, 38,
                  {0.7f, 0.75f, 0.9f, 1}, false, width);
    c.TextCentred("consent: " + ConsentSdk::StatusText(), centreX, 1330, 34, {0.6f, 0.65f, 0.8f, 1}, false,
                  width);

    c.Box(layout.clickArea, {0.98f, 0.66f, 0.2f, 1}, 36);
    c.TextInBox("AD", {layout.clickArea.x, layout.clickArea.y + 260, layout.clickArea.width, 240}, 200,
                {0.25f, 0.15f, 0.05f, 1}, true);
    c.TextInBox(
        ad.clicks == 0 ? "Tap to visit the advertiser" : fmt::format("Advertiser visited ({})", ad.clicks),
        {layout.clickArea.x, layout.clickArea.y + 90, layout.clickArea.width, 120}, 48,
        {0.25f, 0.15f, 0.05f, 1});
    // Only Rewarded has a countdown. The other formats have a rewardSeconds of 0 and get a plain
    // line about closing.
    if (ad.format == AdFormat::Rewarded) {
        DrawRewardStrip(c, layout, ad);
    } else {
        c.TextCentred(
            ad.format == AdFormat::AppOpen ? "Close the ad to go on to the game" : "Close the ad to go on",
            centreX, 500, 44, {0.8f, 0.82f, 0.9f, 1}, false, width);
    }

    c.Circle(layout.closeCentre, layout.closeRadius, {0.95f, 0.95f, 0.97f, 1});
    const Vector2 o = layout.closeCentre;
    const float arm = 26;
    c.Line({o.x - arm, o.y - arm}, {o.x + arm, o.y + arm}, 12, {0.15f, 0.15f, 0.2f, 1});
    c.Line({o.x - arm, o.y + arm}, {o.x + arm, o.y - arm}, 12, {0.15f, 0.15f, 0.2f, 1});
}

// Goes through the frame's samples in order, so a press and release within one frame still make a
// tap. Both must fall in the same area: a press that slides off the close button does nothing.
void HandleOverlayPointer() {
    auto& s = S();
    const OverlayLayout layout;
    for (const auto& sample : engine::Input::pointerSamples()) {
        // A tap can close the ad halfway through the loop, which empties presenting, so it is
        // checked again for each sample.
        if (!s.presenting) return;
        const Vector2 at = ads_drawing::ScreenToReference(sample.position);
        if (sample.kind == engine::PointerSample::Kind::Down && sample.button == 0) {
            s.presenting->pressAt = at;
        } else if (sample.kind == engine::PointerSample::Kind::Up && sample.button == 0) {
            // Takes the press out as it is read, so one press answers one release. A release whose
            // press came before the ad was up finds nothing here and is skipped.
            const auto pressedAt = std::exchange(s.presenting->pressAt, std::nullopt);
            if (!pressedAt) continue;
            if (layout.InClose(*pressedAt) && layout.InClose(at)) {
                MediationSdk::CloseShowingAd();
            } else if (layout.clickArea.Contains(*pressedAt) && layout.clickArea.Contains(at)) {
                MediationSdk::ClickShowingAd();
            }
        }
    }
}

// The banner or MREC on screen under a device point (the last drawn wins), or none.
const std::string* ViewAt(Vector2 device) {
    // Points at a key in the views map, so it is good for as long as that entry exists.
    const std::string* found = nullptr;
    for (const auto& [unit, state] : S().views)
        if (state.view.visible && state.view.loaded && state.view.rect.Contains(device)) found = &unit;
    return found;
}

Vector2 ToDevice(Vector2 reference) {
    // Reference pixels have y up and device pixels y down: a y of 1900 becomes 20.
    return {reference.x, DeviceScreen::kHeight - reference.y};
}

// A press and release on the same view is a click on the advertiser's link.
void HandleViewPointer() {
    auto& s = S();
    for (const auto& sample : engine::Input::pointerSamples()) {
        if (sample.button != 0) continue;
        const std::string* unit = ViewAt(ToDevice(ads_drawing::ScreenToReference(sample.position)));
        if (sample.kind == engine::PointerSample::Kind::Down) {
            // A press beside the views clears the earlier one, so its release cannot count as a
            // click even if it ends on a view.
            s.viewPressed = unit ? std::optional<std::string>(*unit) : std::nullopt;
        } else if (sample.kind == engine::PointerSample::Kind::Up) {
            const auto pressed = std::exchange(s.viewPressed, std::nullopt);
            if (!pressed || !unit || *unit != *pressed) continue;
            ViewState& view = s.views[*unit];
            ++view.clicks;
            ad_clicks::Note(AdFormatLabel(view.view.format), *unit);
            // Copies for the post, which runs later, when the view may have been created anew with
            // other info.
            const std::string clicked = *unit;
            const AdFormat format = view.view.format;
            const AdInfo info = view.info;
            posts.Post(
                0, [clicked, format, info] { ViewEventsOf(format).OnAdClickedEvent.Invoke(clicked, info); });
        }
    }
}

// A view the network draws over the app takes its own touches: nothing beneath reacts to them.
bool OnAView(Vector2 screen) {
    // While the app is suspended the views claim no touches, which matches OverlayPhase: it skips
    // HandleViewPointer then.
    if (engine::Runtime::IsSuspended()) return false;
    return ViewAt(ToDevice(ads_drawing::ScreenToReference(screen))) != nullptr;
}

void Present() {
    auto& s = S();
    // Needs presenting to be set and not yet on screen; OverlayPhase checks both before calling.
    auto& p = *s.presenting;
    p.onScreen = true;
    // The reward and auto-close times count from here, when the ad appears, not from the ShowAd
    // call.
    p.ad.shownAt = engine::Clock::Monotonic();
    p.layer = engine::Renderer::AddScreenLayer(ads_drawing::kFullScreenLayerOrder, DrawOverlay);
    // The posts run after the ad has closed and presenting is gone, so they carry their own
    // copies.
    const std::string unit = p.ad.unit;
    const AdFormat format = p.ad.format;
    const AdInfo info = p.ad.info;
    // Delivered once the app runs again: the game is covered meanwhile.
    posts.Post(0, [unit, format, info] { EventsOf(format).OnAdDisplayedEvent.Invoke(unit, info); });
    posts.Post(0, [unit, format, info] { EventsOf(format).OnAdRevenuePaidEvent.Invoke(unit, info); });
    // CloseShowingAd lifts this again, as does Reset if it finds an ad on screen.
    engine::Runtime::SetSuspended(true);
}

// The overlay phase: the ad on screen reads the pointer and its clocks; a show asked for on an earlier
// frame goes on screen.
void OverlayPhase() {
    auto& s = S();
    if (!engine::Runtime::IsSuspended()) HandleViewPointer();
    if (!s.presenting) return;
    if (!s.presenting->onScreen) {
        // Waiting for a later frame lets the frame that called ShowAd finish before the game is
        // suspended. An ad asked for in frame 100 appears in frame 101 at the earliest.
        if (engine::Time::frameCount > s.presenting->requestFrame) Present();
        return;
    }
    if (engine::Runtime::IsSuspended()) HandleOverlayPointer();
    // The pointer handling above may have closed the ad, and the reference below would then have
    // nothing to refer to.
    if (!s.presenting) return;
    ShowingAd& ad = s.presenting->ad;
    // Once set, the flag stays, and the strip changes from countdown to earned. The 1e-9 lets a
    // time that is short by rounding alone pass, such as 4.9999999995 of 5 seconds.
    if (ad.format == AdFormat::Rewarded && !ad.rewardEarned && Elapsed(ad) + 1e-9 >= ad.rewardSeconds)
        ad.rewardEarned = true;
    // Zero or less leaves the ad up until it is tapped or closed by a call.
    const double autoClose = Settings().autoCloseSeconds;
    if (autoClose > 0 && Elapsed(ad) + 1e-9 >= autoClose) MediationSdk::CloseShowingAd();
}

// Can be called again at will: the pointer claim is made once, and the system is added anew only
// when the runtime no longer has it.
void EnsureOverlaySystem() {
    auto& s = S();
    if (s.pointerClaim == 0) s.pointerClaim = engine::EventSystem::AddPointerClaim(OnAView);
    if (s.overlaySystem != 0 && engine::Runtime::HasSystem(s.overlaySystem)) return;
    // The input's own overlay update must run first, so the pointer is this frame's.
    engine::Input::EnsureInstalled();
    s.overlaySystem = engine::Runtime::AddSystem(engine::Phase::Overlay, OverlayPhase);
}

// Every refusal by ShowAd goes through here, so the game hears of it from a post and not from
// inside its own call.
void PostDisplayFailed(AdFormat format, const std::string& unit, AdError error, AdInfo info) {
    posts.Post(0, [format, unit, error, info] {
        EventsOf(format).OnAdDisplayFailedEvent.Invoke(unit, error, info);
    });
}

// ---------------- banners and MRECs ----------------

// Where a view sits, in device pixels from the top left.
Rect ViewRect(const ViewState& view, float x, float y) {
    const float d = static_cast<float>(DeviceScreen::Density());
    // Only an MREC uses x and y, which are layout units. At density 3, an MREC at 30, 100 becomes
    // 90, 300 with a size of 900 x 750 pixels.
    if (view.view.format == AdFormat::MRec) return {x * d, y * d, kMRecWidth * d, kMRecHeight * d};
    const float height = MediationSdk::GetAdaptiveBannerHeight() * d;
    // At density 3 the banner is 50 units, or 150 pixels, high, so one at the bottom starts at y
    // 1770.
    const float top = view.position == BannerPosition::TopCenter ? 0 : DeviceScreen::kHeight - height;
    return {0, top, DeviceScreen::kWidth, height};
}

void DrawAdViews(engine::Painter& painter) {
    const float scale = DeviceScreen::PainterScale(painter);
    for (const auto& [unit, state] : S().views) {
        const AdViewState& view = state.view;
        if (!view.visible || !view.loaded) continue;
        Rect r = DeviceScreen::ToPainter(view.rect, painter);
        if (view.format == AdFormat::Banner) {
            // The background fills the whole strip, and the narrower ad is drawn over its middle.
            if (view.background.a > 0) {
                const Vector2 strip[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
                painter.FillQuad(strip, view.background);
            }
            const float d = static_cast<float>(DeviceScreen::Density());
            // At density 3 the ad is 960 of 1080 device pixels wide, leaving 60 on each side. At
            // density 4 it would need 1280, so the strip's width limits it.
            const float width = std::min(r.width, kBannerWidth * d * scale);
            r = {r.center().x - width / 2, r.y, width, r.height};
        }
        painter.FillRoundedRect(r, 8 * scale, {0.32f, 0.62f, 0.95f, 1});
        const std::string label =
            fmt::format("{}  {}", view.format == AdFormat::MRec ? "MREC" : "BANNER", unit);
        // At scale 1 a banner 150 high would give 45, so the cap of 44 applies.
        float px = std::min(r.height * 0.3f, 44 * scale);
        engine::Vector2 size = painter.MeasureText(label, px, true);
        // A label wider than 0.9 of the ad is shrunk in proportion, then measured again because
        // centring needs the new size. The second test keeps a zero width out of the division.
        if (size.x > r.width * 0.9f && size.x > 0) {
            px *= r.width * 0.9f / size.x;
            size = painter.MeasureText(label, px, true);
        }
        const float top = view.format == AdFormat::MRec ? r.yMax() - 20 * scale : r.center().y + size.y / 2;
        painter.DrawText(label, {r.center().x - size.x / 2, top}, px, Color::white(), true);
        if (view.format == AdFormat::MRec)
            painter.DrawText(view.network, {r.x + 16 * scale, r.y + 16 * scale + px * 0.8f}, px * 0.8f,
                             {1, 1, 1, 0.85f});
    }
}

void EnsureViewLayer() {
    auto& s = S();
    // Re-added each time: a renderer shut down and started again has dropped it.
    if (s.viewLayer) engine::Renderer::RemoveScreenLayer(s.viewLayer);
    s.viewLayer = engine::Renderer::AddScreenLayer(ads_drawing::kAdViewLayerOrder, DrawAdViews);
}

// Called both when a load is answered and when a view is shown, since either can come last.
// Whichever completes the pair pays, and hiding and showing the view again pays nothing more.
void PayViewImpressionIfShown(const std::string& unit) {
    ViewState* state = FindView(unit);
    if (!state || !state->view.loaded || !state->view.visible || state->revenuePaid) return;
    // Set when the payment is posted, not when it is delivered, so another call in between cannot
    // post a second one.
    state->revenuePaid = true;
    const AdFormat format = state->view.format;
    const AdInfo info = state->info;
    const uint64_t token = state->loadToken;
    posts.Post(0, [unit, format, info, token] {
        // Drops the payment if the view has been created anew or loaded again since it was posted.
        if (ViewState* now = FindView(unit); now && now->loadToken == token)
            ViewEventsOf(format).OnAdRevenuePaidEvent.Invoke(unit, info);
    });
}

void LoadView(const std::string& unit) {
    ViewState* state = FindView(unit);
    // A view still loading is left alone, and unlike LoadAd this adds no entry to the request log.
    if (!state || state->loading) return;
    const AdFormat format = state->view.format;
    auto& s = S();
    s.loads.push_back({unit, format, engine::Clock::Monotonic(), true});
    const auto& settings = UnitSettings(unit, format);
    state->loading = true;
    const uint64_t token = ++state->loadToken;
    // Decided now, before the latency, so a network lost or regained during the wait does not
    // change the answer.
    const std::optional<AdError> error = DecideLoad(settings, state->outcomesUsed);
    posts.Post(settings.latencySeconds, [unit, format, token, error] {
        // Looks the view up again and compares tokens, because CreateView may have replaced it
        // during the wait.
        ViewState* now = FindView(unit);
        if (!now || now->loadToken != token) return;
        now->loading = false;
        if (error) {
            ViewEventsOf(format).OnAdLoadFailedEvent.Invoke(unit, *error);
            // The token is checked again after the wait, so a view created anew in the meantime
            // gets no extra load. A unit that keeps failing is asked again every 30 seconds plus
            // its latency.
            posts.Post(kAdViewRetrySeconds, [unit, token] {
                if (ViewState* again = FindView(unit);
                    again && again->loadToken == token && !again->view.loaded)
                    LoadView(unit);
            });
            return;
        }
        // The view is brought up to date before the event goes out, so a handler that calls
        // ShowBanner finds it loaded and the impression is paid there. The call after the event
        // then pays nothing.
        now->view.loaded = true;
        now->revenuePaid = false;
        now->info = MakeInfo(unit, format);
        const AdInfo info = now->info;
        ViewEventsOf(format).OnAdLoadedEvent.Invoke(unit, info);
        PayViewImpressionIfShown(unit);
    });
}

ViewState& CreateView(const std::string& unit, AdFormat format) {
    auto& view = S().views[unit];
    // Kept across the replacement. If the count began at 0 again, LoadView would give the new view
    // token 1, and a late answer to the old view's first load would match it.
    const uint64_t token = view.loadToken;
    const size_t outcomesUsed = view.outcomesUsed;  // the unit's scripted loads go on across views
    view = ViewState{};
    view.loadToken = token + 1;  // a load of the view this one replaces is dropped
    view.outcomesUsed = outcomesUsed;
    view.view.format = format;
    view.view.network = UnitSettings(unit, format).network;
    EnsureViewLayer();
    EnsureOverlaySystem();
    return view;
}

// Does nothing for a unit without a view. Showing before the load is answered is allowed: the flag
// is kept, and the answer pays the impression.
void SetViewVisible(const std::string& unit, bool visible) {
    ViewState* state = FindView(unit);
    if (!state) return;
    state->view.visible = visible;
    if (visible) PayViewImpressionIfShown(unit);
}

}  // namespace

// This label goes into AdInfo and the click notes, while AdFormatSettingName is for looking up
// settings. The two sets of strings are not interchangeable.
const char* AdFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::RewardedInterstitial:
            return "REWARDED_INTER";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
    }
    return "UNKNOWN";
}

const char* AdFormatSettingName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "app_open";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded_interstitial";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
    }
    return "default";
}

bool IsFullScreen(AdFormat format) {
    return format != AdFormat::Banner && format != AdFormat::MRec;
}

// ---------------- start-up ----------------

void MediationSdk::SetSdkKey(const std::string& key) {
    S().sdkKey = key;
}
void MediationSdk::SetUserId(const std::string& id) {
    S().userId = id;
}
const std::string& MediationSdk::UserId() {
    return S().userId;
}
engine::Event<const SdkConfiguration&>& MediationSdk::OnSdkInitializedEvent() {
    return S().onInitialized;
}

void MediationSdk::InitializeSdk() {
    // Until this post runs, loads fail with kNotInitialized. The flag is set before the event, so
    // a handler can load ads at once.
    posts.Post(Settings().initLatencySeconds, [] {
        auto& state = S();
        state.initialized = true;
        // The same seed and the same order of loads give the same fill-rate draws in each run.
        state.rng.seed(Settings().seed);
        state.onInitialized.Invoke(Configuration());
    });
}

bool MediationSdk::IsInitialized() {
    return S().initialized;
}

SdkConfiguration MediationSdk::Configuration() {
    return {Settings().countryCode};
}

FullScreenAdEvents& MediationSdk::AppOpen() {
    return S().appOpen;
}
FullScreenAdEvents& MediationSdk::Interstitial() {
    return S().interstitial;
}
FullScreenAdEvents& MediationSdk::Rewarded() {
    return S().rewarded;
}
FullScreenAdEvents& MediationSdk::RewardedInterstitial() {
    return S().rewardedInterstitial;
}
AdViewEvents& MediationSdk::Banner() {
    return S().banner;
}
AdViewEvents& MediationSdk::MRec() {
    return S().mrec;
}

// ---------------- full-screen ads ----------------

void MediationSdk::LoadAd(AdFormat format, const std::string& unit) {
    // Banners and MRECs are loaded by their create calls; here they are ignored without a log
    // entry.
    if (!IsFullScreen(format)) return;
    auto& s = S();
    UnitState& state = s.units[unit];
    state.format = format;
    // Busy covers Loading, Ready and Showing. Such a request is logged as not started and gets no
    // event of its own.
    const bool busy = state.status != UnitStatus::Idle;
    s.loads.push_back({unit, format, engine::Clock::Monotonic(), !busy});
    if (busy) return;
    const auto& settings = UnitSettings(unit, format);
    state.status = UnitStatus::Loading;
    const uint64_t token = ++state.loadToken;
    const std::optional<AdError> error = DecideLoad(settings, state.outcomesUsed);
    posts.Post(settings.latencySeconds, [unit, format, token, error] {
        UnitState* now = FindUnit(unit);
        // Only the load that posted this answer may take it, and only while the unit is still
        // waiting.
        if (!now || now->loadToken != token || now->status != UnitStatus::Loading) return;
        if (error) {
            // Idle before the event, so a handler can call LoadAd straight away; a unit still
            // Loading would turn it away as busy.
            now->status = UnitStatus::Idle;
            EventsOf(format).OnAdLoadFailedEvent.Invoke(unit, *error);
            return;
        }
        now->status = UnitStatus::Ready;
        // Network and revenue are read from the settings now, at the answer, while the outcome and
        // latency were fixed at the request.
        now->loaded = MakeInfo(unit, format);
        const AdInfo info = now->loaded;
        EventsOf(format).OnAdLoadedEvent.Invoke(unit, info);
    });
}

bool MediationSdk::IsAdReady(AdFormat format, const std::string& unit) {
    const UnitState* state = FindUnit(unit);
    // Also false for a unit loaded under another format and for one already showing.
    return state && state->format == format && state->status == UnitStatus::Ready;
}

void MediationSdk::ShowAd(AdFormat format, const std::string& unit, const std::string& placement) {
    auto& s = S();
    // Logged before the checks, so refused shows are in the list too.
    s.shows.push_back({unit, format, placement, engine::Clock::Monotonic()});
    UnitState* state = FindUnit(unit);
    // A ready ad keeps the info of its load. Otherwise the info is made from the settings, so the
    // failure event still has something to report.
    AdInfo info = state && state->status == UnitStatus::Ready ? state->loaded : MakeInfo(unit, format);
    info.placement = placement;
    // The null test must come before the reads of state. Readiness is tested ahead of the other
    // reasons, so asking again for the unit on screen reports not ready rather than another ad
    // showing.
    if (!IsFullScreen(format) || !state || state->format != format || state->status != UnitStatus::Ready) {
        PostDisplayFailed(format, unit, {AdErrorCode::kNotReady, "The ad is not ready"}, info);
        return;
    }
    // Also true while an earlier show waits for its frame. The refused unit stays Ready and can be
    // shown after the other ad closes.
    if (s.presenting) {
        PostDisplayFailed(format, unit, {AdErrorCode::kAnotherAdShowing, "Another ad is showing"}, info);
        return;
    }
    const auto& settings = UnitSettings(unit, format);
    if (settings.displayFails) {
        state->status = UnitStatus::Idle;  // used up all the same
        PostDisplayFailed(format, unit, {AdErrorCode::kDisplayFailed, "The ad failed to display"}, info);
        return;
    }
    // Keeps LoadAd from starting a new load of this unit until the ad is closed.
    state->status = UnitStatus::Showing;
    Presenting presenting;
    presenting.ad.format = format;
    presenting.ad.unit = unit;
    presenting.ad.info = info;
    presenting.ad.rewardSeconds = format == AdFormat::Rewarded ? settings.rewardSeconds : 0;
    presenting.requestFrame = engine::Time::frameCount;
    s.presenting = std::move(presenting);
    // Without the overlay system nothing would call Present, and the ad would wait forever.
    EnsureOverlaySystem();
}

// ---------------- banner and MREC ----------------

void MediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    ViewState& view = CreateView(unit, AdFormat::Banner);
    view.position = position;
    // ViewRect reads the position, so it must be set first. The rect is worked out only here, so a
    // later change of density shows once the banner is created again.
    view.view.rect = ViewRect(view, 0, 0);
    LoadView(unit);
}

void MediationSdk::SetBannerBackgroundColor(const std::string& unit, Color color) {
    if (ViewState* view = FindView(unit)) view->view.background = color;
}

void MediationSdk::ShowBanner(const std::string& unit) {
    SetViewVisible(unit, true);
}
void MediationSdk::HideBanner(const std::string& unit) {
    SetViewVisible(unit, false);
}

float MediationSdk::GetAdaptiveBannerHeight() {
    // In layout units. Density 1 gives a width of 1080 and a height of 90; density 1.5 gives 720,
    // just under the limit, and 50.
    return DeviceScreen::WidthInLayoutUnits() >= 728 ? 90.f : 50.f;
}

void MediationSdk::CreateMRec(const std::string& unit, float x, float y) {
    ViewState& view = CreateView(unit, AdFormat::MRec);
    view.view.rect = ViewRect(view, x, y);
    LoadView(unit);
}

void MediationSdk::ShowMRec(const std::string& unit) {
    SetViewVisible(unit, true);
}
void MediationSdk::HideMRec(const std::string& unit) {
    SetViewVisible(unit, false);
}

float MediationSdk::ScreenDensity() {
    return static_cast<float>(DeviceScreen::Density());
}

float MediationSdk::CoveredBottom() {
    float covered = 0;
    for (const auto& [unit, state] : S().views) {
        const AdViewState& view = state.view;
        // MRECs do not count, even when one touches the bottom edge.
        if (view.format != AdFormat::Banner || !view.visible || !view.loaded) continue;
        // With y down, yMax is the lower edge, and half a pixel allows for rounding. A top banner
        // 150 high ends at 150 and is passed over; the same banner at the bottom gives 150.
        if (view.rect.yMax() + 0.5f >= DeviceScreen::kHeight) covered = std::max(covered, view.rect.height);
    }
    return covered;
}

std::vector<engine::Rect> MediationSdk::ShownViewRects() {
    std::vector<engine::Rect> shown;
    for (const auto& [unit, state] : S().views)
        if (state.view.visible && state.view.loaded) shown.push_back(state.view.rect);
    return shown;
}

std::optional<AdViewState> MediationSdk::AdView(const std::string& unit) {
    const ViewState* state = FindView(unit);
    if (!state) return std::nullopt;
    return state->view;
}

// ---------------- the ad on screen ----------------

bool MediationSdk::IsPresenting() {
    return S().presenting.has_value();
}

std::optional<ShowingAd> MediationSdk::Showing() {
    auto& s = S();
    if (!s.presenting || !s.presenting->onScreen) return std::nullopt;
    return s.presenting->ad;
}

bool MediationSdk::CloseShowingAd() {
    auto& s = S();
    if (!s.presenting || !s.presenting->onScreen) return false;
    // Moved out before presenting is cleared, because the layer, unit and info are still needed
    // below.
    Presenting closing = std::move(*s.presenting);
    s.presenting.reset();
    engine::Renderer::RemoveScreenLayer(closing.layer);
    // Idle before the hidden event is posted, so its handler can load the unit again.
    if (UnitState* state = FindUnit(closing.ad.unit)) state->status = UnitStatus::Idle;
    ShowingAd& ad = closing.ad;
    // The time is tested here as well as in OverlayPhase, since a tap is handled before that phase
    // sets the flag and may close the ad in the very frame the time is up.
    const bool earned =
        ad.format == AdFormat::Rewarded && (ad.rewardEarned || Elapsed(ad) + 1e-9 >= ad.rewardSeconds);
    engine::Runtime::SetSuspended(false);
    const std::string unit = ad.unit;
    const AdFormat format = ad.format;
    const AdInfo info = ad.info;
    // A close before the time is up posts the hidden event alone. When the reward is due, it is
    // posted ahead of that event.
    if (earned)
        posts.Post(0, [unit, info] { S().rewarded.OnAdReceivedRewardEvent.Invoke(unit, AdReward{}, info); });
    posts.Post(0, [unit, format, info] { EventsOf(format).OnAdHiddenEvent.Invoke(unit, info); });
    return true;
}

bool MediationSdk::ClickShowingAd() {
    auto& s = S();
    if (!s.presenting || !s.presenting->onScreen) return false;
    ShowingAd& ad = s.presenting->ad;
    // The ad stays up after a click, and the overlay shows the count in its text.
    ++ad.clicks;
    ad_clicks::Note(AdFormatLabel(ad.format), ad.unit);
    const std::string unit = ad.unit;
    const AdFormat format = ad.format;
    const AdInfo info = ad.info;
    posts.Post(0, [unit, format, info] { EventsOf(format).OnAdClickedEvent.Invoke(unit, info); });
    return true;
}

const std::vector<LoadRequest>& MediationSdk::LoadRequests() {
    // The list grows with later requests, so iterators into it do not survive the next load.
    return S().loads;
}

std::vector<LoadRequest> MediationSdk::LoadRequestsOf(const std::string& unit) {
    std::vector<LoadRequest> found;
    for (const auto& request : S().loads)
        if (request.unit == unit && request.started) found.push_back(request);
    return found;
}

const std::vector<ShowRequest>& MediationSdk::ShowRequests() {
    return S().shows;
}

void MediationSdk::Reset() {
    auto& s = S();
    // Dropped first, so no answer from before the reset reaches the new state.
    posts.DropPosted();
    // The layers, the system and the claim are removed while the old state still holds their ids;
    // after the assignment below the ids are gone.
    if (s.presenting && s.presenting->layer) engine::Renderer::RemoveScreenLayer(s.presenting->layer);
    if (s.viewLayer) engine::Renderer::RemoveScreenLayer(s.viewLayer);
    if (s.overlaySystem) engine::Runtime::RemoveSystem(s.overlaySystem);
    if (s.pointerClaim) engine::EventSystem::RemovePointerClaim(s.pointerClaim);
    ad_clicks::Reset();
    // Read before the state is replaced. Otherwise an ad on screen at the reset would leave the
    // game suspended with nothing left to close.
    const bool wasOnScreen = s.presenting && s.presenting->onScreen;
    s = State{};
    if (wasOnScreen) engine::Runtime::SetSuspended(false);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kMediationReset{engine::ResetStage::Platform, "mediation",
                                        [] { MediationSdk::Reset(); }};
}  // namespace

}  // namespace platform
