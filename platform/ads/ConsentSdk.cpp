/*
 * Runs the consent flow in three steps: an information update settles the status, a form request
 * acts on that status, and an answer is kept in memory and on disk. The steps share one state
 * object, and callbacks go through one queue of delayed posts. The update has to finish before the
 * form is requested, because the status starts as unknown and a form request then reports success
 * without showing anything. A popup's answer passes through AnswerForm, whether it comes from the
 * pointer or from another caller.
 */
#include "platform/ads/ConsentSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/input/Input.h"
#include "engine/prefs/FileStore.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/PlatformPaths.h"
#include "platform/ads/AdDrawing.h"
#include "platform/ads/AdsStandInSettings.h"
#include "platform/ads/NetworkReachability.h"

namespace platform {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

constexpr const char* kStoreFile = "consent.json";

// Exists only while the form is on screen. The layer and system ids are needed to take the popup
// down again, and the callback waits here for the answer.
struct Popup {
    ConsentCallback onDismissed;
    int layer = 0;
    int system = 0;
    // Where the current press began, in the drawing's reference coordinates; empty between
    // presses.
    std::optional<Vector2> pressAt;
};

struct State {
    ConsentStatus status = ConsentStatus::Unknown;
    // Kept apart from the answer so that "looked and found nothing" differs from "not looked yet".
    bool answerRead = false;
    std::optional<bool> answer;  // the kept answer
    std::vector<ConsentRequestParameters> updates;
    std::optional<Popup> popup;
};

State& S() {
    static State state;
    return state;
}

// Reset drops what is still posted.
SdkPosts posts;

const ConsentStandIn& Settings() {
    return CurrentAdsStandInSettings().consent;
}

// A missing directory or file quietly means no answer. A file that exists but lacks a boolean,
// such as {"personalised_ads": "yes"}, is logged and also counts as no answer.
std::optional<bool> ReadStoredAnswer() {
    const std::string& dir = PlatformPaths::DataDirectory();
    if (dir.empty()) return std::nullopt;
    engine::FileStore store(dir);
    if (!store.Exists(kStoreFile)) return std::nullopt;
    auto read = store.Read(kStoreFile);
    auto json = read ? engine::ParseJson(read.contents, kStoreFile) : std::nullopt;
    // The order matters: looking up a string key in an array throws, and looking up an absent key
    // in an object would insert it.
    if (!json || !json->is_object() || !json->contains("personalised_ads") ||
        !(*json)["personalised_ads"].is_boolean()) {
        engine::Log::Error("consent: {} is unreadable; the form will be asked again", kStoreFile);
        return std::nullopt;
    }
    return (*json)["personalised_ads"].get<bool>();
}

// Reads the file on first use only. The result is a reference, so KeepAnswer can assign through
// it.
std::optional<bool>& Answer() {
    auto& s = S();
    if (!s.answerRead) {
        s.answerRead = true;
        s.answer = ReadStoredAnswer();
    }
    return s.answer;
}

// Memory is updated before the disk, so the answer holds for this run even when there is no
// directory or the write fails.
void KeepAnswer(bool accept) {
    Answer() = accept;
    S().status = ConsentStatus::Obtained;
    const std::string& dir = PlatformPaths::DataDirectory();
    if (dir.empty()) return;
    const nlohmann::json kept{{"personalised_ads", accept}};
    if (auto written = engine::FileStore(dir).Write(kStoreFile, kept.dump(2) + "\n"); !written)
        engine::Log::Error("consent: cannot keep the answer: {}", written.error);
}

// An explicit setting wins. Otherwise only a window asks, so a run without one gets its answer
// without waiting for a tap.
ConsentAnswerMode AnswerMode() {
    if (Settings().answer) return *Settings().answer;
    return engine::Renderer::backend() == engine::RenderBackend::Window ? ConsentAnswerMode::Ask
                                                                       : ConsentAnswerMode::Accept;
}

// ---------------- the popup ----------------

struct PopupLayout {
    // Drawing and hit testing both use these rectangles, so a button moved here moves in both. Y
    // grows upwards: the card spans 620 to 1280, with the title at 1220 and the buttons starting
    // at 680.
    Rect card{140, 620, 800, 660};
    Rect decline{190, 680, 330, 140};
    Rect accept{560, 680, 330, 140};
};

void DrawPopup(engine::Painter& painter) {
    const ads_drawing::Canvas c(painter);
    const PopupLayout layout;
    c.Dim({0, 0, 0, 0.6f});
    c.Box(layout.card, {0.98f, 0.97f, 0.94f, 1}, 36);
    const float x = layout.card.center().x;
    c.TextCentred("Your privacy", x, 1220, 64, {0.15f, 0.14f, 0.22f, 1}, true);
    c.TextCentred("We and our partners use data", x, 1090, 44, {0.25f, 0.24f, 0.3f, 1});
    c.TextCentred("to show you personalised ads.", x, 1030, 44, {0.25f, 0.24f, 0.3f, 1});
    c.TextCentred("Do you agree?", x, 960, 44, {0.25f, 0.24f, 0.3f, 1}, true);
    c.Box(layout.decline, {0.8f, 0.8f, 0.84f, 1}, 28);
    c.TextInBox("Decline", layout.decline, 50, {0.15f, 0.14f, 0.22f, 1}, true);
    c.Box(layout.accept, {0.2f, 0.6f, 0.95f, 1}, 28);
    c.TextInBox("Accept", layout.accept, 50, Color::white(), true);
}

void PopupPointer() {
    auto& s = S();
    if (!s.popup || !engine::Runtime::IsSuspended()) return;
    const PopupLayout layout;
    for (const auto& sample : engine::Input::pointerSamples()) {
        // AnswerForm empties the popup in the middle of this loop, so it is tested again before a
        // sample touches it.
        if (!s.popup || sample.button != 0) return;
        const Vector2 at = ads_drawing::ScreenToReference(sample.position);
        if (sample.kind == engine::PointerSample::Kind::Down) {
            s.popup->pressAt = at;
        } else if (sample.kind == engine::PointerSample::Kind::Up) {
            // Taking the press out means it can answer only once. A release whose press this popup
            // never saw is ignored.
            const auto pressed = std::exchange(s.popup->pressAt, std::nullopt);
            if (!pressed) continue;
            // Press and release must fall in the same button. Pressing Accept at (600, 700) and
            // releasing at (600, 900) does nothing, as the button ends at 820.
            if (layout.accept.Contains(*pressed) && layout.accept.Contains(at)) {
                ConsentSdk::AnswerForm(true);
            } else if (layout.decline.Contains(*pressed) && layout.decline.Contains(at)) {
                ConsentSdk::AnswerForm(false);
            }
        }
    }
}

void OpenPopup(ConsentCallback onDismissed) {
    auto& s = S();
    Popup popup;
    popup.onDismissed = std::move(onDismissed);
    popup.layer = engine::Renderer::AddScreenLayer(ads_drawing::kFullScreenLayerOrder, DrawPopup);
    engine::Input::EnsureInstalled();  // its overlay update runs before the popup's
    popup.system = engine::Runtime::AddSystem(engine::Phase::Overlay, PopupPointer);
    s.popup = std::move(popup);
    // PopupPointer ignores input until the app is suspended.
    engine::Runtime::SetSuspended(true);
}

}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Required: return "REQUIRED";
        case ConsentStatus::NotRequired: return "NOT_REQUIRED";
        case ConsentStatus::Obtained: return "OBTAINED";
        case ConsentStatus::Unknown: break;
    }
    return "UNKNOWN";
}

