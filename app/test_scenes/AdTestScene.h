#pragma once
// "AdsTest": a scene that starts the ad layer the way the splash does (consent first) and offers
// buttons for an interstitial, a rewarded video and an in-game tea break, so scripts can walk the
// simulated ads headless. It also registers the ad driver steps.
inline constexpr const char* kAdTestSceneKey = "AdsTest";
void RegisterAdTestScene();
