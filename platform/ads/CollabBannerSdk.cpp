/*
 * Simulates a second ad network with collapsible banner views and full-screen app-open ads. A load
 * settles its outcome at the request and delivers it later through a post, whose callback holds
 * the ad weakly and checks that it still lives. One shared state keeps the views, the load records
 * and the single app-open ad being presented. A system in the overlay phase puts that ad on screen
 * a frame after its show, suspends the app, and hands the pointer to it or else to the banners.
 * Reset has to drop posts, layers and pointer hooks before it clears the state holding their ids.
 */
#include "platform/ads/CollabBannerSdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/DataAssets.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/PlatformPaths.h"
#include "platform/StandInSettings.h"
#include "platform/ads/AdClicks.h"
#include "platform/ads/AdDrawing.h"
#include "platform/ads/AdDriverSteps.h"
#include "platform/ads/AdsStandInSettings.h"
#include "platform/ads/DeviceScreen.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/NetworkReachability.h"

namespace platform::collab {
namespace {

using ads_drawing::Canvas;
using engine::Color;
using engine::Rect;
using engine::Vector2;

// Layout units. The enlarged banner is about a third of a portrait phone's height.
constexpr int kExpandedHeight = 250;
// Side of the collapse button before density is applied. The button is drawn as a circle, but
// presses are tested against the whole square.
constexpr float kCollapseButton = 36;
// Widest a collapsed or ordinary creative is drawn; a wider strip shows its dark backing on both
// sides.
constexpr float kCreativeWidth = 320;

// ---------------- settings ----------------

constexpr std::pair<const char*, BannerFill> kBannerFillNames[] = {
    {"collapsible", BannerFill::Collapsible}, {"ordinary", BannerFill::Ordinary}, {"fail", BannerFill::Fail}};
constexpr std::pair<const char*, AppOpenFill> kAppOpenFillNames[] = {{"fill", AppOpenFill::Fill},
                                                                     {"fail", AppOpenFill::Fail}};

// A list in the file replaces the fallback whole, even when it ends up empty; a missing or
// mistyped one keeps the fallback. Unknown entries are reported and left out, so later ones move
// up: "fail", "bogus", "ordinary" gives the first load Fail and the second Ordinary.
template <class Fill, size_t N>
std::vector<Fill> ReadOutcomes(engine::JsonReader& reader, const std::pair<const char*, Fill> (&names)[N],
                               std::vector<Fill> fallback) {
    if (!reader.Has("outcomes")) return fallback;
    const nlohmann::json* list = reader.Array("outcomes");
    if (!list) return fallback;
    std::vector<Fill> outcomes;
    for (const auto& entry : *list) {
        // An entry that is not a string is reported like an unknown name instead of making get
        // throw.
        const std::string text = entry.is_string() ? entry.get<std::string>() : std::string();
        auto found =
            std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return text == n.first; });
        if (found == std::end(names))
            reader.Report("outcomes: unknown outcome \"" + text + "\"");
        else
            outcomes.push_back(found->second);
    }
    return outcomes;
}

void ReadBanner(engine::JsonReader reader, BannerStandIn& banner) {
    banner.outcomes = ReadOutcomes(reader, kBannerFillNames, banner.outcomes);
    banner.fill = reader.Choice("fill", kBannerFillNames, banner.fill);
    banner.latencySeconds = ReadNonNegative(reader, "latency_seconds", banner.latencySeconds);
    banner.revenue = ReadNonNegative(reader, "revenue", banner.revenue);
}

void ReadAppOpen(engine::JsonReader reader, AppOpenStandIn& appOpen) {
    appOpen.outcomes = ReadOutcomes(reader, kAppOpenFillNames, appOpen.outcomes);
    appOpen.fill = reader.Choice("fill", kAppOpenFillNames, appOpen.fill);
    appOpen.latencySeconds = ReadNonNegative(reader, "latency_seconds", appOpen.latencySeconds);
    if (reader.Has("display_fails"))
        appOpen.displayFails = reader.Bool("display_fails", appOpen.displayFails);
    appOpen.revenue = ReadNonNegative(reader, "revenue", appOpen.revenue);
}

SettingsInUse<StandInSettings>& InUse() {
    static SettingsInUse<StandInSettings> inUse(LoadStandInSettings);
    return inUse;
}

// ---------------- the SDK's state ----------------

struct Presenting {
    // Owned here so that the ad outlives its time on screen even if the game lets go of its own
    // pointer.
    std::shared_ptr<AppOpenAd> ad;
    // Frame of the Show call; OverlayPhase waits for a later one before it puts the ad up.
    int64_t requestFrame = 0;
    // False between Show and the first overlay phase after it. In that gap the ad already blocks
    // other app-open shows but cannot be closed or clicked.
    bool onScreen = false;
    double shownAt = 0;
    int layer = 0;
    // Where the current press went down; empty when there is none, so a release on its own does
    // nothing.
    std::optional<Vector2> pressAt;  // reference pixels
};

