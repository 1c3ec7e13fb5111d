/*
 * Runs the lobby's tab switching and decides which badges, hands and tab looks show. A tap reaches
 * OnClickBtnNavBar, which leaves the current tab, records the new one and only then opens it; the
 * first accepted switch also runs Init. Work that belongs to a mode goes through its LobbyModes
 * hooks, with an empty set standing in for an absent mode. Layout is a separate path: SetupBar
 * places an unseen holder, and RefreshAnchor then slides the visible bar to it.
 */
#include "lobby/navigation/NavigationBar.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/game_manager/GameManager.h"
#include "core/helpers/SaturatingMath.h"
#include "core/level/CameraController.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/PlayerLevelDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/UiTweens.h"
#include "lobby/LobbyAccess.h"
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "platform/ads/MediationSdk.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdmobMediationController.h"
#include "ui/BannerRoom.h"
#include "ui/UiController.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {
constexpr const char* kKeyClicksTodayVideoBag = "ClicksTodayVidBB";
constexpr const char* kKeyFirstTutBlindBox = "FirstTutBlindBox";

using lobby_access::PlayButtonSound;
using lobby_access::Stars;
using lobby_access::Ui;
// A stored level of 3 displays as 4, the first value that opens the blind-bag tab.
int DisplayLevel() {
    return SaturatingAdd(PlayerLevelDataManager::GetLevel(), 1);
}
void Show(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (object) object->SetActive(isShown);
}
void Run(const std::function<void()>& action) {
    if (action) action();
}
// Answers with an empty set when the mode is absent, so callers need no null check for the set,
// only for the hook they use. Don't hold the reference across an Unregister.
const LobbyModeHooks& HooksOf(TypeMenu menu) {
    static const LobbyModeHooks none;
    const LobbyModeHooks* hooks = LobbyModes::Hooks(menu);
    return hooks ? *hooks : none;
}
// A mode without a price can never be paid for in stars.
int BlindBagPrice() {
    const LobbyModeHooks& hooks = HooksOf(TypeMenu::BLIND_BAG);
    return hooks.price ? hooks.price() : INT_MAX;
}
// Unlocked objects don't count: with 5 stars, a locked object at 5 is enough, an unlocked one at 2
// is not.
bool CanBuyAny(const StoryChapter& chapter, int stars) {
    return std::any_of(chapter.objects.begin(), chapter.objects.end(), [stars](const StoryObject& object) {
        return !object.isUnlocked && object.price <= stars;
    });
}
}  // namespace

void NavigationBar::OnDestroy() {
    slide_.Kill();
    if (listensToBanners_) AdmobMediationController::ActAdsLoaded.RemoveListener(bannerLoadedListener_);
}

NavBarButton* NavigationBar::Tab(TypeMenu menu) const {
    // A negative value turns into a huge index here, so one range check covers both ends.
    auto index = static_cast<size_t>(menu);
    return index < arrBtn.size() ? arrBtn[index].get() : nullptr;
}

void NavigationBar::MakeNormal(TypeMenu menu) {
    NavBarButton* tab = Tab(menu);
    if (!tab) return;
    tab->ToggleInteractable(true);
    if (!arrFloatInteract.empty()) tab->SetHeight(arrFloatInteract[0]);
    if (!arrSpriteBtnInteract.empty()) tab->ChangeImageInteract(arrSpriteBtnInteract[0]);
}

void NavigationBar::MakeSelected(TypeMenu menu) {
    NavBarButton* tab = Tab(menu);
    if (!tab) return;
    tab->ToggleInteractable(false);  // the selected tab cannot be tapped again
    if (arrFloatInteract.size() > 1) tab->SetHeight(arrFloatInteract[1]);
    if (arrSpriteBtnInteract.size() > 1) tab->ChangeImageInteract(arrSpriteBtnInteract[1]);
}