ConsentStatus ConsentSdk::Status() {
    return S().status;
}

// The status and the kept answer are independent: before any update, a stored accept reads
// "UNKNOWN (accepted)".
std::string ConsentSdk::StatusText() {
    std::string text = ConsentStatusName(S().status);
    if (const auto& answer = Answer()) text += *answer ? " (accepted)" : " (declined)";
    return text;
}

void ConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) {
    S().updates.push_back(parameters);
    // Reachability is sampled at the time of the request, while the settings and the kept answer
    // are consulted when the post runs.
    const bool online = Network::IsReachable();
    posts.Post(Settings().latencySeconds, [online, onUpdated = std::move(onUpdated)] {
        std::optional<ConsentError> error;
        if (!online) {
            error = ConsentError{2, "Error making request: no network connection"};
        } else if (Settings().update == ConsentUpdateMode::Failure) {
            // Both failures leave the status as it was.
            error = ConsentError{1, "Invalid response from the consent server"};
        } else if (Answer()) {
            // A kept decline counts as obtained too, and a kept answer takes precedence over the
            // form setting.
            S().status = ConsentStatus::Obtained;
        } else {
            S().status = Settings().form == ConsentFormMode::NotRequired ? ConsentStatus::NotRequired
                                                                         : ConsentStatus::Required;
        }
        if (onUpdated) onUpdated(error);
    });
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    auto& s = S();
    if (s.status != ConsentStatus::Required) {
        posts.Post(0, [onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(std::nullopt);
        });
        return;
    }
    if (s.popup) {
        posts.Post(0, [onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(ConsentError{3, "The consent form is already showing"});
        });
        return;
    }
    const bool online = Network::IsReachable();
    // Mutable so that the callback can be moved into the popup, which holds it until the player
    // answers.
    posts.Post(Settings().latencySeconds, [online, onDismissed = std::move(onDismissed)]() mutable {
        if (!online || Settings().form == ConsentFormMode::Failure) {
            const std::string why = online ? "the form could not be loaded" : "no network connection";
            if (onDismissed) onDismissed(ConsentError{4, "Form unavailable: " + why});
            return;
        }
        switch (AnswerMode()) {
            case ConsentAnswerMode::Ask:
                OpenPopup(std::move(onDismissed));
                return;
            case ConsentAnswerMode::Accept:
            case ConsentAnswerMode::Decline:
                // The answer is stored first, so a callback that asks CanRequestAds gets true.
                KeepAnswer(AnswerMode() == ConsentAnswerMode::Accept);
                if (onDismissed) onDismissed(std::nullopt);
                return;
        }
    });
}

