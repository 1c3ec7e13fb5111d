/*
 * Simulates an audio ad SDK whose ads play beside the game under a small speaker tile. After a
 * successful Initialize, a created placement is filled, and ShowAd, which needs an ad and a linked
 * anchor, brings the tile up and starts the audio. The end of the audio or RemoveAd leads to
 * Close, which asks for the next fill. Delayed steps go through `posts` carrying a placement id,
 * and look the record up again when they run, since a handler may have reset the SDK. All
 * placements share the single State behind S().
 */
#include "platform/ads/AudioAdSdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/ads/AdDrawing.h"
#include "platform/ads/AudioAdStandInSettings.h"

namespace platform {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// A start that Failed may be tried again; Initialize turns away only Starting and Started.
enum class StartStatus { NotStarted, Starting, Started, Failed };

// The state callers may copy, together with the private timing and tokens. Records live in a map,
// so a pointer to one survives the creation of others but not a Reset.
struct PlacementRecord {
    AudioPlacementState state;
    AudioPlacementEvents events;
    // Kept apart from the status: an ad being removed has status Removing both before its tile has
    // come up and while it is still visible.
    bool onScreen = false;
    double resumedAt = 0;     // monotonic seconds when playback last ran on
    double playedBefore = 0;  // audio played before the last pause
    uint64_t fillToken = 0;   // a fill posted before a newer one (or a show) is dropped
    uint64_t playToken = 0;   // likewise the end of the audio, after a pause or a close
};

// Everything Reset clears by assigning a fresh State, the callers' event handlers included.
struct State {
    AudioAdLogLevel logLevel = AudioAdLogLevel::Warning;
    engine::Event<> onInitSuccess;
    engine::Event<const AudioAdInitError&> onInitFailed;
    StartStatus start = StartStatus::NotStarted;
    std::string appKey;
    std::string sessionId;
    std::map<std::string, PlacementRecord> placements;
    // Every ShowAd call in order, including those that were refused or threw.
    std::vector<AudioShowRequest> shows;
    bool paused = false;
    // The renderer's id for our layer, 0 while there is none.
    int layer = 0;
    uint64_t transactions = 0;
};

State& S() {
    static State state;
    return state;
}

// Reset drops what is still posted.
SdkPosts posts;
// Kept outside State so that a start after Reset gets a new session id instead of repeating the
// last one.
uint64_t sessions = 0;

const AudioAdsStandIn& Settings() {
    return CurrentAudioAdsStandIn();
}

template <class... Args>
void Say(AudioAdLogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    // Relies on the order of the enum: a message passes when its level is not above the chosen
    // one.
    if (level > S().logLevel || level == AudioAdLogLevel::None) return;
    const std::string line = "[audio ads] " + fmt::format(format, std::forward<Args>(args)...);
    if (level == AudioAdLogLevel::Error)
        engine::Log::Error("{}", line);
    else if (level == AudioAdLogLevel::Warning)
        engine::Log::Warn("{}", line);
    else
        engine::Log::Info("{}", line);
}

// 8-4-4-4-12 hexadecimal digits.
bool IsGuid(const std::string& key) {
    // 32 digits and 4 dashes. The dashes fall at 8, 13, 18 and 23, which leaves 12 digits at the
    // end.
    if (key.size() != 36) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because isxdigit is undefined for the negative values a plain char can
        // hold.
        if (dash ? key[i] != '-' : !std::isxdigit(static_cast<unsigned char>(key[i]))) return false;
    }
    return true;
}

// Returns null for an unknown id. Do not keep the pointer across an event, as a handler may call
// Reset.
PlacementRecord* Find(const std::string& id) {
    auto& placements = S().placements;
    auto found = placements.find(id);
    return found == placements.end() ? nullptr : &found->second;
}

// For calls that make no sense without a placement. Queries and posted work use Find and carry on
// quietly.
PlacementRecord& FindOrThrow(const std::string& id) {
    PlacementRecord* record = Find(id);
    if (!record) throw std::invalid_argument("audio ads: placement \"" + id + "\" does not exist");
    return *record;
}