// Clears before adding, so a tab keeps one handler however often CheckBtnBlindBag runs; a second
// one would act twice on one tap.
void NavigationBar::ReplaceTap(TypeMenu menu, std::function<void()> onTap) {
    NavBarButton* tab = Tab(menu);
    if (!tab || !tab->button) return;
    tab->button->onClick.RemoveAllListeners();
    tab->button->onClick.AddListener(std::move(onTap));
}

void NavigationBar::Init() {
    isStarted = true;
    engine::Ref<NavigationBar> self(this);
    // Each tab gets the plain handler and look first; the two checks after the loop then override
    // them for missing or locked modes. Run the other way round, the loop would enable those tabs
    // again.
    for (size_t i = 0; i < arrBtn.size(); ++i) {
        auto menu = static_cast<TypeMenu>(i);
        ReplaceTap(menu, [self, menu] {
            PlayButtonSound();
            if (self) self->OnClickBtnNavBar(menu);
        });
        MakeNormal(menu);
    }
    CheckDecorTab();
    CheckBtnBlindBag();
    if (IsBannerLoadedNow()) isSetBannerLoaded = true;
    // The bar keeps the banner's strip free from the start, banner or not: a banner that loads, opens
    // or collapses later moves nothing under the player's finger.
    SetupBar(true);

    platform::MediationSdk::Banner().OnAdLoadedEvent.AddListener(
        this, [this](const std::string&, const platform::AdInfo&) { OnBannerLoaded(); });
    bannerLoadedListener_ =
        AdmobMediationController::ActAdsLoaded.AddListener(this, [this] { OnBannerLoaded(); });
    listensToBanners_ = true;
}

bool NavigationBar::IsBannerLoadedNow() {
    if (AdmobMediationController::Instance && AdmobMediationController::Instance->IsLoaded()) return true;
    if (!AdManager::HasInstance()) return false;  // asking Instance() would create the facade
    IMediationManager* mediation = AdManager::Instance().Mediation();
    return mediation && mediation->IsBannerLoaded();
}

void NavigationBar::OnBannerLoaded() {
    isSetBannerLoaded = true;  // the layout has the banner's form already
}

void NavigationBar::SetLobbyCameraSize(float size) {
    GameManager* game = GameManager::Instance.get();
    if (!game || !game->mainCamera) return;
    if (engine::Camera* camera = game->mainCamera->GetCamera()) camera->orthographicSize = size;
}

void NavigationBar::OnClickBtnNavBar(TypeMenu typeMenu) {
    // A mode missing from this build is not entered: nothing is left, shown or written.
    if (!LobbyModes::IsAvailable(typeMenu)) return;
    if (!isStarted) Init();
    // The first switch has no tab to leave. Choosing the current tab again is a full exit and
    // entry, so both its closing and its opening steps run.
    if (currentButton) {
        MakeNormal(currentMenu);
        OnExitButton(currentMenu);
    }
    // Set before the entry steps: CheckDecorTab skips the tab in currentButton, so on a return to
    // the list it must already point away from the decoration tab.
    currentMenu = typeMenu;
    currentButton = Tab(typeMenu);
    MakeSelected(typeMenu);

    switch (typeMenu) {
        case TypeMenu::LIST_LEVEL:
            SetLobbyCameraSize(kListCameraSize);
            ++listOpenCount;
            if (UiController* ui = Ui()) ui->OpenChooseLevel(true);
            ToggleTutHand(!DecorTutorialManager::IsDoneTutorial() && Stars() >= 1);
            CheckDecorTab();
            CheckNotiStory();
            Run(HooksOf(TypeMenu::HOME_DECOR).onListOpened);
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlayFxSound(SoundManager::GameSound::Lobby);
            break;
        case TypeMenu::HOME_DECOR:
            SetLobbyCameraSize(kDecorCameraSize);
            // Entering the mode is its introduction: the popup announcing it has nothing left to say.
            if (!LobbyDecorDataManager::IsShowPopupModeStory())
                LobbyDecorDataManager::SetShowPopupModeStory();
            Run(HooksOf(TypeMenu::HOME_DECOR).open);
            break;
        case TypeMenu::BLIND_BAG:
            Run(HooksOf(TypeMenu::BLIND_BAG).open);
            Show(blindBagTutHand, false);
            break;
    }
}

