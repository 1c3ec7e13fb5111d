#pragma once
// The lobby's bottom tab bar: the mini-game list, the decoration mode and the blind-bag screen, one tab
// each (a tab's index is its TypeMenu value). It keeps the tabs' badges and tutorial hands, locks the
// blind-bag tab below display level 4 and stands over the banner's strip, banner or not. A mode that has not
// registered with LobbyModes keeps its tab disabled and silent.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "lobby/navigation/LobbyModes.h"
#include "lobby/navigation/NavBarButton.h"

class NavigationBar : public engine::Behaviour {
public:
    static constexpr float kBannerBarY = 162;  // the place holder's y over a banner
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr int kBlindBagDisplayLevel = 4;
    static constexpr float kListCameraSize = 14;
    static constexpr float kDecorCameraSize = 12.77f;
    static constexpr engine::Vector2 kLockCardPosition{0, 500};

    std::vector<TypeMenu> arrTypeMenu;              // authored; nothing reads it
    std::vector<engine::Ref<NavBarButton>> arrBtn;  // index = TypeMenu value
    std::vector<std::string> arrSpriteBtnInteract;  // [0] a normal tab's background, [1] the selected one's
    std::vector<float> arrFloatInteract;  // [0] a normal tab's background height, [1] the selected one's
    engine::Ref<engine::RectTransform> rectTransformBar;      // the place holder
    engine::Ref<engine::RectTransform> rectTransformRealBar;  // the visible bar, sliding to the holder
    engine::Ref<engine::GameObject> objBg;                    // strip under the bar over a banner
    float pendingAnchorY = 0;                                 // the visible bar's y when its slide starts
    engine::Ref<engine::GameObject> decorTutHand;
    engine::Ref<engine::GameObject> objectNavBar;
    engine::Ref<engine::GameObject> notiStory;
    engine::Ref<engine::GameObject> cardNotiLockBlindBag;
    engine::Ref<engine::GameObject> notiBlindBag;
    engine::Ref<engine::GameObject> blindBagTutHand;
    engine::Ref<NavBarButton> currentButton;  // none before the first switch
    TypeMenu currentMenu = TypeMenu::LIST_LEVEL;
    bool isStarted = false;
    bool isSetBannerLoaded = false;
    int listOpenCount = 0;  // times the list tab opened the list

    void OnDestroy() override;
    // The bar stands over the banner's strip at all times; the open collapsible banner lies over it
    // (taking the taps there) until the player collapses it, and nothing moves when it does.

    // Selects a tab and opens its mode; a mode that is not registered is refused without a trace.
    void OnClickBtnNavBar(TypeMenu typeMenu);
    // Wires the tabs, lays the bar out and listens for banners; run once, by the first switch.
    void Init();
    void OnExitButton(TypeMenu typeMenu);
    void CheckBtnBlindBag();
    void CheckNotiBlindBag();
    void CheckNotiStory();
    // Shows or hides the whole bar; shown, it slides in again.
    void ToggleNavBar(bool isOn);
    // The decoration tab's hand (the decoration tutorial's first step).
    void ToggleTutHand(bool isOn);
    void SetupBar(bool isHaveAds);
    void RefreshAnchor();

private:
    NavBarButton* Tab(TypeMenu menu) const;
    void MakeNormal(TypeMenu menu);
    void MakeSelected(TypeMenu menu);
    void CheckDecorTab();
    void ReplaceTap(TypeMenu menu, std::function<void()> onTap);
    void OnBannerLoaded();
    bool IsStoryBadgeDue() const;
    static bool IsBannerLoadedNow();
    static void SetLobbyCameraSize(float size);

    static float ExtraLift(bool isHaveAds);
    void PlaceForBanner();

    bool haveAds_ = false;
    float extraLift_ = 0;  // above the place the layout gives it, for a strip taller than that
    int bannerLoadedListener_ = 0;
    bool listensToBanners_ = false;
    engine::Tween slide_;
};
