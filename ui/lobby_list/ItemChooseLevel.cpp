/*
 * Fills a lobby tile from its place in the displayed order and turns a tap into a game start. Init
 * settles numBtn and numChoose first, and the hand, lock and badge steps then read them. A tap on
 * an open tile goes straight to CallBackChooseLvl; a locked one goes to the popup, which is handed
 * a callback into it, or to the game controller for LVL_BRAINROT_MERGE. The first-run flags live
 * on the GameManager and are shared by the tiles, so a tile that uses one up changes what the
 * others do.
 */
#include "ui/lobby_list/ItemChooseLevel.h"

#include <algorithm>
#include <utility>

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "services/notifications/NotificationHelper.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "ui/UiController.h"
#include "ui/lobby_list/GameIcon.h"
#include "ui/lobby_list/LobbyBars.h"
#include "ui/lobby_list/PopUpUnlockLevel.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {

// The come-back reminders a start from the list schedules, seconds from now.
constexpr std::pair<Message, int> kReminders[] = {
    {Message::CAMPAIGN_15_MIN, 2400},  // 40 minutes, whatever the name says
    {Message::DAILY_CHALLENGE, 259200},
    {Message::CAMPAIGN_1_DAY, 86400},
    {Message::CAMPAIGN_7_DAY, 604800},
};

GameManager* Controller() {
    return GameManager::Instance.get();
}

PlayerDataManager* Data() {
    return PlayerDataManager::Instance.get();
}

// Null when the player data or its catalogue is missing: tiles then show no lock or badge, and a
// start finds no base place.
const DataLevel* Catalogue() {
    PlayerDataManager* data = Data();
    return data && data->DataLevel ? data->DataLevel.get() : nullptr;
}

bool Contains(const std::vector<LEVEL_NAME>& list, LEVEL_NAME level) {
    return std::find(list.begin(), list.end(), level) != list.end();
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

bool IsMergeBrainrotFree() {
    GameManager* controller = Controller();
    return controller ? controller->isConfigFreeMergeBrainrot()
                      : BrisvelRemoteConfig::GetBoolConfig("config_is_free_merge_brainrot", true);
}

// The first-return hand on the third tile. The game controller owns the wait so that it outlives the
// list; the list reuses tiles as it scrolls and reloads, so after the wait the hand shows only on a tile
// that still lives, still shows the game it was meant for and still waits for it.
engine::Routine DelayTutHand(engine::Ref<ItemChooseLevel> tile, int game) {
    if (tile) tile->isDelayTutHand = true;
    auto wait = engine::WaitForSeconds(ItemChooseLevel::kDelayTutHand);
    co_await wait;
    ItemChooseLevel* item = tile.get();
    if (!item || item->numChoose != game || !item->isDelayTutHand) co_return;
    if (!item->gameObject()->activeInHierarchy()) co_return;
    GameManager* controller = Controller();
    if (controller && controller->isFirstOpenGame) co_return;
    if (item->objTutHand) item->objTutHand->SetActive(true);
}

}  // namespace

void ItemChooseLevel::Awake() {
    // A second Awake would add the listeners again, and one tap would then run OnClickChangeLevel
    // twice.
    if (wired_) return;
    wired_ = true;
    if (btnChoose) btnChoose->onClick.AddListener(this, [this] { OnClickChangeLevel(); });
    if (btnHeart) btnHeart->onClick.AddListener(this, [this] { OnClickBtnHeart(); });
}

void ItemChooseLevel::Init(int place) {
    numBtn = place;
    // Stays -1 when there is no list or the place lies outside it; CallBackChooseLvl refuses to
    // start such a tile.
    numChoose = -1;
    if (uiChooseLevel && place >= 0 && place < static_cast<int>(uiChooseLevel->ListLevelChoose.size()))
        numChoose = ToInt(uiChooseLevel->ListLevelChoose[place]);
    const LEVEL_NAME level = static_cast<LEVEL_NAME>(numChoose);
    gameObject()->name = ToString(level);
    if (txtNameGame) txtNameGame->text = GameIcon::NameOf(numChoose);
    PlayerDataManager* data = Data();
    if (btnHeart) btnHeart->gameObject()->SetActive(data && data->GetIsHeartLevel(numChoose));
    InitTutHand();
    InitLock();
    InitBadges();
}