void NavigationBar::OnExitButton(TypeMenu typeMenu) {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::BGM);
    switch (typeMenu) {
        case TypeMenu::LIST_LEVEL:
            if (UiController* ui = Ui()) ui->OpenChooseLevel(false);
            ToggleTutHand(false);
            break;
        case TypeMenu::HOME_DECOR:
        case TypeMenu::BLIND_BAG:
            Run(HooksOf(typeMenu).close);
            break;
    }
}

// A decoration mode that registered after the bar was set up gets its tab back at the next lobby
// opening; one that is missing keeps it disabled.
void NavigationBar::CheckDecorTab() {
    NavBarButton* tab = Tab(TypeMenu::HOME_DECOR);
    if (!tab || tab == currentButton.get()) return;
    if (!LobbyModes::IsAvailable(TypeMenu::HOME_DECOR)) {
        tab->ShowUnavailable();
    } else if (tab->isUnavailable) {
        // MakeNormal clears isUnavailable and makes the button tappable; BackNormal is still
        // needed for the tint, which MakeNormal leaves grey.
        MakeNormal(TypeMenu::HOME_DECOR);
        tab->BackNormal();
    }
}

void NavigationBar::CheckBtnBlindBag() {
    NavBarButton* tab = Tab(TypeMenu::BLIND_BAG);
    if (!tab) return;
    if (!LobbyModes::IsAvailable(TypeMenu::BLIND_BAG)) {
        tab->ShowUnavailable();
        if (tab->button) tab->button->onClick.RemoveAllListeners();
        return;
    }
    // Neither look below touches the interactable flag, so a tab coming back from unavailable
    // needs it restored first, even when it is locked: its tap opens the card.
    if (tab->isUnavailable) MakeNormal(TypeMenu::BLIND_BAG);
    engine::Ref<NavigationBar> self(this);
    if (DisplayLevel() > 3) {
        tab->BackNormal();
        ReplaceTap(TypeMenu::BLIND_BAG, [self] {
            PlayButtonSound();
            if (self) self->OnClickBtnNavBar(TypeMenu::BLIND_BAG);
        });
    } else {
        tab->ChangeLockStage();
        ReplaceTap(TypeMenu::BLIND_BAG, [self] {
            PlayButtonSound();
            if (!self || !self->cardNotiLockBlindBag) return;
            self->cardNotiLockBlindBag->SetActive(true);
            engine::ui::GetRectTransform(self->cardNotiLockBlindBag.get())
                ->SetAnchoredPosition(kLockCardPosition);
        });
    }
}

void NavigationBar::CheckNotiBlindBag() {
    if (!LobbyModes::IsAvailable(TypeMenu::BLIND_BAG)) {
        Show(notiBlindBag, false);
        Show(blindBagTutHand, false);
        return;
    }
    const LobbyModeHooks& hooks = HooksOf(TypeMenu::BLIND_BAG);
    const int price = BlindBagPrice();
    const int stars = Stars();
    const bool canPay = stars >= price;
    // Zero or unset counts as a free video left, so the badge shows even at 0 stars; after one
    // click only the price can raise it.
    const bool freeVideoLeft = engine::Prefs::GetInt(kKeyClicksTodayVideoBag, 0) <= 0;
    Show(notiBlindBag, freeVideoLeft || canPay);

    const bool screenOpen = hooks.isOpen && hooks.isOpen();
    // Read from the object itself, so the decoration hand must be set before this runs for the two
    // hands not to show together.
    const bool decorHandShown = decorTutHand && decorTutHand->activeSelf();
    const bool handDue = !screenOpen && !decorHandShown &&
                         engine::Prefs::GetInt(kKeyFirstTutBlindBox, 0) == 0 && canPay &&
                         DisplayLevel() >= kBlindBagDisplayLevel;
    // With a price of 5, 5 stars and display level 4, the hand is due if its key is still 0 and
    // nothing else is in the way; 4 stars or level 3 hides it.
    Show(blindBagTutHand, handDue);
}