struct State {
    // In creation order, which also decides stacking. Held weakly: the game owns its views, and
    // one it lets go of disappears from the screen.
    std::vector<std::weak_ptr<BannerView>> views;
    std::vector<LoadRecord> loads;
    // Position in the outcome list, shared by all banner units rather than counted for each one.
    size_t bannerOutcomesUsed = 0;
    size_t appOpenOutcomesUsed = 0;
    int usesAfterDestroy = 0;
    // This id and the two below are zero until the thing is added, which is how the Ensure
    // functions and Reset know what there is to remove.
    int viewLayer = 0;
    int pointerSystem = 0;
    int pointerClaim = 0;
    std::optional<Presenting> presenting;
    // What a press went down on: the view (and whether on its collapse button), as it was then. A press
    // that went down on the game before a banner came or opened over it is the game's, never the ad's.
    struct BannerPress {
        // Weak, so a held press does not keep alive a view the game has dropped.
        std::weak_ptr<BannerView> view;
        bool onButton = false;
    };
    std::optional<BannerPress> bannerPress;
};

State& S() {
    static State state;
    return state;
}

// Reset drops what is still posted.
SdkPosts posts;

const BannerStandIn& BannerSettings() {
    return CurrentStandInSettings().banner;
}
const AppOpenStandIn& AppOpenSettings() {
    return CurrentStandInSettings().appOpen;
}

// Gives the listed outcomes once each, in order, then the standing fill for every later call. With
// the list Fail, Ordinary and the fill Collapsible, four loads get Fail, Ordinary, Collapsible,
// Collapsible, and the counter stops at 2.
template <class Fill>
Fill NextOutcome(const std::vector<Fill>& outcomes, Fill fill, size_t& used) {
    return used < outcomes.size() ? outcomes[used++] : fill;
}

// Rounds to the nearest millionth instead of cutting off, because a product a hair below a whole
// number would otherwise lose one. 0.0125 dollars becomes 12500.
int64_t Micros(double dollars) {
    return static_cast<int64_t>(std::llround(dollars * 1e6));
}

// Counts and logs the misuse without throwing; the callers then return without acting.
void NoteUseAfterDestroy(const char* what, const std::string& unit, const char* operation) {
    ++S().usesAfterDestroy;
    engine::Log::Error("{} {}: {} called after Destroy", what, unit, operation);
}

// Device pixels (top left, y down) to the drawing's reference pixels (bottom left, y up): both are the
// 1080 x 1920 phone.
Rect ToReference(const Rect& device) {
    // The rectangle's origin moves from its top-left to its bottom-left corner, so its height
    // comes off too: a strip 150 high at y 0 gets y 1920 - 0 - 150 = 1770.
    return {device.x, DeviceScreen::kHeight - device.y - device.height, device.width, device.height};
}
Vector2 ToDevice(Vector2 reference) {
    return {reference.x, DeviceScreen::kHeight - reference.y};
}

// Oldest first. Drawing walks this list forwards and the press test walks it backwards, so the
// view painted on top is also the first to be asked about a press.
std::vector<std::shared_ptr<BannerView>> OnScreenViews() {
    std::vector<std::shared_ptr<BannerView>> shown;
    for (auto& view : Sdk::LiveViews())
        if (view->IsVisible() && view->IsLoaded()) shown.push_back(view);
    return shown;
}

// ---------------- drawing ----------------

void DrawChevron(const Canvas& c, const Rect& button) {
    // The strokes meet at the lower middle: y grows upwards in the drawing, so the smaller y makes
    // the arrow point down.
    const Vector2 o = button.center();
    const float arm = button.width * 0.22f;
    const Color ink{0.15f, 0.15f, 0.2f, 1};
    c.Line({o.x - arm, o.y + arm * 0.5f}, {o.x, o.y - arm * 0.5f}, button.width * 0.1f, ink);
    c.Line({o.x, o.y - arm * 0.5f}, {o.x + arm, o.y + arm * 0.5f}, button.width * 0.1f, ink);
}