void ItemChooseLevel::InitTutHand() {
    GameManager* controller = Controller();
    if (numBtn == 0 && controller && controller->isFirstOpenGame) {
        if (objTutHand) objTutHand->SetActive(true);
        return;
    }
    // A reused tile may still show the hand from its last filling, so it is hidden before the
    // delayed one is considered.
    if (objTutHand) objTutHand->SetActive(false);
    if (numBtn != 2 || !controller || !controller->isFirstBack) return;
    // Used up before the wait starts, so that a refill of the third tile within those seconds
    // doesn't start a second wait.
    controller->isFirstBack = false;
    if (PlayerDataManager* data = Data()) data->SetIsFirstBack();
    controller->StartRoutine(DelayTutHand(engine::Ref<ItemChooseLevel>(this), numChoose));
}

void ItemChooseLevel::InitLock() {
    // Both are reset on each filling, or a tile going from a locked game to an open one would keep
    // the old lock.
    isVideo = false;
    numListLock = 0;
    const LEVEL_NAME level = static_cast<LEVEL_NAME>(numChoose);
    PlayerDataManager* data = Data();
    const DataLevel* catalogue = Catalogue();
    const int lock = catalogue && data ? catalogue->IndexOfLock(level) : -1;
    // GetUnlockLvl returning true is the locked case here. A game absent from the lock list (-1)
    // counts as open whatever it would return.
    if (lock >= 0 && data->GetUnlockLvl(level)) {
        isVideo = true;
        numListLock = lock;
    }
    // Has to come before the badge and the tint, which both follow isVideo; later, a free game
    // would still look locked.
    if (level == LEVEL_NAME::LVL_BRAINROT_MERGE && IsMergeBrainrotFree()) isVideo = false;
    if (objVideo) objVideo->SetActive(isVideo);
    colorIcon = isVideo ? kTintLocked : kTintOpen;
    if (iconBtn) GameIcon::Show(*iconBtn, txtIconInitials.get(), numChoose, colorIcon, true);
}

void ItemChooseLevel::InitBadges() {
    const DataLevel* catalogue = Catalogue();
    PlayerDataManager* data = Data();
    const LEVEL_NAME level = static_cast<LEVEL_NAME>(numChoose);
    const bool hot = catalogue && Contains(catalogue->ListLevelHot, level);
    const bool fresh = catalogue && data && Contains(catalogue->ListLevelNew, level) &&
                       !data->IsFireEventPlayedMinigames(level);
    if (objHot) objHot->SetActive(hot);
    // A game in both lists shows HOT alone, since the two badges sit at the same corner of the
    // tile.
    if (objNew) objNew->SetActive(!hot && fresh);
}

void ItemChooseLevel::OnClickChangeLevel() {
    PlayClick();
    if (!isVideo) {
        CallBackChooseLvl(true);
        return;
    }
    GameManager* controller = Controller();
    if (numChoose == ToInt(LEVEL_NAME::LVL_BRAINROT_MERGE)) {
        if (controller) controller->OpenTryModeUnlock();
    } else if (uiChooseLevel && uiChooseLevel->popUpUnlockLevel) {
        PopUpUnlockLevel* popup = uiChooseLevel->popUpUnlockLevel.get();
        popup->Show(true, true);
        engine::Ref<ItemChooseLevel> self(this);
        const int game = numChoose;
        // The tile must still show this game when the player opens it (tiles are reused).
        popup->Init(numChoose, numListLock, [self, game](bool isShowAds) {
            if (self && self->numChoose == game) self->CallBackChooseLvl(isShowAds);
        });
    }
    // Set on a locked tap too, before any game starts; CallBackChooseLvl sets it again when one
    // does.
    if (controller) controller->CurrentMinigamePlaying = static_cast<LEVEL_NAME>(numChoose);
}

