/*
 * Decides whether an ad request may go on to AdManager. A capping check compares the time since a
 * stamp with a remote interval; the interstitial methods combine such a check with the no-ads
 * grace and, on the general path, a level gate. A request that passes goes straight to AdManager
 * or to the tea-break overlay. The show methods do not restart the stamps: ResetCappingTimeAds has
 * to be called for that. Requests are noted in recordedCalls before the gates are tried, so
 * refused ones are recorded too.
 */
#include "services/ads/TalmorAdManager.h"

#include <optional>

#include "core/helpers/DebugCustom.h"
#include "core/helpers/Helper.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdmobMediationController.h"
#include "services/ads/GameFlowLink.h"
#include "services/ads/UiTeaBreak.h"
#include "services/analytics/Analytics.h"
#include "services/remote_config/BrisvelRemoteConfig.h"

using ShowType = AdEnums::ShowType;

namespace {

void Note(std::string operation, std::string argument = {}) {
    AdCallJournal::Note(TalmorAdManager::recordedCalls, std::move(operation), std::move(argument));
}

std::string Forced(const std::string& placement, bool isForceShow) {
    return isForceShow ? placement + ",force" : placement;
}

// With an interval of 30 s, a stamp 29.9 s old is still capped and one 30 s old is not. A remote
// value of 0 switches the interval off.
bool Capped(double stamp, const char* key, int defaultSeconds) {
    return TalmorAdManager::SecondsSince(stamp) < BrisvelRemoteConfig::GetIntConfig(key, defaultSeconds);
}

// Without the player data store the grace and the level gate have nothing to read: they let ads by.
PlayerDataManager* Store() {
    return PlayerDataManager::Instance.get();
}

// The grace is tested before the capped flag, so even a capped call can end the grace in the
// store. There is no level gate and no analytics event here, unlike in ShowGeneralInterstitial.
void ShowDirect(const std::string& placement, bool capped) {
    if (TalmorAdManager::IsNoShowAdsFirst() || capped) return;
    DebugCustom::Log("show inter ads -- ", placement);
    AdManager::Instance().ShowAd(placement, ShowType::INTERSTITIAL);
}

void ShowThroughTeaBreak(const std::string& placement, bool capped) {
    if (TalmorAdManager::IsNoShowAdsFirst() || capped) return;
    UiTeaBreak* teaBreak = UiTeaBreak::Instance.get();
    // Without the overlay the request is dropped; it does not fall back to a direct show.
    if (!teaBreak) {
        DebugCustom::LogError("no tea-break overlay in the scene; ", placement, " not shown");
        return;
    }
    teaBreak->ShowTeaBreak(placement);
}

}  // namespace

// ---------------- stamps ----------------

double TalmorAdManager::SecondsSince(double stamp) {
    // Monotonic time, so a change of the device's date neither shortens nor lengthens an interval.
    return engine::Clock::Monotonic() - stamp;
}

void TalmorAdManager::Init() {
    Note("Init");
    AdManager::Instance().Init();
}

void TalmorAdManager::InitCappingTime() {
    Note("InitCappingTime");
    // Started here but left alone by ResetCappingTimeAds, so restarting the interstitial stamps
    // does not postpone the collab banner.
    cappedTimeCollab = engine::Clock::Monotonic();
    RestartInterstitialStamps();
}

void TalmorAdManager::ResetCappingTimeAds() {
    Note("ResetCappingTimeAds");
    RestartInterstitialStamps();
}

// The twelve stamps take the same time, so a restart holds back all the modes at once. After one
// at 100 s the defaults free the normal mode at 130 s and solitaire at 175 s. A new interstitial
// stamp belongs in this list and in ResetLaunchState's.
void TalmorAdManager::RestartInterstitialStamps() {
    const double now = engine::Clock::Monotonic();
    for (double* stamp : {&cappedTime, &cappedTimeNormalMode, &cappedTimeFruit, &cappedTimeSolitaire,
                          &cappedTimeVerozaRuvuvovNewUser, &cappedTimeVerozaRuvuvovOldUser,
                          &cappedTimeBrainrotMergeNewUser, &cappedTimeBrainrotMergeOldUser,
                          &cappedTimeBrainrotChallengeNewUser, &cappedTimeBrainrotChallengeOldUser,
                          &cappedTimeBrainrotSoundNewUser, &cappedTimeBrainrotSoundOldUser})
        *stamp = now;
}