// Sizes are layout units times the density. The rectangles come from the view's own ScreenRect and
// CollapseButtonRect, the same ones the pointer is tested against, so the picture and the press
// areas stay together.
void DrawBanner(const Canvas& c, const BannerView& view) {
    const Rect strip = ToReference(view.ScreenRect());
    c.Box(strip, {0.1f, 0.1f, 0.12f, 1});
    const float d = static_cast<float>(DeviceScreen::Density());
    if (view.IsExpanded()) {
        const float inset = 8 * d;
        const Rect creative{strip.x + inset, strip.y + inset, strip.width - 2 * inset,
                            strip.height - 2 * inset};
        c.Box(creative, {0.2f, 0.68f, 0.5f, 1}, 10 * d);
        c.TextInBox("COLLAPSIBLE AD",
                    {creative.x, creative.center().y, creative.width, creative.height * 0.35f}, 30 * d,
                    Color::white(), true);
        c.TextInBox("unit: " + view.adUnitId(),
                    {creative.x, creative.center().y - creative.height * 0.2f, creative.width,
                     creative.height * 0.2f},
                    14 * d, {0.9f, 1, 0.95f, 1});
        c.TextInBox("tap the arrow to collapse",
                    {creative.x, creative.y, creative.width, creative.height * 0.25f}, 12 * d,
                    {0.85f, 0.95f, 0.9f, 1});
        const Rect button = ToReference(view.CollapseButtonRect());
        c.Circle(button.center(), button.width / 2, {0.96f, 0.96f, 0.98f, 1});
        DrawChevron(c, button);
        return;
    }
    // A strip 360 units wide gets a creative of 320 centred in it, with 20 units of backing at
    // each side.
    const float width = std::min(strip.width, kCreativeWidth * d);
    const Rect creative{strip.center().x - width / 2, strip.y, width, strip.height};
    c.Box(creative, {0.2f, 0.68f, 0.5f, 1}, 6 * d);
    // An enlarged view has returned above, so a collapsible one that gets here has been collapsed.
    const char* kind = view.IsCollapsible() ? "COLLAPSED" : "BANNER";
    c.TextInBox(fmt::format("{}  {}", kind, view.adUnitId()), creative, std::min(strip.height * 0.3f, 16 * d),
                Color::white(), true);
}

void DrawViews(engine::Painter& painter) {
    const Canvas c(painter);
    for (const auto& view : OnScreenViews()) DrawBanner(c, *view);
}

// Reference pixels, y up. Drawing and pointer handling both build this struct, so moving a part
// here moves its picture and its press area together.
struct AppOpenLayout {
    Rect card{70, 250, 940, 1420};
    Rect clickArea{140, 660, 800, 560};
    Vector2 closeCentre{985, 1815};
    float closeRadius = 62;
    // Tests the square around the drawn circle, corners included: x from 923 to 1047 and y from
    // 1753 to 1877.
    bool InClose(Vector2 p) const {
        return std::abs(p.x - closeCentre.x) <= closeRadius && std::abs(p.y - closeCentre.y) <= closeRadius;
    }
};

void DrawAppOpen(engine::Painter& painter) {
    auto& s = S();
    if (!s.presenting || !s.presenting->onScreen) return;
    const Canvas c(painter);
    const AppOpenLayout layout;
    const float centreX = layout.card.center().x;
    const float width = layout.card.width - 80;
    c.Dim({0, 0, 0, 0.75f});
    c.Box(layout.card, {0.16f, 0.3f, 0.27f, 1}, 40);
    c.TextCentred("APP OPEN AD", centreX, 1620, 76, Color::white(), true, width);
    c.TextCentred("unit: " + s.presenting->ad->adUnitId(), centreX, 1510, 42, {0.85f, 1, 0.93f, 1}, false,
                  width);
    c.TextCentred(fmt::format("second network  |  ${:.5f}", AppOpenSettings().revenue), centreX, 1450, 38,
                  {0.7f, 0.9f, 0.8f, 1}, false, width);
    c.Box(layout.clickArea, {0.2f, 0.68f, 0.5f, 1}, 36);
    c.TextInBox("AD", {layout.clickArea.x, layout.clickArea.y + 260, layout.clickArea.width, 240}, 200,
                {0.05f, 0.2f, 0.15f, 1}, true);
    c.TextCentred("Close the ad to go on to the game", centreX, 500, 44, {0.8f, 0.9f, 0.85f, 1}, false,
                  width);
    c.Circle(layout.closeCentre, layout.closeRadius, {0.95f, 0.95f, 0.97f, 1});
    const Vector2 o = layout.closeCentre;
    const float arm = 26;
    c.Line({o.x - arm, o.y - arm}, {o.x + arm, o.y + arm}, 12, {0.15f, 0.15f, 0.2f, 1});
    c.Line({o.x - arm, o.y + arm}, {o.x + arm, o.y - arm}, 12, {0.15f, 0.15f, 0.2f, 1});
}

// One layer draws all the views, so each new view replaces the layer instead of adding another.
void EnsureViewLayer() {
    auto& s = S();
    // Re-added each time: a renderer shut down and started again has dropped it.
    if (s.viewLayer) engine::Renderer::RemoveScreenLayer(s.viewLayer);
    s.viewLayer = engine::Renderer::AddScreenLayer(ads_drawing::kAdViewLayerOrder, DrawViews);
}

// ---------------- the pointer ----------------

std::shared_ptr<BannerView> TopViewAt(Vector2 device, bool onButton) {
    auto shown = OnScreenViews();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        const Rect area = onButton ? (*it)->CollapseButtonRect() : (*it)->ScreenRect();
        if (area.width > 0 && area.Contains(device)) return *it;
    }
    return nullptr;
}

