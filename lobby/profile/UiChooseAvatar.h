#pragma once
// The profile window, opened by the top bar's avatar: a PROFILE tab (name, avatars and frames) and a
// LEVEL tab (the level road). It keeps its tab between openings; each opening redraws the profile on
// its avatars. Until the player has looked at the LEVEL tab once, its badge shows and the top bar's
// avatar keeps its dot.
#include <memory>
#include <vector>

#include "core/data/D_Avatars.h"
#include "engine/ui/Button.h"
#include "lobby/profile/ProfileTabs.h"
#include "ui/UICanvas.h"

class ContentLevel;
class UIProfile;

class UiChooseAvatar : public UICanvas {
public:
    static constexpr const char* kCheckLevelKey = "FIRST_TIME_CHECK_LEVEL";

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> layout;  // nothing reads it
    std::shared_ptr<D_Avatars> dataAvatars;
    engine::Ref<ContentLevel> contentLevel;
    std::vector<ButtonTabAvatar> arrButtonTabs;
    std::vector<engine::Ref<engine::GameObject>> arrContents;
    engine::Ref<engine::GameObject> notiLevel;
    engine::Ref<UIProfile> uIProfile;

    void Start() override;
    void Show(bool isShown, bool isShowAni) override;
    void OnBackPressed() override { Close(); }
    void Refresh();
    void OnTabOn(LobbyDecoration::TabType tabType);
    // An avatar the player may want now: any, until the LEVEL tab was seen; then a STAR avatar the
    // balance pays for.
    bool IsCanUnlockAvatar() const;
    static bool IsCheckedLevel();
    static void SetCheckedLevel();
    void RefreshAvatar() {}
    LobbyDecoration::TabType CurrentTab() const { return currentTab_; }

private:
    void Close();
    LobbyDecoration::TabType currentTab_ = LobbyDecoration::TabType::PROFILE;
};