void TalmorAdManager::ResetCappingMinigameMerge() {
    Note("ResetCappingMinigameMerge");
    const double now = engine::Clock::Monotonic();
    cappedTimeBrainrotMergeNewUser = now;
    cappedTimeBrainrotMergeOldUser = now;
    cappedTimeFruit = now;
}

// Covers the twelve interstitial stamps and the collab one. A stamp left out would carry its time
// over from one test to the next.
void TalmorAdManager::ResetLaunchState() {
    for (double* stamp :
         {&cappedTime, &cappedTimeNormalMode, &cappedTimeFruit, &cappedTimeSolitaire,
          &cappedTimeVerozaRuvuvovNewUser, &cappedTimeVerozaRuvuvovOldUser, &cappedTimeBrainrotMergeNewUser,
          &cappedTimeBrainrotMergeOldUser, &cappedTimeBrainrotChallengeNewUser,
          &cappedTimeBrainrotChallengeOldUser, &cappedTimeBrainrotSoundNewUser,
          &cappedTimeBrainrotSoundOldUser, &cappedTimeCollab})
        *stamp = kNever;
}

// ---------------- gates ----------------

int TalmorAdManager::DayPlayingOldUser() {
    return BrisvelRemoteConfig::GetIntConfig("config_day_playing_old_user", 4);
}

// Length of the grace in seconds. With the default 0, IsNoShowAdsFirst ends the grace at its first
// check once cappedTime has been stamped.
int TalmorAdManager::TimeNoSHowAdsFirst() {
    return BrisvelRemoteConfig::GetIntConfig("config_time_no_show_ads_first", 0);
}

// More than a query: once the grace is over it calls SetCheckNoShowAds60sFirst on the store. The
// time counts from cappedTime, so a restart moves the end: with 60 s, stamps set at 0 and again at
// 40 end the grace at 100.
bool TalmorAdManager::IsNoShowAdsFirst() {
    PlayerDataManager* store = Store();
    if (!store || !store->CheckNoShowAds60sFirst()) return false;
    if (SecondsSince(cappedTime) < TimeNoSHowAdsFirst()) return true;
    store->SetCheckNoShowAds60sFirst();
    return false;
}

// The checks from here on differ in stamp, remote key and default. The key is the exact text
// looked up remotely, so it has to stay as it is even where it does not match the method's name.
bool TalmorAdManager::IsCapping() {
    return Capped(cappedTime, "config_capping_time_inter_ads", 30);
}
bool TalmorAdManager::IsCappingNormal() {
    return Capped(cappedTimeNormalMode, "config_capping_time_inter_ads_normal", 30);
}
bool TalmorAdManager::IsCappingFruit() {
    return Capped(cappedTimeFruit, "config_capping_time_inter_ads_fruit", 45);
}
bool TalmorAdManager::IsCappingSolitaire() {
    return Capped(cappedTimeSolitaire, "config_capping_time_inter_ads_solitaire", 75);
}
bool TalmorAdManager::IsCappingVerozaRuvuvovNewUser() {
    return Capped(cappedTimeVerozaRuvuvovNewUser, "config_capping_time_inter_ads_ridodi_divizez_new_user",
                  25);
}
bool TalmorAdManager::IsCappingVerozaRuvuvovOldUser() {
    return Capped(cappedTimeVerozaRuvuvovOldUser, "config_capping_time_inter_ads_ridodi_divizez_old_user",
                  25);
}
bool TalmorAdManager::IsCappingBrainrotMergeNewUser() {
    return Capped(cappedTimeBrainrotMergeNewUser, "config_capping_time_inter_ads_merge_brainrot", 75);
}
bool TalmorAdManager::IsCappingBrainrotMergeOldUser() {
    return Capped(cappedTimeBrainrotMergeOldUser, "config_capping_time_inter_ads_merge_brainrot_old_user",
                  75);
}
bool TalmorAdManager::IsCappingBrainrotChallengeNewUser() {
    return Capped(cappedTimeBrainrotChallengeNewUser, "config_capping_time_inter_ads_brainrot_challenge_new",
                  30);
}
bool TalmorAdManager::IsCappingBrainrotChallengeOldUser() {
    return Capped(cappedTimeBrainrotChallengeOldUser, "config_capping_time_inter_ads_brainrot_challenge_old",
                  30);
}
bool TalmorAdManager::IsCappingBrainrotSoundNewUser() {
    return Capped(cappedTimeBrainrotSoundNewUser, "config_capping_time_inter_ads_brainrot_sound_new", 25);
}
bool TalmorAdManager::IsCappingBrainrotSoundOldUser() {
    return Capped(cappedTimeBrainrotSoundOldUser, "config_capping_time_inter_ads_brainrot_sound_old", 25);
}
bool TalmorAdManager::IsCappingCollab() {
    return Capped(cappedTimeCollab, "config_capping_time_collab_ads", 15);
}

