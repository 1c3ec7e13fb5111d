#pragma once
// The ad facade over the mediation back end. The back end comes with the ad layer; until then the
// facade records what it is asked and shows nothing.
#include <string>
#include <vector>

#include "services/ads/AdEnums.h"

class AdManager {
public:
    static AdManager& Instance();

    void Init();
    // The mediation app-open ad; the splash asks for it from the second launch on.
    void ShowAOA();
    void ShowAd(const std::string& placement, AdEnums::ShowType type);
    void ShowBanner();
    void HideBanner();

    struct RecordedCall {
        std::string operation;  // "Init", "ShowAOA", "ShowAd" ...
        std::string argument;
        bool operator==(const RecordedCall&) const = default;
    };
    std::vector<RecordedCall> recordedCalls;
    void ClearRecorded() { recordedCalls.clear(); }
    int CountOf(const std::string& operation) const;
};