// A decline also allows requests; PersonalisedAdsAccepted tells the two answers apart.
bool ConsentSdk::CanRequestAds() {
    const ConsentStatus status = S().status;
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

std::optional<bool> ConsentSdk::PersonalisedAdsAccepted() {
    return Answer();
}

bool ConsentSdk::IsFormShowing() {
    return S().popup.has_value();
}

bool ConsentSdk::AnswerForm(bool accept) {
    auto& s = S();
    if (!s.popup) return false;
    // The popup leaves the state before anything else happens, so a second answer finds none and
    // returns false.
    Popup closing = std::move(*s.popup);
    s.popup.reset();
    engine::Renderer::RemoveScreenLayer(closing.layer);
    engine::Runtime::RemoveSystem(closing.system);
    KeepAnswer(accept);
    engine::Runtime::SetSuspended(false);
    // Posted after the answer is kept and the app resumed, so the callback sees the finished
    // state.
    posts.Post(0, [onDismissed = std::move(closing.onDismissed)] {
        if (onDismissed) onDismissed(std::nullopt);
    });
    return true;
}

const std::vector<ConsentRequestParameters>& ConsentSdk::UpdateRequests() {
    return S().updates;
}

void ConsentSdk::Reset() {
    auto& s = S();
    // Callbacks still waiting are dropped uncalled, as is that of an open popup.
    posts.DropPosted();
    // Remembered because clearing the state empties the popup. The app is resumed only if this
    // form was covering it, which leaves a suspension made elsewhere alone.
    const bool covering = s.popup.has_value();
    if (covering) {
        engine::Renderer::RemoveScreenLayer(s.popup->layer);
        engine::Runtime::RemoveSystem(s.popup->system);
    }
    s = State{};
    if (covering) engine::Runtime::SetSuspended(false);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kConsentReset{engine::ResetStage::Platform, "consent", [] { ConsentSdk::Reset(); }};
}  // namespace

}  // namespace platform