// ---------------- interstitials ----------------

void TalmorAdManager::ShowInterstitial(const std::string& placement, bool isForceShow) {
    Note("ShowInterstitial", Forced(placement, isForceShow));
    ShowGeneralInterstitial(placement, isForceShow);
}

// isForceShow lifts the level gate and nothing else: the grace and the interval still refuse a
// forced call. With the default lowest level of 4, level 3 needs force and level 4 does not.
void TalmorAdManager::ShowGeneralInterstitial(const std::string& placement, bool isForceShow) {
    DebugCustom::Log("call show inter ads forceShow ", isForceShow, "-- ", placement);
    if (IsNoShowAdsFirst()) return;
    const int lowestLevel = BrisvelRemoteConfig::GetIntConfig("config_level_show_inter_ad", 4);
    PlayerDataManager* store = Store();
    const int displayLevel = store ? store->GetDisplayLevel() : lowestLevel;
    if (displayLevel < lowestLevel && !isForceShow) return;
    if (IsCapping()) return;
    AdManager::Instance().ShowAd(placement, ShowType::INTERSTITIAL);
    // Logged once the request has been handed over; whether an ad really came up is not looked at.
    Analytics::LogEventByName(placement);
}

// Outside challenge mode, three minigames use an interval of their own, picked by new or old user;
// everything else takes the general path. isForceShow has an effect on that path alone.
void TalmorAdManager::ShowInterAdsEndGame(const std::string& placement, bool isForceShow) {
    Note("ShowInterAdsEndGame", Forced(placement, isForceShow));
    if (IsNoShowAdsFirst()) return;
    if (!GameFlowLink::IsChallengeMode()) {
        const bool oldUser = Helper::IsOldUser();
        // Empty means the minigame has no interval of its own; true and false are answers from one
        // that has.
        std::optional<bool> capped;
        switch (GameFlowLink::CurrentMinigamePlaying()) {
            case LEVEL_NAME::LVL_BRAINROT_MINIGAMES:
                capped = oldUser ? IsCappingBrainrotChallengeOldUser() : IsCappingBrainrotChallengeNewUser();
                break;
            case LEVEL_NAME::LVL_BRAINROT:
                capped = oldUser ? IsCappingBrainrotSoundOldUser() : IsCappingBrainrotSoundNewUser();
                break;
            case LEVEL_NAME::LVL_VEROZARUVUVOV:
                capped = oldUser ? IsCappingVerozaRuvuvovOldUser() : IsCappingVerozaRuvuvovNewUser();
                break;
            default:
                break;
        }
        // Tests that there is an answer, not that it is true. For an old user in LVL_BRAINROT 20 s
        // after the stamp, the default 25 gives true: ShowDirect refuses, and the general path is
        // not tried.
        if (capped) {
            ShowDirect(placement, *capped);
            return;
        }
    }
    ShowGeneralInterstitial(placement, isForceShow);
}