bool IsRewarded(AudioPlacementType type) {
    return type == AudioPlacementType::RewardedAudioIconAd ||
           type == AudioPlacementType::RewardedAudioBannerAd;
}

// Adds the stretch now running to what was stored before it: 4 seconds stored and a resume at 100
// give 7 at 103. While paused or off screen only the stored part counts, so the total of a closed
// ad stays readable until the next show.
double PlayedSeconds(const PlacementRecord& record) {
    if (!record.onScreen) return record.playedBefore;
    if (S().paused) return record.playedBefore;
    return record.playedBefore + (engine::Clock::Monotonic() - record.resumedAt);
}

// ---------------- the tile over the game ----------------

// The anchor's rectangle in painter pixels, or nothing when it is gone or no UI rectangle.
std::optional<Rect> AnchorRect(const PlacementRecord& record, const engine::Painter& painter) {
    engine::Transform* anchor = record.state.anchor.get();
    if (!anchor) return std::nullopt;
    engine::RectTransform* rect = engine::ui::GetRectTransform(anchor->gameObject());
    // A hidden anchor hides the tile, but the audio's time runs on.
    if (!rect || !rect->gameObject()->activeInHierarchy()) return std::nullopt;
    Vector2 corners[4];
    rect->GetScreenCorners(corners);
    // The ratio of widths serves both axes: a painter 540 wide for a screen of 1080 halves every
    // coordinate.
    const float toPainter = static_cast<float>(painter.width()) /
                            static_cast<float>(std::max(1, engine::UISystem::screenWidth()));
    // The anchor may be rotated, so the tile takes the upright box around its four corners.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return Rect{minX * toPainter, minY * toPainter, (maxX - minX) * toPainter, (maxY - minY) * toPainter};
}

// A speaker with two sound waves, and the audio's progress along the bottom edge.
void DrawSpeakerTile(engine::Painter& painter, const Rect& r, float progress) {
    // The icon is sized by the shorter side, so it keeps its shape on a wide banner. Tiles of a
    // pixel or less are skipped.
    const float side = std::min(r.width, r.height);
    if (side <= 1) return;
    painter.FillRoundedRect(r, side * 0.22f, {0.36f, 0.2f, 0.62f, 0.95f});
    const Vector2 c = r.center();
    // A tile with a shorter side of 100 pixels has units of 10, which puts the left edge of the
    // speaker 32 pixels left of the centre.
    const float u = side / 10;  // tile units
    const Color ink = Color::white();
    const Vector2 box[4] = {{c.x - 3.2f * u, c.y - 1.1f * u},
                            {c.x - 1.8f * u, c.y - 1.1f * u},
                            {c.x - 1.8f * u, c.y + 1.1f * u},
                            {c.x - 3.2f * u, c.y + 1.1f * u}};
    painter.FillQuad(box, ink);
    const Vector2 cone[4] = {{c.x - 1.8f * u, c.y - 1.1f * u},
                             {c.x + 0.2f * u, c.y - 3 * u},
                             {c.x + 0.2f * u, c.y + 3 * u},
                             {c.x - 1.8f * u, c.y + 1.1f * u}};
    painter.FillQuad(cone, ink);
    // Each wave is an arc of straight pieces around a point just right of the centre.
    for (float radius : {1.6f * u, 3.0f * u}) {
        constexpr int kSegments = 12;
        constexpr float kHalfAngle = 0.85f;  // radians either side of straight ahead
        const Vector2 origin{c.x + 0.4f * u, c.y};
        for (int i = 0; i < kSegments; ++i) {
            // Runs from -0.85 to +0.85 radians in 12 equal steps of about 0.14, each piece
            // starting where the last one ended.
            const float a0 = -kHalfAngle + 2 * kHalfAngle * static_cast<float>(i) / kSegments;
            const float a1 = -kHalfAngle + 2 * kHalfAngle * static_cast<float>(i + 1) / kSegments;
            const Vector2 from{origin.x + radius * std::cos(a0), origin.y + radius * std::sin(a0)};
            const Vector2 to{origin.x + radius * std::cos(a1), origin.y + radius * std::sin(a1)};
            painter.DrawLine(from, to, 0.55f * u, ink);
            painter.FillCircle(to, 0.275f * u, ink);  // rounds the joints
        }
    }
    // Inset by 1.2 units on both sides, hence 2.4 off the width.
    const Rect track{r.x + 1.2f * u, r.y + 0.7f * u, r.width - 2.4f * u, 0.5f * u};
    painter.FillRoundedRect(track, track.height / 2, {1, 1, 1, 0.3f});
    // Held at full width once the played time passes the length, which can happen while the end of
    // the audio is still to be handled.
    if (progress > 0)
        painter.FillRoundedRect({track.x, track.y, track.width * std::min(1.f, progress), track.height},
                                track.height / 2, {1, 0.8f, 0.25f, 1});
}