// Acts on the release, and only when it lands on the same view as the press. A press on the button
// that slides off it does nothing, while one on the body may be released anywhere on that view and
// still counts as a click.
void HandleBannerPointer() {
    auto& s = S();
    for (const auto& sample : engine::Input::pointerSamples()) {
        if (sample.button != 0) continue;
        const Vector2 at = ToDevice(ads_drawing::ScreenToReference(sample.position));
        if (sample.kind == engine::PointerSample::Kind::Down) {
            // A new press forgets the last one, so going down on the game leaves nothing for the
            // release to act on.
            s.bannerPress.reset();
            // The button lies inside the view's body and must be asked about first, or a press on
            // it would be taken for a press on the body.
            if (auto button = TopViewAt(at, true))
                s.bannerPress = State::BannerPress{button, true};
            else if (auto body = TopViewAt(at, false))
                s.bannerPress = State::BannerPress{body, false};
        } else if (sample.kind == engine::PointerSample::Kind::Up) {
            const auto press = std::exchange(s.bannerPress, std::nullopt);
            if (!press) continue;
            auto pressed = press->view.lock();
            if (!pressed) continue;
            if (press->onButton) {
                if (TopViewAt(at, true) == pressed) pressed->Collapse();
            } else if (TopViewAt(at, false) == pressed) {
                pressed->Click();
            }
        }
    }
}

// Press and release must both fall on the close button, or both on the creative; a drag from one
// to the other does nothing.
void HandleAppOpenPointer() {
    auto& s = S();
    const AppOpenLayout layout;
    for (const auto& sample : engine::Input::pointerSamples()) {
        // Checked for each sample, because closing the ad below empties the state while samples
        // may still be left in the list.
        if (!s.presenting) return;
        if (sample.button != 0) continue;
        const Vector2 at = ads_drawing::ScreenToReference(sample.position);
        if (sample.kind == engine::PointerSample::Kind::Down) {
            s.presenting->pressAt = at;
        } else if (sample.kind == engine::PointerSample::Kind::Up) {
            const auto pressedAt = std::exchange(s.presenting->pressAt, std::nullopt);
            if (!pressedAt) continue;
            if (layout.InClose(*pressedAt) && layout.InClose(at))
                Sdk::CloseShowingAppOpen();
            else if (layout.clickArea.Contains(*pressedAt) && layout.clickArea.Contains(at))
                Sdk::ClickShowingAppOpen();
        }
    }
}

// Expects a presentation to be waiting and is called once for each. CloseShowingAppOpen later
// undoes both the screen layer and the suspension made here.
void PresentAppOpen() {
    auto& p = *S().presenting;
    p.onScreen = true;
    p.shownAt = engine::Clock::Monotonic();
    p.layer = engine::Renderer::AddScreenLayer(ads_drawing::kFullScreenLayerOrder, DrawAppOpen);
    std::weak_ptr<AppOpenAd> weak = p.ad;
    // Taken now, so a change of settings while the ad is up does not alter what this impression
    // pays.
    const int64_t micros = Micros(AppOpenSettings().revenue);
    // Delivered once the app runs again: the game is covered meanwhile.
    posts.Post(0, [weak, micros] {
        auto ad = weak.lock();
        if (!ad || ad->IsDestroyed()) return;
        ad->OnAdFullScreenContentOpened.Invoke();
        ad->OnAdImpressionRecorded.Invoke();
        ad->OnAdPaid.Invoke(AdValue{micros, "USD", 3});
    });
    engine::Runtime::SetSuspended(true);
}

// The overlay phase runs every frame, suspended or not: the app-open ad goes on screen a frame after
// its show and reads the pointer while it covers the app; otherwise the banners read it.
void OverlayPhase() {
    auto& s = S();
    if (s.presenting) {
        if (!s.presenting->onScreen) {
            // An ad shown in frame 10 goes up in frame 11 at the earliest. Until then the return
            // below also keeps the banners from reading the pointer.
            if (engine::Time::frameCount > s.presenting->requestFrame) PresentAppOpen();
            return;
        }
        if (engine::Runtime::IsSuspended()) HandleAppOpenPointer();
        // The pointer handling may just have closed the ad, and the lines below read its state.
        if (!s.presenting) return;
        const double autoClose = CurrentAdsStandInSettings().ads.autoCloseSeconds;
        // Zero or less leaves the ad up until it is closed by a press or a call. The tiny
        // allowance lets an elapsed time that rounding left just short of the limit count as
        // reached.
        if (autoClose > 0 && engine::Clock::Monotonic() - s.presenting->shownAt + 1e-9 >= autoClose)
            Sdk::CloseShowingAppOpen();
        return;
    }
    if (!engine::Runtime::IsSuspended()) HandleBannerPointer();
}

