#pragma once
// The block puzzle's own coins (the lobby's award service is LobbyDecoration::CurrencyManager). For
// now it only remembers whether its counter is shown.
#include "engine/core/GameObject.h"

class CurrencyManager : public engine::Behaviour {
public:
    static inline engine::Ref<CurrencyManager> Instance;
    bool coinTopShown = false;

    void ShowCoinTop(bool isShow) { coinTopShown = isShow; }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
    }
};
