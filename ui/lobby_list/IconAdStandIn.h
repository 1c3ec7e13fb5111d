#pragma once
// Stand-in for ReruAdsController::PlayIconAd (the audio-ad icon at its lobby anchor), which the
// audio-ad controller does not offer yet: the request is counted. Callers switch to
// ReruAdsController::Instance->PlayIconAd() once it exists.
struct IconAdStandIn {
    static inline int playIconAdCount = 0;
    static void PlayIconAd() { ++playIconAdCount; }
};