// For this and the next five methods the caller picks the user group; Helper::IsOldUser is not
// asked here.
void TalmorAdManager::ShowInterstitialVerozaRuvuvovNewUser(const std::string& placement) {
    Note("ShowInterstitialVerozaRuvuvovNewUser", placement);
    ShowDirect(placement, IsCappingVerozaRuvuvovNewUser());
}
void TalmorAdManager::ShowInterstitialVerozaRuvuvovOldUser(const std::string& placement) {
    Note("ShowInterstitialVerozaRuvuvovOldUser", placement);
    ShowDirect(placement, IsCappingVerozaRuvuvovOldUser());
}
void TalmorAdManager::ShowInterstitialGameBrainrotChallengeNewUser(const std::string& placement) {
    Note("ShowInterstitialGameBrainrotChallengeNewUser", placement);
    ShowDirect(placement, IsCappingBrainrotChallengeNewUser());
}
void TalmorAdManager::ShowInterstitialGameBrainrotChallengeOldUser(const std::string& placement) {
    Note("ShowInterstitialGameBrainrotChallengeOldUser", placement);
    ShowDirect(placement, IsCappingBrainrotChallengeOldUser());
}
void TalmorAdManager::ShowInterstitialGameBrainrotSoundNewUser(const std::string& placement) {
    Note("ShowInterstitialGameBrainrotSoundNewUser", placement);
    ShowDirect(placement, IsCappingBrainrotSoundNewUser());
}
void TalmorAdManager::ShowInterstitialGameBrainrotSoundOldUser(const std::string& placement) {
    Note("ShowInterstitialGameBrainrotSoundOldUser", placement);
    ShowDirect(placement, IsCappingBrainrotSoundOldUser());
}

// This and the next four methods end in ShowTeaBreak instead of calling AdManager themselves.
void TalmorAdManager::ShowInterstitialInGame(const std::string& placement) {
    Note("ShowInterstitialInGame", placement);
    ShowThroughTeaBreak(placement, IsCappingNormal());
}
void TalmorAdManager::ShowInterstitialInGameFruit(const std::string& placement) {
    Note("ShowInterstitialInGameFruit", placement);
    ShowThroughTeaBreak(placement, IsCappingFruit());
}
void TalmorAdManager::ShowInterstitialInGameSolitaire(const std::string& placement) {
    Note("ShowInterstitialInGameSolitaire", placement);
    ShowThroughTeaBreak(placement, IsCappingSolitaire());
}
void TalmorAdManager::ShowInterstitialInGameBrainrotMergeNewUser(const std::string& placement) {
    Note("ShowInterstitialInGameBrainrotMergeNewUser", placement);
    ShowThroughTeaBreak(placement, IsCappingBrainrotMergeNewUser());
}
// Goes through the overlay too, although its name follows the pattern of the direct methods.
void TalmorAdManager::ShowInterstitialGameBrainrotMergeOldUser(const std::string& placement) {
    Note("ShowInterstitialGameBrainrotMergeOldUser", placement);
    ShowThroughTeaBreak(placement, IsCappingBrainrotMergeOldUser());
}

// ---------------- rewarded video, banners ----------------

RewardAdStatus TalmorAdManager::ShowAdsReward(std::function<void()> onRewarded, const std::string& placement,
                                              bool isAutoLog) {
    Note("ShowAdsReward", placement);
    // No grace, level gate or interval applies to rewarded video. onRewarded is moved into the
    // call, so it must not be used after it.
    const RewardAdStatus status =
        AdManager::Instance().ShowAdsReward(std::move(onRewarded), placement, isAutoLog);
    // Two outcomes have a message for the player; the others give null and show none. The status
    // is returned unchanged either way.
    const char* notice = status == RewardAdStatus::NoVideoNoInterstitialReward ? "No Video!"
                         : status == RewardAdStatus::NoInternet                ? "No Internet!"
                                                                               : nullptr;
    if (notice && showNotice) showNotice(notice);
    return status;
}

void TalmorAdManager::LoadBannerCollab(bool isForceShow) {
    Note("LoadBannerCollab", isForceShow ? "force" : "");
    // Force skips the collab interval, 15 s by default. Loading the banner does not restart it
    // here.
    if (!isForceShow) {
        DebugCustom::Log("collab banner capped: ", IsCappingCollab());
        if (IsCappingCollab()) return;
    }
    if (AdmobMediationController* collab = AdmobMediationController::Instance.get()) collab->LoadBannerAd();
}

void TalmorAdManager::ShowBannerMediation() {
    Note("ShowBannerMediation");
    AdManager::Instance().ShowBanner();
}

void TalmorAdManager::HideBannerCollab() {
    Note("HideBannerCollab");
    if (AdmobMediationController* collab = AdmobMediationController::Instance.get())
        collab->DestroyBannerView(false);
    // The mediation banner is hidden as well, even when there is no collab controller.
    AdManager::Instance().HideBanner();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
void ResetAdCapping() {
    TalmorAdManager::ResetLaunchState();
    TalmorAdManager::recordedCalls.clear();
}
const engine::ResetHook kAdCappingReset{engine::ResetStage::Game, "ad capping", ResetAdCapping};
}  // namespace