void DrawAds(engine::Painter& painter) {
    // A length of 0 means audio without an end, so the bar stays empty and nothing is divided by
    // zero.
    const double length = Settings().audioSeconds;
    for (const auto& [id, record] : S().placements) {
        if (!record.onScreen) continue;
        const std::optional<Rect> rect = AnchorRect(record, painter);
        if (!rect) continue;
        const float progress = length > 0 ? static_cast<float>(PlayedSeconds(record) / length) : 0.f;
        DrawSpeakerTile(painter, *rect, progress);
    }
}

// One layer draws the tiles of all placements, so the old one is removed first to avoid drawing
// them twice.
void EnsureLayer() {
    auto& s = S();
    // Re-added each time: a renderer shut down and started again has dropped it.
    if (s.layer) engine::Renderer::RemoveScreenLayer(s.layer);
    s.layer = engine::Renderer::AddScreenLayer(ads_drawing::kAdViewLayerOrder, DrawAds);
}

// ---------------- the ad's life ----------------

void Fill(const std::string& id) {
    // Called after creation and after each close. If the settings offer no ads, nothing is posted
    // and the placement stays empty.
    PlacementRecord* record = Find(id);
    if (!record || !Settings().available) return;
    // The new number makes any fill still waiting for this placement void.
    const uint64_t token = ++record->fillToken;
    posts.Post(Settings().fillLatencySeconds, [id, token] {
        // Filling is for an idle, empty placement. An ad that is starting, playing or being
        // removed gets its successor after it closes.
        PlacementRecord* now = Find(id);
        if (!now || now->fillToken != token || now->state.available ||
            now->state.status != AudioAdStatus::Idle)
            return;
        now->state.available = true;
        Say(AudioAdLogLevel::Debug, "{} has an ad", id);
        // Comes last because the handler may reset the SDK, after which `now` would point to
        // nothing.
        now->events.OnAvailabilityChanged.Invoke(true);
    });
}

void Close(const std::string& id, AudioAdCloseReason reason) {
    PlacementRecord* record = Find(id);
    if (!record) return;
    // Must come before onScreen is cleared, or the stretch still running would be left out.
    record->playedBefore = PlayedSeconds(*record);
    record->onScreen = false;
    // Set before OnClose is raised, so a handler already sees the placement as idle.
    record->state.status = AudioAdStatus::Idle;
    // Voids the posted end of the audio, which would otherwise still be waiting after a removal.
    ++record->playToken;
    Say(AudioAdLogLevel::Debug, "{} closed ({})", id, AudioAdCloseReasonName(reason));
    record->events.OnClose.Invoke(reason);
    // Goes by id, because an OnClose handler may have reset the SDK and left `record` dangling.
    // The next availability event therefore follows the close.
    Fill(id);
}

void ScheduleEndOfAudio(const std::string& id) {
    PlacementRecord* record = Find(id);
    const double length = Settings().audioSeconds;
    // Audio without a length never finishes by itself; such an ad stays until RemoveAd.
    if (!record || length <= 0) return;
    const uint64_t token = ++record->playToken;
    // Only the rest is waited for: 30 seconds of audio with 12 played before a pause end 18
    // seconds after the resume.
    const double left = std::max(0.0, length - record->playedBefore);
    posts.Post(left, [id, token] {
        PlacementRecord* now = Find(id);
        // The token rejects an end posted before a pause or a close, and the status check rejects
        // one that arrives while the ad is being removed.
        if (!now || now->playToken != token || now->state.status != AudioAdStatus::Playing) return;
        // The reward is raised before the close and only here, so an ad taken down early earns
        // none.
        if (IsRewarded(now->state.type)) now->events.OnReward.Invoke(Settings().rewardAmount);
        // Close finds the record again, so a reward handler that resets the SDK leaves it nothing
        // to do.
        Close(id, AudioAdCloseReason::Finished);
    });
}

