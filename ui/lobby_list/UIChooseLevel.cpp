/*
 * Shows the lobby's game list, orders it and hands control to a game. Show is the hub: it updates
 * the canvas state, tells the UI root whether to hold a running game beneath, and then sets up the
 * back button, banner, bars and icon ad. IsOverGame combines the visible state with the root's
 * hold and gates both the back key and the back button. The bottom of the list area is derived
 * from a banner flag and an extra lift, which are set separately.
 */
#include "ui/lobby_list/UIChooseLevel.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "services/ads/ReruAdsController.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/lobby_list/LobbyBars.h"

namespace {
// Bottom offsets of the list area and of the scroll view, with a banner under them and without.
constexpr float kListBottomWithAds = 336, kScrollBottomWithAds = 340;
constexpr float kListBottomNoAds = 170, kScrollBottomNoAds = 186;

void SetBottom(engine::RectTransform* rect, float bottom) {
    if (!rect) return;
    // Just the lower edge moves; the left offset is read back and kept.
    rect->SetOffsetMin({rect->offsetMin().x, bottom});
}
}  // namespace

void UIChooseLevel::Awake() {
    // Once tapped, the dot never comes back: a dot authored as visible is hidden as the screen is made.
    if (engine::Prefs::GetInt(kKeyTouchChallenge, 0) == 1 && objNotiChallenge)
        objNotiChallenge->SetActive(false);
}

void UIChooseLevel::Start() {
    if (btnBackToGame) btnBackToGame->onClick.AddListener(this, [this] { OnClickBackToGame(); });
    if (!btnPlayChallenge) return;
    btnPlayChallenge->onClick.AddListener(this, [this] { OnClickChallenge(); });
}

void UIChooseLevel::Update() {
    if (IsOverGame() && engine::Input::GetKeyDown("Escape")) OnBackPressed();
}

UiController* UIChooseLevel::Root() const {
    GameManager* controller = GameManager::Instance.get();
    return controller ? controller->uiController.get() : nullptr;
}

bool UIChooseLevel::IsOverGame() const {
    UiController* root = Root();
    return IsShow() && root && root->IsGameHeldUnderList();
}

void UIChooseLevel::OnBackPressed() {
    if (IsOverGame()) OnClickBackToGame();
}

void UIChooseLevel::OnClickBackToGame() {
    if (!IsOverGame()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (UiController* root = Root()) root->OpenChooseLevel(false);
    LobbyBars::ToggleTop(false);  // the game's own HUD takes the top again
}

void UIChooseLevel::Show(bool isShown, bool isShowAni) {
    // The base call comes first because IsShow, read below, has to reflect the new state. The hold
    // follows before the back button is set, since IsOverGame asks the root for it.
    UICanvas::Show(isShown, isShowAni);
    UiController* root = Root();
    if (root) root->HoldGameUnderList(IsShow());
    if (btnBackToGame) btnBackToGame->gameObject()->SetActive(IsOverGame());
    // Hiding ends here: the hold is released and the back button hidden, while banner, mode and
    // bars are left to whoever closed the list.
    if (!IsShow()) return;
    TalmorAdManager::LoadBannerCollab(true);
    if (GameManager* controller = GameManager::Instance.get())
        controller->MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::NONE;
    LobbyBars::ToggleTop(true);
    if (ReruAdsController* audioAds = ReruAdsController::Instance.get()) audioAds->PlayIconAd();
}

void UIChooseLevel::ResetListLevelChoose() {
    ++resetCount;
    ListLevelChoose.clear();
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (data && data->DataLevel) {
        // With the base order A, B, C, D and hearts on B and D, the first pass adds B and D, the
        // second A and C. The two tests are opposites, so a base entry lands in one group and not
        // in both.
        const auto& base = data->DataLevel->ListLevelChoose;
        // Favourites first, each group in the base order.
        for (LEVEL_NAME level : base)
            if (data->GetIsHeartLevel(ToInt(level))) ListLevelChoose.push_back(level);
        for (LEVEL_NAME level : base)
            if (!data->GetIsHeartLevel(ToInt(level))) ListLevelChoose.push_back(level);
    }
    // Without player data the order stays empty, and this object is shown as well.
    if (objEmptyList) objEmptyList->SetActive(ListLevelChoose.empty());
    // Reloaded last, so the rows are filled from the finished order.
    if (scroller) scroller->ReloadData();
}

void UIChooseLevel::SetSizeParentListGame(bool isHaveAds) {
    haveAds_ = isHaveAds;
    ApplyListBottoms();
}

void UIChooseLevel::RaiseListBottom(float extra) {
    extraBottom_ = extra;
    ApplyListBottoms();
}

void UIChooseLevel::ApplyListBottoms() {
    // Both bottoms are computed from the constants each time, so repeated calls don't add up. With
    // a banner and an extra of 20, the area sits at 356 and the scroll view at 360; without a
    // banner the same extra gives 190 and 206.
    SetBottom(rectParentListGames.get(), (haveAds_ ? kListBottomWithAds : kListBottomNoAds) + extraBottom_);
    SetBottom(rectScroll.get(), (haveAds_ ? kScrollBottomWithAds : kScrollBottomNoAds) + extraBottom_);
}

void UIChooseLevel::OnClickChallenge() {
    // Closing the list first lifts the hold on a game beneath before the challenge is loaded.
    Show(false, false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    OnClickBtnPlay();
    LobbyBars::HideForPlay();
}

void UIChooseLevel::OnClickBtnPlay() {
    if (engine::Prefs::GetInt(kKeyTouchChallenge, 0) == 0) {
        engine::Prefs::SetInt(kKeyTouchChallenge, 1);
        if (objNotiChallenge) objNotiChallenge->SetActive(false);
    }
    if (GameManager* controller = GameManager::Instance.get()) {
        // Set before the load, so the loading code finds the challenge type in place.
        controller->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        controller->LoadLevelBeginChallenge();
    }
    Analytics::LogEventByName("play_mode_challenge");
}