// The banner is the network's own view over the app: a press on it (its collapse button or its body)
// never reaches the game beneath.
bool OnAView(Vector2 screen) {
    // While the app is suspended the banners do not read the pointer in OverlayPhase, so they
    // claim no press here either.
    if (engine::Runtime::IsSuspended()) return false;
    return TopViewAt(ToDevice(ads_drawing::ScreenToReference(screen)), false) != nullptr;
}

// Cheap to call again, and called by every path that needs the pointer. The claim is added once;
// the system is looked up by id, because the runtime may have dropped it since, and is then added
// anew.
void EnsurePointerSystem() {
    auto& s = S();
    if (s.pointerClaim == 0) s.pointerClaim = engine::EventSystem::AddPointerClaim(OnAView);
    if (s.pointerSystem != 0 && engine::Runtime::HasSystem(s.pointerSystem)) return;
    engine::Input::EnsureInstalled();  // the input's own update first, so the pointer is this frame's
    s.pointerSystem = engine::Runtime::AddSystem(engine::Phase::Overlay, OverlayPhase);
}

// Empty when the network can be reached. Both kinds of load ask at the request, so going offline
// during the latency does not fail a load already under way.
std::optional<LoadAdError> NoNetwork() {
    if (Network::IsReachable()) return std::nullopt;
    return LoadAdError{ErrorCode::kNetwork, "Network error."};
}

}  // namespace

// ---------------- settings ----------------

StandInSettings LoadStandInSettings(const std::string& path) {
    // A section left out, at either level, keeps the defaults of its settings.
    const auto read = [&](engine::JsonReader& root, StandInSettings& settings) {
        if (!root.Has("collab")) return;
        auto section = root.Child("collab");
        if (section.Has("banner")) ReadBanner(section.Child("banner"), settings.banner);
        if (section.Has("app_open")) ReadAppOpen(section.Child("app_open"), settings.appOpen);
    };
    return LoadSettingsFile<StandInSettings>(path, "second network's", read);
}

const StandInSettings& CurrentStandInSettings() {
    return InUse().Get();
}

void UseStandInSettings(StandInSettings settings) {
    InUse().Use(std::move(settings));
}

// ---------------- sizes ----------------

int FullWidth() {
    return static_cast<int>(std::lround(DeviceScreen::WidthInLayoutUnits()));
}

int ExpandedBannerHeight() {
    return kExpandedHeight;
}

// Height is 15% of the width, kept between 50 and 90: width 360 gives 54, 320 gives 48 and so 50,
// 728 gives 109 and so 90. A negative width gives width 0 and height 50.
AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    const int height = std::clamp(static_cast<int>(std::lround(width * 0.15)), 50, 90);
    return {std::max(0, width), height};
}

// ---------------- banner views ----------------

BannerView::BannerView(std::string unit, AdSize size, AdPosition position)
    : unit_(std::move(unit)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

// The caller must keep the returned pointer, since the list holds the view weakly. Shared
// ownership from the start is also what lets the view's methods hand weak pointers to their posts.
std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size,
                                               AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(adUnitId, size, position));
    S().views.push_back(view);
    EnsureViewLayer();
    EnsurePointerSystem();
    return view;
}

// Stands at the head of the game's calls on a view: after Destroy they are counted and logged and
// change nothing, a second Destroy included.
bool BannerView::Usable(const char* operation) const {
    if (!destroyed_) return true;
    NoteUseAfterDestroy("banner view", unit_, operation);
    return false;
}

// Records the request, settles its outcome at once and delivers it after the latency. An ad
// already loaded stays on screen meanwhile; the result then replaces it or, on failure, takes it
// away.
void BannerView::LoadAd(const AdRequest& request) {
    if (!Usable("LoadAd")) return;
    auto& s = S();
    s.loads.push_back({unit_, "banner", request, engine::Clock::Monotonic()});
    request_ = request;
    loading_ = true;
    // Only the latest load may report. If two loads take tokens 1 and 2, the first one's post
    // finds 2 in the view and returns without a callback.
    const uint64_t token = ++loadToken_;
    const auto& settings = BannerSettings();
    std::optional<LoadAdError> error = NoNetwork();
    BannerFill fill = BannerFill::Fail;
    if (!error) {
        // Reached only with a network, so an offline load does not use up an entry of the outcome
        // list.
        fill = NextOutcome(settings.outcomes, settings.fill, s.bannerOutcomesUsed);
        if (fill == BannerFill::Fail) error = LoadAdError{ErrorCode::kNoFill, "No fill."};
        // Only a request that asks for it gets the collapsible presentation.
        if (fill == BannerFill::Collapsible && !request.extras.contains("collapsible"))
            fill = BannerFill::Ordinary;
    }
    // The post holds the view weakly and its values by copy: a pending load does not keep a
    // dropped view alive, and a change of settings does not reach it.
    std::weak_ptr<BannerView> weak = weak_from_this();
    const double revenue = settings.revenue;
    posts.Post(settings.latencySeconds, [weak, token, error, fill, revenue] {
        auto view = weak.lock();
        if (!view || view->destroyed_ || view->loadToken_ != token) return;
        view->loading_ = false;
        if (error) {
            view->loaded_ = false;
            view->OnBannerAdLoadFailed.Invoke(*error);
            return;
        }
        view->loaded_ = true;
        view->collapsible_ = fill == BannerFill::Collapsible;
        // Each collapsible ad opens enlarged, even when the one before it had been collapsed.
        view->expanded_ = view->collapsible_;
        // The impression is owed per loaded ad, so a refresh of a visible banner pays again.
        view->impressionPaid_ = false;
        view->revenue_ = revenue;
        engine::Log::Info("second network: banner {} loaded{}", view->unit_,
                          view->collapsible_ ? ", collapsible" : "");
        view->OnBannerAdLoaded.Invoke();
        // The handler may have called Show, which pays the impression itself, or Destroy; the paid
        // flag keeps it to one.
        if (!view->destroyed_) view->PayImpressionIfShown();
    });
}