AudioImpressionData Impression(const std::string& id, const PlacementRecord& record) {
    auto& s = S();
    // Transaction ids count impressions of the session over all placements: audio-session-1-1,
    // then audio-session-1-2.
    return {s.sessionId,
            id,
            AudioPlacementTypeName(record.state.type),
            Settings().country,
            Settings().payableAmount,
            fmt::format("{}-{}", s.sessionId, ++s.transactions),
            {}};
}

void ComeOnScreen(const std::string& id) {
    PlacementRecord* record = Find(id);
    if (!record || record->onScreen) return;
    const AudioAdStatus status = record->state.status;
    // Removing is let through so that an ad shown and removed at once still raises its show and
    // impression before its close.
    if (status != AudioAdStatus::Starting && status != AudioAdStatus::Removing) return;
    // Removing is left as it is, because the post made by RemoveAd closes the ad only in that
    // status.
    if (status == AudioAdStatus::Starting) record->state.status = AudioAdStatus::Playing;
    record->onScreen = true;
    // Drops the total of the previous show, which Close had left in place.
    record->playedBefore = 0;
    record->resumedAt = engine::Clock::Monotonic();
    ++record->state.shows;
    EnsureLayer();
    Say(AudioAdLogLevel::Debug, "{} on screen", id);
    // Looked up again before each raise: a handler may reset the SDK under us.
    if (PlacementRecord* now = Find(id)) now->events.OnAvailabilityChanged.Invoke(false);  // used up
    if (PlacementRecord* now = Find(id)) now->events.OnShow.Invoke();
    if (PlacementRecord* now = Find(id)) now->events.OnImpression.Invoke(Impression(id, *now));
    // An ad that comes up during a pause gets its end from OnApplicationPause on resume, which
    // also restarts its clock.
    if (!S().paused) ScheduleEndOfAudio(id);
}

// Misuse is logged and ignored here, not thrown, so a caller learns of a refusal through
// IsPlacementExist.
void Create(const std::string& id, AudioPlacementType type) {
    auto& s = S();
    if (s.start != StartStatus::Started) {
        Say(AudioAdLogLevel::Error, "cannot create {} before the SDK has started", id);
        return;
    }
    if (id.empty()) {
        Say(AudioAdLogLevel::Error, "a placement needs an id");
        return;
    }
    // The first type and the handlers already attached are kept, even if the second call asks for
    // another type.
    if (PlacementRecord* existing = Find(id)) {
        Say(AudioAdLogLevel::Warning, "{} exists already as {}; kept", id,
            AudioPlacementTypeName(existing->state.type));
        return;
    }
    s.placements[id].state.type = type;
    Say(AudioAdLogLevel::Debug, "{} created as {}", id, AudioPlacementTypeName(type));
    // The fill is posted, which leaves the caller time to attach handlers before the first
    // availability event.
    Fill(id);
}

}  // namespace

// These names also go into the impression data, so changing one changes what listeners receive.
const char* AudioPlacementTypeName(AudioPlacementType type) {
    switch (type) {
        case AudioPlacementType::AudioIconAd:
            return "AudioIconAd";
        case AudioPlacementType::RewardedAudioIconAd:
            return "RewardedAudioIconAd";
        case AudioPlacementType::AudioBannerAd:
            return "AudioBannerAd";
        case AudioPlacementType::RewardedAudioBannerAd:
            return "RewardedAudioBannerAd";
    }
    return "Unknown";
}

const char* AudioAdCloseReasonName(AudioAdCloseReason reason) {
    return reason == AudioAdCloseReason::Finished ? "Finished" : "Removed";
}

// ---------------- start-up ----------------