void ItemChooseLevel::CallBackChooseLvl(bool isShowAds) {
    GameManager* controller = Controller();
    PlayerDataManager* data = Data();
    if (!controller || !data || numChoose < 0) return;
    const LEVEL_NAME level = static_cast<LEVEL_NAME>(numChoose);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::BGM);
    if (controller->isFirstOpenGame) {
        if (numBtn == 0) controller->IsFirstOpenChickenScream = true;
        controller->isFirstOpenGame = false;
        data->SetIsFirstUnlockLevel();
    } else if (controller->isFirstBack) {
        isDelayTutHand = false;
    }
    data->SetChooseLevel(numChoose);
    controller->numChooseVertical = 0;
    controller->numChooseHorizontal = 0;
    controller->typeLevelPlay = TypeLevelPlay::NORMAL;
    // The normal HUD's next button walks on from the game's place in the base order.
    const DataLevel* catalogue = Catalogue();
    // -1 stands when the game isn't in the base order. The index is taken from there and not from
    // numBtn, as the displayed order can differ: a game third in the base order gives 2 even when
    // its tile is at place 0.
    controller->levelEnterChoose = -1;
    if (catalogue) {
        const auto& base = catalogue->ListLevelChoose;
        auto it = std::find(base.begin(), base.end(), level);
        if (it != base.end()) controller->levelEnterChoose = static_cast<int>(it - base.begin());
    }
    controller->LoadAddressbleLevel(numChoose);
    if (controller->uiController) controller->uiController->OpenChooseLevel(false);
    // Must run before IsFirstOpenNormalGame is cleared below: the check reads that flag to spare
    // the first start, and would otherwise go on to the interstitial.
    if (isShowAds) CheckShowAdsUiChooseLevel();
    controller->IsFirstOpenNormalGame = false;
    Analytics::LogEventByName(ToString(level));
    controller->CurrentMinigamePlaying = level;
    LobbyBars::HideForPlay();
    SendNoti();
}

void ItemChooseLevel::CheckShowAdsUiChooseLevel() {
    GameManager* controller = Controller();
    if (!controller) return;
    // The first start from the list in a run shows no interstitial; it starts the capping clocks.
    if (controller->IsFirstOpenNormalGame) {
        TalmorAdManager::InitCappingTime();
        return;
    }
    if (BrisvelRemoteConfig::GetBoolConfig("config_on_show_ads_choose_minigames", true))
        TalmorAdManager::ShowInterstitial("inter_level_normal", true);
}

void ItemChooseLevel::SendNoti() {
    if (PlayerDataManager* data = Data()) data->SetPlayTimes(2);
    // One reading of the clock serves all the reminders, so their spacing is exact: with now at
    // 1000000, the 86400 entry falls at 1086400, one day on.
    const int64_t now = engine::Clock::NowUnix();
    for (const auto& [message, seconds] : kReminders)
        NotificationHelper::SendNotificationMessage(message, engine::DateTime::FromUnixLocal(now + seconds));
}

void ItemChooseLevel::OnClickBtnHeart() {
    const int game = numChoose;
    Analytics::LogTouchBtnHeart(game, false);
    // The favourite is cleared before the rebuild, because Init reads GetIsHeartLevel again to
    // decide whether the heart shows.
    if (PlayerDataManager* data = Data()) data->SetHeartLevel(game, false);
    // The rebuild refills the tiles, this one included: the game drops back to its base place.
    if (uiChooseLevel) uiChooseLevel->ResetListLevelChoose();
    PlayClick();
}