// Called both when a load completes and from Show, so whichever comes last pays. The flag is set
// before the post, so two Show calls in a row pay once, and the token ties the events to the load
// they belong to.
void BannerView::PayImpressionIfShown() {
    if (destroyed_ || !loaded_ || !visible_ || impressionPaid_) return;
    impressionPaid_ = true;
    std::weak_ptr<BannerView> weak = weak_from_this();
    const uint64_t token = loadToken_;
    const int64_t micros = Micros(revenue_);
    posts.Post(0, [weak, token, micros] {
        auto view = weak.lock();
        if (!view || view->destroyed_ || view->loadToken_ != token) return;
        view->OnAdImpressionRecorded.Invoke();
        view->OnAdPaid.Invoke(AdValue{micros, "USD", 3});
    });
}

void BannerView::Show() {
    if (!Usable("Show")) return;
    visible_ = true;
    PayImpressionIfShown();
}

void BannerView::Hide() {
    if (!Usable("Hide")) return;
    // The ad stays loaded and keeps its collapsed or enlarged form, so a later Show brings back
    // the same ad without a second impression.
    visible_ = false;
}

// Raises the flag that posted callbacks check, so results still on their way are dropped even if
// the game keeps its pointer.
void BannerView::Destroy() {
    if (!Usable("Destroy")) return;
    destroyed_ = true;
    visible_ = false;
    loading_ = false;
    auto& views = S().views;
    // Sweeps out this view and also entries whose views were let go of without a Destroy.
    std::erase_if(views, [this](const std::weak_ptr<BannerView>& w) {
        auto live = w.lock();
        return !live || live.get() == this;
    });
}

// Stays true after the collapse: it tells which kind of ad was loaded, not its present size.
bool BannerView::IsCollapsible() const {
    return loaded_ && collapsible_;
}

// Device pixels with y down, empty until an ad is loaded; it takes no account of visibility. At
// density 3 on the 1080 x 1920 screen, a 320 x 50 banner at the bottom is 960 x 150 at x 60, y
// 1770. Enlarged it is 750 high and starts at y 1170, growing upwards from the same edge.
Rect BannerView::ScreenRect() const {
    if (!loaded_) return {};
    const float d = static_cast<float>(DeviceScreen::Density());
    const float width = std::min(DeviceScreen::kWidth, size_.width * d);
    const float height = (IsExpanded() ? kExpandedHeight : size_.height) * d;
    const float top = position_ == AdPosition::Top ? 0 : DeviceScreen::kHeight - height;
    return {(DeviceScreen::kWidth - width) / 2, top, width, height};
}

// Sits 14 units in from the view's top right corner. At density 3 on a view 1080 pixels wide the
// side is 108 and x is 1080 - 108 - 42 = 930.
Rect BannerView::CollapseButtonRect() const {
    if (!IsExpanded()) return {};
    const float d = static_cast<float>(DeviceScreen::Density());
    const Rect area = ScreenRect();
    const float side = kCollapseButton * d;
    return {area.xMax() - side - 14 * d, area.y + 14 * d, side, side};
}

// Returns true only when the view really shrank. There is no way back by a press: it takes a newly
// loaded collapsible ad to be enlarged again.
bool BannerView::Collapse() {
    if (!Usable("Collapse")) return false;
    if (!IsExpanded() || !visible_) return false;
    expanded_ = false;
    engine::Log::Info("second network: banner {} collapsed", unit_);
    return true;
}

