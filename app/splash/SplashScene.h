#pragma once
// The splash scene: the first scene the player sees. Its start-up object loads `masterSceneKey` in
// its place once consent is settled.
#include <string>

inline constexpr const char* kSplashSceneKey = "Splash";
// The object scripts and tests find the start-up controller on.
inline constexpr const char* kSplashRootName = "LoadingStartManager";

void RegisterSplashScene(const std::string& masterSceneKey);
