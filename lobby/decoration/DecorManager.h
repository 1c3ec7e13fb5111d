#pragma once
// The lobby's decoration mode. Its chapters come with the lobby's meta-game; until then the mode has
// none, so nothing announces it. The content-version flag is real: the game controller's start reads it.
#include "engine/core/GameObject.h"

class DecorManager : public engine::Behaviour {
public:
    static inline engine::Ref<DecorManager> Instance;
    DecorManager() { Instance = this; }

    // The mode has chapters to show (none until the decoration data exists).
    bool HasChapters() const { return false; }

    // True for any stored value other than 0 ("DECOR_NEW_VERSION" followed by the version).
    static bool IsNewVersion(int version);
    static void SetNewVersion(int version);
};
