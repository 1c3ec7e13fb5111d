#pragma once
// Our stand-in for the audio-ad SDK: ads that play sound behind a small icon (or banner) the game
// places on screen. The game starts the SDK with its app key, creates placements, links a placement
// to an anchor (a UI rectangle) and shows or removes its ad.
//
// Every callback reaches the game on the main thread on a later frame, never from inside the request.
// A placement gets an ad after the settings' fill latency (availability changed); a shown ad is used up
// and the next one arrives the same latency after the close. A shown ad plays its audio for the
// settings' length on the monotonic clock (holding while the SDK is paused), then closes by itself; a
// remove closes it on the next frame. A rewarded placement pays its reward once its audio has played
// out. While an ad is on screen a small speaker tile is drawn over the game at its anchor.
//
// Calls the SDK cannot make sense of throw std::invalid_argument or std::logic_error, as the real one
// throws from its bindings: an unknown placement, a missing anchor, a show before the start.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace platform {

enum class AudioAdLogLevel { None, Error, Warning, Info, Debug };

enum class AudioPlacementType { AudioIconAd, RewardedAudioIconAd, AudioBannerAd, RewardedAudioBannerAd };
// "AudioIconAd", "RewardedAudioIconAd", "AudioBannerAd", "RewardedAudioBannerAd".
const char* AudioPlacementTypeName(AudioPlacementType type);

// Why an ad closed: it played out, or the game removed it.
enum class AudioAdCloseReason { Finished, Removed };
const char* AudioAdCloseReasonName(AudioAdCloseReason reason);  // "Finished", "Removed"

struct AudioAdInitError {
    std::string message;
    int code = 0;
};

// What an impression reports.
struct AudioImpressionData {
    std::string sessionId;
    std::string placementId;
    std::string placementType;  // the type's name
    std::string country;
    double payableAmount = 0;  // US dollars
    std::string transactionId;
    std::string customTag;
};

struct AudioPlacementEvents {
    engine::Event<bool> OnAvailabilityChanged;  // the new availability
    engine::Event<> OnShow;
    engine::Event<AudioAdCloseReason> OnClose;
    engine::Event<const AudioImpressionData&> OnImpression;
    engine::Event<float> OnReward;  // rewarded placements only; the amount
};

enum class AudioAdStatus { Idle, Starting, Playing, Removing };

// A placement as the SDK sees it (tests and diagnostics).
struct AudioPlacementState {
    AudioPlacementType type = AudioPlacementType::AudioIconAd;
    bool available = false;
    AudioAdStatus status = AudioAdStatus::Idle;
    engine::Ref<engine::Transform> anchor;
    double playedSeconds = 0;
    int shows = 0;  // ads that came on screen
};

struct AudioShowRequest {
    std::string placementId;
    double time = 0;  // monotonic seconds
};

class AudioAdSdk {
public:
    // ---- start-up ----
    static void SetLogLevel(AudioAdLogLevel level);
    static AudioAdLogLevel LogLevel();
    static engine::Event<>& OnInitializationSuccess();
    static engine::Event<const AudioAdInitError&>& OnInitializationFailed();
    // Completes after the settings' start latency. A key that is not 36 characters in GUID form fails;
    // so does every start when the settings say so. A second start is ignored.
    static void Initialize(const std::string& appKey);
    static bool IsInitialized();

    // ---- placements (after a successful start; before it they are refused with a log) ----
    static void CreateAudioIconAd(const std::string& placementId);
    static void CreateRewardedAudioIconAd(const std::string& placementId);
    static void CreateAudioBannerAd(const std::string& placementId);
    static void CreateRewardedAudioBannerAd(const std::string& placementId);
    // A placement id is created once; creating it again (of any type) is refused with a log.
    static bool IsPlacementExist(const std::string& placementId);
    // Throws std::invalid_argument for an unknown placement.
    static AudioPlacementEvents& Events(const std::string& placementId);
    static bool IsAdAvailable(const std::string& placementId);

    // The ad is drawn in the anchor's rectangle. Throws std::invalid_argument for an unknown placement
    // or an anchor that is null or gone.
    static void LinkToAnchor(const std::string& placementId, engine::Transform* anchor);
    // Throws std::invalid_argument for an unknown placement and std::logic_error for one without a
    // live anchor. An ad not available is refused with a log; one already up is left as it is.
    static void ShowAd(const std::string& placementId);
    // Closes the placement's ad on the next frame; nothing when none is up. Throws
    // std::invalid_argument for an unknown placement.
    static void RemoveAd(const std::string& placementId);

    // The game's pause and resume notice.
    static void OnApplicationPause(bool paused);
    static bool IsPaused();

    // ---- what happened (tests, diagnostics) ----
    static std::optional<AudioPlacementState> Placement(const std::string& placementId);
    static const std::vector<AudioShowRequest>& ShowRequests();  // every show call, accepted or not
    static const std::string& AppKey();                          // the key of the last start request

    // Forgets every placement, handler and request and takes the ads away without their callbacks.
    static void Reset();
};

}  // namespace platform