void AudioAdSdk::SetLogLevel(AudioAdLogLevel level) {
    S().logLevel = level;
}
AudioAdLogLevel AudioAdSdk::LogLevel() {
    return S().logLevel;
}
// Can be subscribed to before Initialize. Handlers are lost on Reset.
engine::Event<>& AudioAdSdk::OnInitializationSuccess() {
    return S().onInitSuccess;
}
engine::Event<const AudioAdInitError&>& AudioAdSdk::OnInitializationFailed() {
    return S().onInitFailed;
}

void AudioAdSdk::Initialize(const std::string& appKey) {
    auto& s = S();
    // Covers a start still in progress as well, so one start never raises two results.
    if (s.start == StartStatus::Starting || s.start == StartStatus::Started) {
        Say(AudioAdLogLevel::Warning, "the SDK is started already; the second start is ignored");
        return;
    }
    s.start = StartStatus::Starting;
    s.appKey = appKey;
    std::optional<AudioAdInitError> error;
    // A malformed key is reported ahead of a failure chosen in the settings. The outcome is fixed
    // now and announced after the latency, so later changes to the settings do not alter it.
    if (!IsGuid(appKey))
        error = AudioAdInitError{"The app key \"" + appKey + "\" is not a valid key", 400};
    else if (Settings().init == AudioAdInitMode::Failure)
        error = AudioAdInitError{Settings().failureMessage, Settings().failureCode};
    posts.Post(Settings().initLatencySeconds, [error] {
        auto& state = S();
        if (error) {
            state.start = StartStatus::Failed;
            Say(AudioAdLogLevel::Debug, "start failed: {} ({})", error->message, error->code);
            state.onInitFailed.Invoke(*error);
            return;
        }
        // Status and session id are set before the event, so a success handler can create
        // placements straight away.
        state.start = StartStatus::Started;
        state.sessionId = fmt::format("audio-session-{}", ++sessions);
        Say(AudioAdLogLevel::Debug, "started");
        state.onInitSuccess.Invoke();
    });
}

bool AudioAdSdk::IsInitialized() {
    return S().start == StartStatus::Started;
}

// ---------------- placements ----------------

void AudioAdSdk::CreateAudioIconAd(const std::string& placementId) {
    Create(placementId, AudioPlacementType::AudioIconAd);
}
void AudioAdSdk::CreateRewardedAudioIconAd(const std::string& placementId) {
    Create(placementId, AudioPlacementType::RewardedAudioIconAd);
}
void AudioAdSdk::CreateAudioBannerAd(const std::string& placementId) {
    Create(placementId, AudioPlacementType::AudioBannerAd);
}
void AudioAdSdk::CreateRewardedAudioBannerAd(const std::string& placementId) {
    Create(placementId, AudioPlacementType::RewardedAudioBannerAd);
}

bool AudioAdSdk::IsPlacementExist(const std::string& placementId) {
    return Find(placementId) != nullptr;
}

// Throws until the placement has been created, so create first and subscribe after.
AudioPlacementEvents& AudioAdSdk::Events(const std::string& placementId) {
    return FindOrThrow(placementId).events;
}

bool AudioAdSdk::IsAdAvailable(const std::string& placementId) {
    const PlacementRecord* record = Find(placementId);
    return record && record->state.available;
}

void AudioAdSdk::LinkToAnchor(const std::string& placementId, engine::Transform* anchor) {
    PlacementRecord& record = FindOrThrow(placementId);
    // An anchor already marked for destruction is refused, since the tile would lose its place at
    // once.
    if (!anchor || anchor->IsDestroyPending())
        throw std::invalid_argument("audio ads: placement \"" + placementId + "\" needs an anchor");
    record.state.anchor = anchor;
}

