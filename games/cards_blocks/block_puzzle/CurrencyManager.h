#pragma once
// The block puzzle's own coins (the lobby's award service is LobbyDecoration::CurrencyManager): a
// balance that starts at 100, stored under "coinBalance" at every change, and the counter that counts
// to each new balance.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"

class CoinBalance : public engine::Behaviour {
public:
    static constexpr int kCountSteps = 50;
    static constexpr float kScrambleSeconds = 1;

    engine::Ref<engine::Text> txtCoinBalance;

    void OnEnable() override;
    void OnDisable() override;
    // Counts from the shown number to `coinBalance` over 49 frames, then shows it exactly.
    engine::Routine SetCoinBalance(int coinBalance);
    void UpdateCoinFX(int coin);
    void OnCoinBalanceUpdated(int coinBalance);
    // The shown number with its thousands commas left out; 0 when it is not a number.
    static int ReadShown(const std::string& text);

private:
    void Show(int number);
    engine::Routine Scramble(int coin);
    int subscription_ = 0;
    engine::RoutineHandle counting_;
};

class CurrencyManager : public engine::Behaviour {
public:
    using BalanceHandler = std::function<void(int)>;
    static inline engine::Ref<CurrencyManager> Instance;
    static inline const char* kBalanceKey = "coinBalance";

    engine::Ref<::CoinBalance> CoinBalance;
    engine::Ref<engine::ParticleSystem> fxAddCoin;
    int InitialCoinBalance = 100;
    int coinBalance = 0;
    bool coinTopShown = false;

    static int SubscribeCoinBalanceUpdated(BalanceHandler handler);
    static void UnsubscribeCoinBalanceUpdated(int id);

    void Awake() override;
    void OnDestroy() override;
    int GetCoinBalance() const { return coinBalance; }
    void AddCoinBalance(int coinBalanceToIncrease);
    bool deductBalance(int coinBalanceToDeduct);
    void ShowCoinTop(bool isShow);
    engine::Routine AddCoinAnimation(int addCoin);

private:
    static void RaiseUpdated(int balance);
};
