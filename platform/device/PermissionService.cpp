/*
 * Shows permission questions one at a time as a modal dialog and remembers what was granted. A
 * request for something already granted is answered through the main-thread queue; any other waits
 * in queue_ until OpenNext moves it into dialog_, which stays empty while no question is up. Tick
 * turns clicks or a configured answer into a call to Close, and AnswerDialog gets there directly.
 * Close updates granted_, saves it, resumes the app, posts the callback and then opens the next
 * question. Requests, checks and settings expand short names first, so granted_ is looked up by
 * full name.
 */
#include "platform/device/PermissionService.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/input/Input.h"
#include "engine/prefs/FileStore.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/device/DeviceOverlay.h"
#include "platform/device/PermissionNames.h"

namespace platform {
namespace {

using engine::Color;
using engine::Rect;

// Draw and Tick both use this layout, so what is painted and what can be clicked stay the same. It
// is in the reference space that ScreenToReference maps into. Deny covers x 130 to 520 and allow
// 560 to 950, which leaves a 40-unit gap where a click answers nothing.
struct DialogLayout {
    Rect card{90, 700, 900, 560};
    Rect deny{130, 740, 390, 130};
    Rect allow{560, 740, 390, 130};
};

std::string Question(const std::string& permission) {
    if (permission == permission::kCamera) return "take pictures and record video?";
    if (permission == permission::kMicrophone) return "record audio?";
    if (permission == permission::kNotifications) return "send you notifications?";
    return "use " + permission + "?";
}

// A name that FullName doesn't know is kept as it is, so other permissions can still be requested,
// granted and saved under the exact text the caller used.
std::string FullOrGiven(const std::string& name) {
    const std::string full = permission::FullName(name);
    return full.empty() ? name : full;
}

}  // namespace

// Saved grants are added to the ones from the settings. A permission listed in grantedAtStart is
// therefore granted again at the next launch even if the player denied it in between.
PermissionService::PermissionService(PermissionsStandIn settings, std::string storePath)
    : settings_(std::move(settings)), storePath_(std::move(storePath)) {
    for (const auto& name : settings_.grantedAtStart) granted_.insert(FullOrGiven(name));
    Load();
}

// The layer and the system hold lambdas that capture this, so both must be gone before the object
// is. Callbacks of the open dialog and of queued requests are dropped without being called.
PermissionService::~PermissionService() {
    if (!dialog_) return;
    engine::Renderer::RemoveScreenLayer(dialog_->layer);
    engine::Runtime::RemoveSystem(dialog_->system);
    if (dialog_->suspendedApp && engine::Runtime::IsSuspended()) engine::Runtime::SetSuspended(false);
}

bool PermissionService::HasUserAuthorizedPermission(const std::string& permission) const {
    return granted_.contains(FullOrGiven(permission));
}

void PermissionService::RequestUserPermission(const std::string& name, PermissionCallbacks callbacks) {
    const std::string permission = FullOrGiven(name);
    requests_.push_back(permission);
    if (HasUserAuthorizedPermission(permission)) {
        // Posted rather than called, so the caller never gets its answer from inside its own
        // request. The task captures only the name and the callback, not the service.
        Platform::MainThread().Post(0, [permission, granted = std::move(callbacks.PermissionGranted)] {
            if (granted) granted(permission);
        });
        return;
    }
    queue_.push_back({permission, std::move(callbacks)});
    if (!dialog_) OpenNext();
}

// Must be called only while no dialog is up, since it overwrites dialog_. An empty queue leaves
// everything as it is.
void PermissionService::OpenNext() {
    if (queue_.empty()) return;
    Request next = std::move(queue_.front());
    queue_.pop_front();
    Dialog dialog;
    dialog.permission = std::move(next.permission);
    dialog.callbacks = std::move(next.callbacks);
    dialog.openedAt = engine::Clock::Monotonic();
    dialog.layer = engine::Renderer::AddScreenLayer(device_overlay::kPermissionDialogOrder,
                                                    [this](engine::Painter& painter) { Draw(painter); });
    engine::Input::EnsureInstalled();  // the pointer's overlay update runs before the dialog's
    dialog.system = engine::Runtime::AddSystem(engine::Phase::Overlay, [this] { Tick(); });
    // Already covered (an ad is up): whoever covered the app uncovers it.
    dialog.suspendedApp = !engine::Runtime::IsSuspended();
    // Stored before the app is suspended, so code that reacts to the suspension already finds the
    // dialog showing.
    dialog_ = std::move(dialog);
    ++dialogsShown_;
    if (dialog_->suspendedApp) engine::Runtime::SetSuspended(true);
}

// Clicks are handled before the timed answer, so a player's choice wins when both fall in the same
// frame.
void PermissionService::Tick() {
    if (!dialog_) return;
    const DialogLayout layout;
    for (const auto& sample : engine::Input::pointerSamples()) {
        if (!dialog_ || sample.button != 0) return;
        const engine::Vector2 at = device_overlay::ScreenToReference(sample.position);
        if (sample.kind == engine::PointerSample::Kind::Down) {
            dialog_->pressAt = at;
        } else if (sample.kind == engine::PointerSample::Kind::Up) {
            // Taking the press out means each release is matched with one press at most. A release
            // whose press came before this dialog opened finds nothing and is ignored.
            const auto pressed = std::exchange(dialog_->pressAt, std::nullopt);
            if (!pressed) continue;
            // Press and release must both land on the same button: down at (600, 800) and up at
            // (300, 800) goes from allow to deny and answers nothing. Close may already have
            // opened the next dialog, so the loop must end here or the remaining samples would be
            // applied to that one.
            if (layout.allow.Contains(*pressed) && layout.allow.Contains(at)) return Close(true);
            if (layout.deny.Contains(*pressed) && layout.deny.Contains(at)) return Close(false);
        }
    }
    const PermissionAnswer answer = settings_.AnswerFor(dialog_->permission);
    if (answer == PermissionAnswer::Ask) return;
    // The small tolerance absorbs rounding in the clock: with a wait of 0.5 s, an elapsed time of
    // 0.4999999999 s already counts.
    if (engine::Clock::Monotonic() + 1e-9 >= dialog_->openedAt + settings_.dialogSeconds)
        Close(answer == PermissionAnswer::Grant);
}

bool PermissionService::AnswerDialog(bool grant) {
    if (!dialog_) return false;
    Close(grant);
    return true;
}

// Needs an open dialog; both callers check for one first.
void PermissionService::Close(bool grant) {
    Dialog closing = std::move(*dialog_);
    // Emptied before the calls below, so anything they trigger sees no dialog and OpenNext can
    // fill it again.
    dialog_.reset();
    engine::Renderer::RemoveScreenLayer(closing.layer);
    engine::Runtime::RemoveSystem(closing.system);
    if (grant) {
        granted_.insert(closing.permission);
    } else {
        granted_.erase(closing.permission);
    }
    Save();
    // The resume notice goes out first, as on a phone, so the ad layer sees the app come back before
    // the game hears the answer.
    if (closing.suspendedApp) engine::Runtime::SetSuspended(false);
    auto callback = grant ? std::move(closing.callbacks.PermissionGranted)
                          : std::move(closing.callbacks.PermissionDenied);
    Platform::MainThread().Post(0, [permission = closing.permission, callback = std::move(callback)] {
        if (callback) callback(permission);
    });
    // Comes last so this answer is posted before the next question goes up. With more requests
    // waiting, the app is resumed and suspended again within this one call.
    OpenNext();
}

void PermissionService::SetAnswer(const std::string& name, PermissionAnswer answer) {
    const std::string permission = FullOrGiven(name);
    settings_.answers[permission] = answer;
    // Only a denial touches granted_, and the file is written only if something was removed. Grant
    // merely decides how a dialog will be answered.
    if (answer == PermissionAnswer::Deny && granted_.erase(permission)) Save();
}

void PermissionService::SetAnswerForAll(PermissionAnswer answer) {
    settings_.answer = answer;
    // Individual answers are dropped, as they would otherwise outlive the general one.
    settings_.answers.clear();
    if (answer == PermissionAnswer::Deny && !granted_.empty()) {
        granted_.clear();
        Save();
    }
}

void PermissionService::Draw(engine::Painter& painter) const {
    if (!dialog_) return;
    const device_overlay::OverlayPainter c(painter);
    const DialogLayout layout;
    const Color ink{0.13f, 0.13f, 0.16f, 1}, accent{0.11f, 0.45f, 0.85f, 1};
    c.Dim({0, 0, 0, 0.55f});
    c.Box(layout.card, {0.97f, 0.97f, 0.98f, 1}, 40);
    c.Text("Allow serolin to", {140, 1200}, 52, ink, true, 800);
    c.Text(Question(dialog_->permission), {140, 1120}, 52, ink, true, 800);
    c.Text(permission::ShortName(dialog_->permission) + " permission", {140, 1010}, 38,
           {0.4f, 0.4f, 0.45f, 1}, false, 800);
    c.Box(layout.deny, {0.88f, 0.9f, 0.94f, 1}, 30);
    c.TextCentred("Don't allow", layout.deny, 44, accent, true);
    c.Box(layout.allow, accent, 30);
    c.TextCentred("Allow", layout.allow, 44, Color::white(), true);
}

// A missing file is normal on a first launch and passes silently. A malformed one is logged, and
// the grants from the settings stay in force.
void PermissionService::Load() {
    if (storePath_.empty()) return;
    const std::filesystem::path path(storePath_);
    engine::FileStore store(path.parent_path().string());
    const std::string file = path.filename().string();
    if (!store.Exists(file)) return;
    const auto read = store.Read(file);
    auto json = read ? engine::ParseJson(read.contents, storePath_) : std::nullopt;
    if (!json || !json->is_object() || !json->contains("granted") || !(*json)["granted"].is_array()) {
        engine::Log::Warn("{}: unreadable; every permission will be asked again", storePath_);
        return;
    }
    // Entries go in without name expansion, so the file has to hold full names, as Save writes
    // them. Entries that aren't text are skipped.
    for (const auto& entry : (*json)["granted"])
        if (entry.is_string()) granted_.insert(entry.get<std::string>());
}

// Rewrites the whole set, including grants that came from the settings. A failed write is only
// logged; the grants in memory stay valid for this run.
void PermissionService::Save() const {
    if (storePath_.empty()) return;
    const std::filesystem::path path(storePath_);
    nlohmann::json json{{"granted", nlohmann::json::array()}};
    for (const auto& permission : granted_) json["granted"].push_back(permission);
    const auto written =
        engine::FileStore(path.parent_path().string())
            .Write(path.filename().string(), engine::DumpJson(json, engine::JsonStyle::Pretty));
    if (!written) engine::Log::Warn("permissions: {}", written.error);
}

}  // namespace platform
