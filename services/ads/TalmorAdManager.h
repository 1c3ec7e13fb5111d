#pragma once
// The ad policy: the one entry point through which the game asks for ads. It decides whether an
// interstitial may show now (a grace period at the very start of the player's first run, a lowest
// campaign level for the general interstitial, and a least interval since the last full-screen ad for
// each placement family, each read from remote configuration at every test), hands it to the facade
// directly or through the tea-break pause, and runs the rewarded request with its fallback and its
// "No Internet!" and "No Video!" dialogs.
//
// The capping stamps are monotonic-clock readings kept in memory only: every launch starts them at
// "never", so no family is capped before its first reset.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "services/ads/AdCallJournal.h"
#include "services/ads/AdEnums.h"

// A switch and a list of settings that nothing reads or fills.
struct InfoInterAds {
    int TurnOn = 0;
    std::vector<int> Configs;
};

class TalmorAdManager {
public:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();

    // ---- capping stamps (monotonic seconds) ----
    static inline double cappedTime = kNever;  // general; also the clock of the first-run grace
    static inline double cappedTimeNormalMode = kNever;
    static inline double cappedTimeFruit = kNever;
    static inline double cappedTimeSolitaire = kNever;
    static inline double cappedTimeVerozaRuvuvovNewUser = kNever;
    static inline double cappedTimeVerozaRuvuvovOldUser = kNever;
    static inline double cappedTimeBrainrotMergeNewUser = kNever;
    static inline double cappedTimeBrainrotMergeOldUser = kNever;
    static inline double cappedTimeBrainrotChallengeNewUser = kNever;
    static inline double cappedTimeBrainrotChallengeOldUser = kNever;
    static inline double cappedTimeBrainrotSoundNewUser = kNever;
    static inline double cappedTimeBrainrotSoundOldUser = kNever;
    static inline double cappedTimeCollab = kNever;

    // Starts the ad facade; called once by the splash when consent is settled.
    static void Init();
    // The collapsible-banner stamp and every interstitial stamp to now.
    static void InitCappingTime();
    // The twelve interstitial stamps to now (after every closed interstitial and every paid reward).
    static void ResetCappingTimeAds();
    // The merge and fruit stamps to now (the fruit-merge game's start).
    static void ResetCappingMinigameMerge();

    // The first-run grace is running; the first test after it ends records that it ended.
    static bool IsNoShowAdsFirst();
    // True while the seconds since the family's stamp are below its remote interval.
    static bool IsCapping();
    static bool IsCappingNormal();
    static bool IsCappingFruit();
    static bool IsCappingSolitaire();
    static bool IsCappingVerozaRuvuvovNewUser();
    static bool IsCappingVerozaRuvuvovOldUser();
    static bool IsCappingBrainrotMergeNewUser();
    static bool IsCappingBrainrotMergeOldUser();
    static bool IsCappingBrainrotChallengeNewUser();
    static bool IsCappingBrainrotChallengeOldUser();
    static bool IsCappingBrainrotSoundNewUser();
    static bool IsCappingBrainrotSoundOldUser();
    static bool IsCappingCollab();
    static int DayPlayingOldUser();
    static int TimeNoSHowAdsFirst();
    static double SecondsSince(double stamp);

    // ---- interstitials ----
    static void ShowInterstitial(const std::string& placement, bool isForceShow);
    static void ShowInterAdsEndGame(const std::string& placement, bool isForceShow);
    // Shown directly, by their own interval.
    static void ShowInterstitialVerozaRuvuvovNewUser(const std::string& placement);
    static void ShowInterstitialVerozaRuvuvovOldUser(const std::string& placement);
    static void ShowInterstitialGameBrainrotChallengeNewUser(const std::string& placement);
    static void ShowInterstitialGameBrainrotChallengeOldUser(const std::string& placement);
    static void ShowInterstitialGameBrainrotSoundNewUser(const std::string& placement);
    static void ShowInterstitialGameBrainrotSoundOldUser(const std::string& placement);
    // Through the tea break, by their own interval.
    static void ShowInterstitialInGame(const std::string& placement);
    static void ShowInterstitialInGameFruit(const std::string& placement);
    static void ShowInterstitialInGameSolitaire(const std::string& placement);
    static void ShowInterstitialInGameBrainrotMergeNewUser(const std::string& placement);
    static void ShowInterstitialGameBrainrotMergeOldUser(const std::string& placement);

    // ---- rewarded video, banners ----
    // The caller acts only in onRewarded; "No Internet!" or "No Video!" is shown here when nothing can run.
    static RewardAdStatus ShowAdsReward(std::function<void()> onRewarded, const std::string& placement,
                                        bool isAutoLog = true);
    // How that line reaches the player: the shared dialog above installs itself here from its own
    // source file; without it nothing is shown.
    static inline void (*showNotice)(const std::string& text) = nullptr;
    static void LoadBannerCollab(bool isForceShow);
    static void ShowBannerMediation();
    static void HideBannerCollab();

    static void ResetLaunchState();  // tests: a new launch, every stamp at never (the journal stays)

    // The requests made of the policy from outside, in order ("ShowInterstitial" with
    // "inter_level_normal,force" ...).
    using RecordedCall = AdCallRecord;
    static inline std::vector<RecordedCall> recordedCalls;
    static void ClearRecorded() { recordedCalls.clear(); }
    static int CountOf(const std::string& operation) {
        return AdCallJournal::Count(recordedCalls, operation);
    }

private:
    static void RestartInterstitialStamps();
    static void ShowGeneralInterstitial(const std::string& placement, bool isForceShow);
};