// Notes the click at once but tells the game through posts: clicked and opened together, then
// closed in a post of its own. Unlike the impression it carries no token, so a load started in
// between does not cancel these events.
bool BannerView::Click() {
    if (!Usable("Click")) return false;
    if (!loaded_ || !visible_) return false;
    ad_clicks::Note("COLLAPSIBLE", unit_);
    std::weak_ptr<BannerView> weak = weak_from_this();
    posts.Post(0, [weak] {
        auto view = weak.lock();
        if (!view || view->destroyed_) return;
        view->OnAdClicked.Invoke();
        view->OnAdFullScreenContentOpened.Invoke();
        // The advertiser's page is not drawn: it closes on the next frame.
        posts.Post(0, [weak] {
            if (auto again = weak.lock(); again && !again->destroyed_)
                again->OnAdFullScreenContentClosed.Invoke();
        });
    });
    return true;
}

// ---------------- app-open ad ----------------

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    auto& s = S();
    s.loads.push_back({adUnitId, "app_open", request, engine::Clock::Monotonic()});
    EnsurePointerSystem();
    const auto& settings = AppOpenSettings();
    std::optional<LoadAdError> error = NoNetwork();
    // The network error is tested first, so an offline load leaves the outcome list where it was.
    if (!error && NextOutcome(settings.outcomes, settings.fill, s.appOpenOutcomesUsed) == AppOpenFill::Fail)
        error = LoadAdError{ErrorCode::kNoFill, "No fill."};
    const double revenue = settings.revenue;
    posts.Post(settings.latencySeconds, [adUnitId, error, revenue, onLoaded = std::move(onLoaded)] {
        // Without a callback the load is still recorded and uses its outcome, but no ad is made.
        if (!onLoaded) return;
        if (error)
            onLoaded(nullptr, error);
        else
            onLoaded(Sdk::MakeAppOpenAd(adUnitId, revenue), std::nullopt);
    });
}

// Shows an ad at most once. The reasons to refuse are tried in order and the first one found is
// posted as a failure, so the game does not hear of it from inside this call.
void AppOpenAd::Show() {
    if (destroyed_) {
        NoteUseAfterDestroy("app-open ad", unit_, "Show");
        return;
    }
    std::optional<AdError> refusal;
    if (used_) {
        refusal = AdError{ErrorCode::kAlreadyUsed, "The ad has already been shown."};
    } else if (S().presenting || MediationSdk::IsPresenting()) {
        // The ad is not marked as used here, so it can be shown once the other one has gone. An
        // app-open ad still waiting for its first frame counts as showing.
        refusal = AdError{ErrorCode::kAnotherAdShowing, "Another full-screen ad is showing."};
    } else if (AppOpenSettings().displayFails) {
        used_ = true;  // used up all the same
        refusal = AdError{ErrorCode::kInternal, "The ad failed to present."};
    }
    if (refusal) {
        std::weak_ptr<AppOpenAd> weak = weak_from_this();
        posts.Post(0, [weak, error = *refusal] {
            if (auto ad = weak.lock(); ad && !ad->destroyed_) ad->OnAdFullScreenContentFailed.Invoke(error);
        });
        return;
    }
    // Marked before presenting, so a second Show of this ad is refused even after it has closed.
    used_ = true;
    Sdk::Present(shared_from_this());
}

// Only marks the ad. One on screen stays there until it is closed, and the events still due to it
// are dropped by the checks in their posts.
void AppOpenAd::Destroy() {
    if (destroyed_) {
        NoteUseAfterDestroy("app-open ad", unit_, "Destroy");
        return;
    }
    destroyed_ = true;
}

// ---------------- the SDK ----------------

std::shared_ptr<AppOpenAd> Sdk::MakeAppOpenAd(const std::string& unit, double revenue) {
    return std::shared_ptr<AppOpenAd>(new AppOpenAd(unit, revenue));
}

// Only notes the request; OverlayPhase does the rest. The system is ensured again because the
// runtime may have dropped it since the load, and without it the ad would never come up.
void Sdk::Present(const std::shared_ptr<AppOpenAd>& ad) {
    Presenting presenting;
    presenting.ad = ad;
    presenting.requestFrame = engine::Time::frameCount;
    S().presenting = std::move(presenting);
    EnsurePointerSystem();
}

// Creation order, with dropped and destroyed views left out. The strong pointers keep the views
// alive while the caller works through them.
std::vector<std::shared_ptr<BannerView>> Sdk::LiveViews() {
    std::vector<std::shared_ptr<BannerView>> live;
    for (const auto& weak : S().views)
        if (auto view = weak.lock(); view && !view->IsDestroyed()) live.push_back(view);
    return live;
}

const std::vector<LoadRecord>& Sdk::Loads() {
    return S().loads;
}

int Sdk::UsesAfterDestroy() {
    return S().usesAfterDestroy;
}

// Passes over newer banners that are not enlarged and collapses the newest that is; false when
// there is none.
bool Sdk::CollapseTopBanner() {
    auto shown = OnScreenViews();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->IsExpanded()) return (*it)->Collapse();
    return false;
}