void AudioAdSdk::ShowAd(const std::string& placementId) {
    auto& s = S();
    // Recorded before any check, so ShowRequests also holds attempts with an unknown id.
    s.shows.push_back({placementId, engine::Clock::Monotonic()});
    PlacementRecord& record = FindOrThrow(placementId);
    if (record.state.status != AudioAdStatus::Idle) {
        Say(AudioAdLogLevel::Debug, "{} is up already", placementId);
        return;
    }
    if (!record.state.available) {
        Say(AudioAdLogLevel::Warning, "{} has no ad to show", placementId);
        return;
    }
    // Reached only with an ad ready: an unlinked placement without an ad logs the warning above
    // and does not throw.
    if (!record.state.anchor)
        throw std::logic_error("audio ads: placement \"" + placementId + "\" is not linked to a live anchor");
    // The ad is spent at once, so IsAdAvailable turns false here, while the matching event waits
    // until the tile comes on screen.
    record.state.available = false;
    record.state.status = AudioAdStatus::Starting;
    // Voids a fill still on its way, so it cannot make the placement available again during the
    // show.
    ++record.fillToken;
    posts.Post(0, [placementId] { ComeOnScreen(placementId); });
}

void AudioAdSdk::RemoveAd(const std::string& placementId) {
    PlacementRecord& record = FindOrThrow(placementId);
    // A second removal before the first has finished is ignored, so OnClose is raised once.
    if (record.state.status == AudioAdStatus::Idle || record.state.status == AudioAdStatus::Removing) {
        Say(AudioAdLogLevel::Debug, "{} has no ad up to remove", placementId);
        return;
    }
    // Set at once, so audio that ends before the posted close neither pays a reward nor counts as
    // finished.
    record.state.status = AudioAdStatus::Removing;
    // Posted after the show's own completion, so an ad removed at once still comes and goes in order.
    posts.Post(0, [placementId] {
        PlacementRecord* now = Find(placementId);
        if (now && now->state.status == AudioAdStatus::Removing)
            Close(placementId, AudioAdCloseReason::Removed);
    });
}

void AudioAdSdk::OnApplicationPause(bool paused) {
    auto& s = S();
    // Repeated calls must stop here, because a second pause would add the same stretch of playing
    // twice.
    if (s.paused == paused) return;
    const double now = engine::Clock::Monotonic();
    for (auto& [id, record] : s.placements) {
        if (!record.onScreen) continue;
        if (paused) {
            // Started at 50 and paused at 58 stores 8 seconds. After a resume at 70 the total at
            // 75 is 13, with the break left out.
            record.playedBefore += now - record.resumedAt;
            ++record.playToken;  // the end of the audio is asked again on resume
        } else {
            record.resumedAt = now;
        }
    }
    s.paused = paused;
    Say(AudioAdLogLevel::Debug, "{}", paused ? "paused" : "resumed");
    if (paused) return;
    std::vector<std::string> playing;
    // Ads being removed are left out, as the post from RemoveAd closes them.
    for (auto& [id, record] : s.placements)
        if (record.onScreen && record.state.status == AudioAdStatus::Playing) playing.push_back(id);
    for (const auto& id : playing) ScheduleEndOfAudio(id);
}

bool AudioAdSdk::IsPaused() {
    return S().paused;
}

// ---------------- what happened ----------------

std::optional<AudioPlacementState> AudioAdSdk::Placement(const std::string& placementId) {
    const PlacementRecord* record = Find(placementId);
    if (!record) return std::nullopt;
    AudioPlacementState state = record->state;
    // Worked out for the returned copy; the stored state does not follow the playing time.
    state.playedSeconds = PlayedSeconds(*record);
    return state;
}

const std::vector<AudioShowRequest>& AudioAdSdk::ShowRequests() {
    return S().shows;
}

const std::string& AudioAdSdk::AppKey() {
    return S().appKey;
}

void AudioAdSdk::Reset() {
    auto& s = S();
    // Dropped first, so no start, fill or close from before the reset can act on the fresh state.
    posts.DropPosted();
    // Must precede the assignment below, which wipes the layer's id.
    if (s.layer) engine::Renderer::RemoveScreenLayer(s.layer);
    s = State{};
}

namespace {
// Back to a fresh process's state when the tests reset everything.
void ResetAudioAds() {
    AudioAdSdk::Reset();
    // Session ids start again at audio-session-1 for each test, which a plain Reset does not do.
    sessions = 0;
}
const engine::ResetHook kAudioAdsReset{engine::ResetStage::Platform, "audio ads", ResetAudioAds};
}  // namespace

}  // namespace platform