bool NavigationBar::IsStoryBadgeDue() const {
    if (!LobbyModes::IsAvailable(TypeMenu::HOME_DECOR)) return false;
    const LobbyModeHooks& hooks = HooksOf(TypeMenu::HOME_DECOR);
    if (!hooks.chapters) return false;
    const std::vector<StoryChapter> chapters = hooks.chapters();
    // True for no chapters as well, which the choice below turns into the end iterator and so no
    // badge. With chapters open, open, closed it searches backwards and takes the second; with
    // none open it also ends at rend.
    const bool allUnlocked = std::all_of(chapters.begin(), chapters.end(),
                                         [](const StoryChapter& chapter) { return chapter.isUnlocked; });
    // Every chapter open: only the last one can still have something to buy. Otherwise the newest open
    // chapter is the one being decorated.
    auto chapter = allUnlocked ? (chapters.empty() ? chapters.rend() : chapters.rbegin())
                               : std::find_if(chapters.rbegin(), chapters.rend(),
                                              [](const StoryChapter& c) { return c.isUnlocked; });
    return chapter != chapters.rend() && CanBuyAny(*chapter, Stars());
}

void NavigationBar::CheckNotiStory() {
    Show(notiStory, IsStoryBadgeDue());
}

void NavigationBar::ToggleNavBar(bool isOn) {
    engine::GameObject* bar = objectNavBar ? objectNavBar.get() : gameObject();
    bar->SetActive(isOn);
    // Active first, then the slide, which starts again from pendingAnchorY at each showing.
    if (isOn) RefreshAnchor();
}

void NavigationBar::ToggleTutHand(bool isOn) {
    Show(decorTutHand, isOn && LobbyModes::IsAvailable(TypeMenu::HOME_DECOR));
}

void NavigationBar::SetupBar(bool isHaveAds) {
    haveAds_ = isHaveAds;
    // The order matters: the lift feeds the holder's position, and the slide takes that position
    // as its target.
    extraLift_ = ExtraLift(isHaveAds);
    PlaceForBanner();
    RefreshAnchor();
}

// Only what the strip needs beyond the place already given: with a banner, a strip of 200 lifts
// 200 - 162 = 38 and one of 150 lifts 0; without one, the whole strip height is lift.
float NavigationBar::ExtraLift(bool isHaveAds) {
    return std::max(0.f, BannerRoom::StripHeight() - (isHaveAds ? kBannerBarY : 0.f));
}

void NavigationBar::PlaceForBanner() {
    const float y = (haveAds_ ? kBannerBarY : 0.f) + extraLift_;
    if (rectTransformBar) {
        engine::Vector2 at = rectTransformBar->anchoredPosition();
        rectTransformBar->SetAnchoredPosition({at.x, y});
    }
    Show(objBg, haveAds_ || extraLift_ > 0);
    // The backing is made as tall as the bar stands above the bottom, so it fills that gap; its
    // width is kept.
    if (objBg)
        if (engine::RectTransform* strip = engine::ui::GetRectTransform(objBg.get()))
            strip->SetSizeDelta({strip->sizeDelta().x, y});
    if (UiController* ui = Ui(); ui && ui->UIChooseLevel) {
        ui->UIChooseLevel->SetSizeParentListGame(haveAds_);
        ui->UIChooseLevel->RaiseListBottom(extraLift_);
    }
}

void NavigationBar::RefreshAnchor() {
    if (!rectTransformBar || !rectTransformRealBar) return;
    // A slide still running would go on writing the position, so it ends before the bar jumps back
    // to its start.
    slide_.Kill();
    engine::RectTransform* bar = rectTransformRealBar.get();
    bar->SetAnchoredPosition({0, pendingAnchorY});
    slide_ = engine::DOAnchorPos(bar, rectTransformBar->anchoredPosition(), kSlideSeconds)
                 .SetEase(engine::Ease::OutQuad);
}