bool Sdk::IsShowingAppOpen() {
    return S().presenting && S().presenting->onScreen;
}

std::optional<std::string> Sdk::ShowingAppOpenUnit() {
    if (!IsShowingAppOpen()) return std::nullopt;
    return S().presenting->ad->adUnitId();
}

bool Sdk::CloseShowingAppOpen() {
    auto& s = S();
    if (!IsShowingAppOpen()) return false;
    Presenting closing = std::move(*s.presenting);
    // Emptied before the closed event is posted, so a handler of that event can show another
    // app-open ad straight away.
    s.presenting.reset();
    engine::Renderer::RemoveScreenLayer(closing.layer);
    engine::Runtime::SetSuspended(false);
    std::weak_ptr<AppOpenAd> weak = closing.ad;
    posts.Post(0, [weak] {
        if (auto ad = weak.lock(); ad && !ad->IsDestroyed()) ad->OnAdFullScreenContentClosed.Invoke();
    });
    return true;
}

// The ad stays on screen after a click; only a close takes it away and resumes the app.
bool Sdk::ClickShowingAppOpen() {
    if (!IsShowingAppOpen()) return false;
    ad_clicks::Note("APPOPEN", S().presenting->ad->adUnitId());
    std::weak_ptr<AppOpenAd> weak = S().presenting->ad;
    posts.Post(0, [weak] {
        if (auto ad = weak.lock(); ad && !ad->IsDestroyed()) ad->OnAdClicked.Invoke();
    });
    return true;
}

// Posts go first, so no callback from before the reset reaches a handler after it. Every id is
// used for its removal before the state is replaced, since the ids are lost with it.
void Sdk::Reset() {
    auto& s = S();
    posts.DropPosted();
    if (s.presenting && s.presenting->layer) engine::Renderer::RemoveScreenLayer(s.presenting->layer);
    if (s.viewLayer) engine::Renderer::RemoveScreenLayer(s.viewLayer);
    // A runtime that was itself shut down no longer knows the system, hence the lookup before the
    // removal.
    if (s.pointerSystem && engine::Runtime::HasSystem(s.pointerSystem))
        engine::Runtime::RemoveSystem(s.pointerSystem);
    if (s.pointerClaim) engine::EventSystem::RemovePointerClaim(s.pointerClaim);
    // Remembered before the state is cleared: only an app-open ad that was up had suspended the
    // app, so a suspension made by something else is left in place.
    const bool wasOnScreen = s.presenting && s.presenting->onScreen;
    s = State{};
    InUse().Reset();
    if (wasOnScreen) engine::Runtime::SetSuspended(false);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kCollabBannerReset{engine::ResetStage::Platform, "collab banner",
                                           [] { Sdk::Reset(); }};
}  // namespace

}  // namespace platform::collab

namespace {

using engine::ScriptLine;
using engine::StepResult;
using engine::StepTick;

// The newest banner on screen: "enlarged", "strip", or "none".
std::string CollabBannerOnScreen() {
    auto views = platform::collab::Sdk::LiveViews();
    // Newest first, like the press test, so the answer is about the view on top.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if ((*it)->IsVisible() && (*it)->IsLoaded()) return (*it)->IsExpanded() ? "enlarged" : "strip";
    return "none";
}

}  // namespace

// Each registered function checks its script line and returns the step to run later, or null with
// the error filled in. The collapse and close steps hand over Sdk functions that return false
// while there is nothing to act on.
void RegisterCollabDriverSteps() {
    engine::ScriptSteps::Register("collab_collapse", [](const ScriptLine& line, std::string& error) {
        return ActWithinWait(line, error, &platform::collab::Sdk::CollapseTopBanner,
                             "nothing to collapse within the wait");
    });
    engine::ScriptSteps::Register(
        "expect_collab_banner", [](const ScriptLine& line, std::string& error) -> StepTick {
            if (line.args.size() != 1 ||
                (line.args[0] != "enlarged" && line.args[0] != "strip" && line.args[0] != "none")) {
                error = "expect_collab_banner needs enlarged, strip or none";
                return nullptr;
            }
            // Copied, because the returned step runs after the reference to the line may have
            // ended.
            const std::string wanted = line.args[0];
            return [wanted]() {
                // Looks at the screen once and fails at once on a mismatch, so a script has to do
                // its waiting before this step.
                const std::string state = CollabBannerOnScreen();
                if (state == wanted) return StepResult::Ok();
                return StepResult::Fail("the second network's banner on screen is " + state + ", not " +
                                        wanted);
            };
        });
    engine::ScriptSteps::Register("collab_ad_close", [](const ScriptLine& line, std::string& error) {
        return ActWithinWait(line, error, &platform::collab::Sdk::CloseShowingAppOpen,
                             "nothing to close within the wait");
    });
}
