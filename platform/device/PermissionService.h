#pragma once
// Runtime permissions, as a phone asks for them: a request for a permission the player has not given
// opens the system dialog, which covers the app and suspends it until it is answered; the answer
// reaches the caller on the main thread in the first frame after the app has resumed. How the dialog
// is answered is a setting (PermissionsStandIn), the player's click, or the driver. What the player
// granted is remembered across launches in permissions.json in the data directory.
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "platform/device/DeviceStandInSettings.h"

namespace engine {
class Painter;
}

namespace platform {

struct PermissionCallbacks {
    std::function<void(const std::string& permission)> PermissionGranted;
    std::function<void(const std::string& permission)> PermissionDenied;
};

class PermissionService {
public:
    // An empty store path keeps the answers in memory only.
    PermissionService(PermissionsStandIn settings, std::string storePath);
    ~PermissionService();  // an open dialog goes away and the app resumes
    PermissionService(const PermissionService&) = delete;
    PermissionService& operator=(const PermissionService&) = delete;

    bool HasUserAuthorizedPermission(const std::string& permission) const;
    // Granted already: the granted callback runs in the next frame, with no dialog. Otherwise the dialog
    // opens (after any dialog already up has been answered).
    void RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks = {});

    bool IsDialogShowing() const { return dialog_.has_value(); }
    std::string ShowingPermission() const { return dialog_ ? dialog_->permission : std::string(); }
    // Answers the dialog that is up; false when there is none.
    bool AnswerDialog(bool grant);

    // How later dialogs for the permission (a full or short name) are answered. Deny also takes back
    // a permission given earlier, as the player can in the system settings.
    void SetAnswer(const std::string& permission, PermissionAnswer answer);
    // The same for every permission.
    void SetAnswerForAll(PermissionAnswer answer);

    // Every request, in order (the permission's full name), dialogs or not.
    const std::vector<std::string>& Requests() const { return requests_; }
    int DialogsShown() const { return dialogsShown_; }

private:
    struct Request {
        std::string permission;
        PermissionCallbacks callbacks;
    };
    struct Dialog {
        std::string permission;
        PermissionCallbacks callbacks;
        double openedAt = 0;
        int layer = 0;
        int system = 0;
        bool suspendedApp = false;
        std::optional<engine::Vector2> pressAt;
    };

    void OpenNext();
    void Tick();
    void Close(bool grant);
    void Draw(engine::Painter& painter) const;
    void Load();
    void Save() const;

    PermissionsStandIn settings_;
    std::string storePath_;
    std::set<std::string> granted_;
    std::deque<Request> queue_;
    std::optional<Dialog> dialog_;
    std::vector<std::string> requests_;
    int dialogsShown_ = 0;
};

}  // namespace platform
