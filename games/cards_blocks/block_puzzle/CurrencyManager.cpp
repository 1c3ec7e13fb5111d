/*
 * Keeps the coin balance, stores each change and passes it to the subscribed counters, which move
 * their text to the new number. A change runs through AddCoinBalance: the field first, then the
 * prefs, then the listeners. The listener list is static and belongs to no one manager, so a
 * counter can subscribe before a manager wakes. Each counter holds one routine handle for both its
 * animations, so the latest request replaces the one running.
 */
#include "games/cards_blocks/block_puzzle/CurrencyManager.h"

#include <climits>
#include <cstdlib>

#include "core/helpers/Yielders.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"

namespace {

struct BalanceListener {
    int id;
    CurrencyManager::BalanceHandler call;
};
std::vector<BalanceListener>& Listeners() {
    static std::vector<BalanceListener> listeners;
    return listeners;
}
// Ids start at 1, so a counter's 0 means no subscription. They keep rising after a reset, so an
// old id cannot match a listener added later.
int nextListenerId = 1;

const engine::ResetHook kCoinListenersReset{engine::ResetStage::Game, "block puzzle coin listeners",
                                            [] { Listeners().clear(); }};

constexpr float kParticlesAfterSeconds = 0.25f;
constexpr float kAddAfterSeconds = 0.3f;
constexpr float kSequenceEndSeconds = 1.25f;

}  // namespace

// ---------------- CoinBalance ----------------

int CoinBalance::ReadShown(const std::string& text) {
    std::string digits;
    for (char ch : text)
        if (ch != ',') digits += ch;
    if (digits.empty()) return 0;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    // Text left over after the number makes the whole reading 0: "1,250" gives 1250, "12a" gives
    // 0.
    if (*end != '\0' || value < INT_MIN || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

void CoinBalance::Show(int number) {
    if (txtCoinBalance) txtCoinBalance->text = std::to_string(number);
}

void CoinBalance::OnEnable() {
    engine::Ref<CoinBalance> self(this);
    subscription_ = CurrencyManager::SubscribeCoinBalanceUpdated([self](int balance) {
        if (CoinBalance* live = self.get()) live->OnCoinBalanceUpdated(balance);
    });
    // Updates raised while the counter was off did not reach it, so it catches up here.
    if (CurrencyManager* store = CurrencyManager::Instance.get())
        OnCoinBalanceUpdated(store->GetCoinBalance());
}

void CoinBalance::OnDisable() {
    CurrencyManager::UnsubscribeCoinBalanceUpdated(subscription_);
    subscription_ = 0;
}

void CoinBalance::OnCoinBalanceUpdated(int coinBalance) {
    counting_.Stop();
    counting_ = StartRoutine(SetCoinBalance(coinBalance));
}

engine::Routine CoinBalance::SetCoinBalance(int coinBalance) {
    int shown = ReadShown(txtCoinBalance ? txtCoinBalance->text : "");
    // From 100 to 175 the step is 1: 49 frames reach 149, then the last Show jumps to 175. A
    // change smaller than 50 gives a step of 0, so the number stands still until that jump.
    const int step = (coinBalance - shown) / kCountSteps;  // truncated toward zero
    for (int i = 0; i < kCountSteps - 1; ++i) {
        shown += step;
        Show(shown);
        auto frame = engine::NextFrame();
        co_await frame;
    }
    Show(coinBalance);
}

void CoinBalance::UpdateCoinFX(int coin) {
    counting_.Stop();
    counting_ = StartRoutine(Scramble(coin));
}

engine::Routine CoinBalance::Scramble(int coin) {
    // The digits tumble for a second before the new number settles.
    const std::string target = std::to_string(coin);
    for (float elapsed = 0; elapsed < kScrambleSeconds;) {
        std::string tumbling = target;
        // Only digits are replaced, so the length and a minus sign hold still.
        for (char& ch : tumbling)
            if (ch >= '0' && ch <= '9') ch = static_cast<char>('0' + engine::Random::Range(0, 10));
        if (txtCoinBalance) txtCoinBalance->text = tumbling;
        auto frame = engine::NextFrame();
        co_await frame;
        elapsed += engine::Time::deltaTime;
    }
    Show(coin);
}

// ---------------- CurrencyManager ----------------

int CurrencyManager::SubscribeCoinBalanceUpdated(BalanceHandler handler) {
    Listeners().push_back({nextListenerId, std::move(handler)});
    return nextListenerId++;
}

void CurrencyManager::UnsubscribeCoinBalanceUpdated(int id) {
    std::erase_if(Listeners(), [id](const BalanceListener& l) { return l.id == id; });
}

void CurrencyManager::RaiseUpdated(int balance) {
    // The round runs over a copy, so a handler may subscribe or unsubscribe without upsetting the
    // loop. One removed during the round is still called in it.
    const auto listeners = Listeners();
    for (const auto& listener : listeners) listener.call(balance);
}

void CurrencyManager::Awake() {
    Instance = this;
    // Nothing is written until the balance first changes.
    coinBalance = engine::Prefs::HasKey(kBalanceKey) ? engine::Prefs::GetInt(kBalanceKey, InitialCoinBalance)
                                                     : InitialCoinBalance;
}

void CurrencyManager::OnDestroy() {
    // A newer manager may have taken Instance already; it must not be cleared by the older one.
    if (Instance.get() == this) Instance = nullptr;
}

void CurrencyManager::AddCoinBalance(int coinBalanceToIncrease) {
    coinBalance += coinBalanceToIncrease;
    engine::Prefs::SetInt(kBalanceKey, coinBalance);
    RaiseUpdated(coinBalance);
}

bool CurrencyManager::deductBalance(int coinBalanceToDeduct) {
    // The exact amount is enough: 100 from 100 leaves 0. A refusal changes, stores and raises
    // nothing.
    if (coinBalance < coinBalanceToDeduct) return false;
    AddCoinBalance(-coinBalanceToDeduct);
    return true;
}

void CurrencyManager::ShowCoinTop(bool isShow) {
    coinTopShown = isShow;
    if (CoinBalance) CoinBalance->gameObject()->SetActive(isShow);
}

// The coins are added about 0.55 seconds in (0.25 + 0.3), and the routine ends 1.25 seconds later.
// Stopped before that point, it adds none.
engine::Routine CurrencyManager::AddCoinAnimation(int addCoin) {
    ShowCoinTop(true);
    auto& beforeParticles = Yielders::Get(kParticlesAfterSeconds);
    co_await beforeParticles;
    if (fxAddCoin) fxAddCoin->Play();
    auto& beforeAdding = Yielders::Get(kAddAfterSeconds);
    co_await beforeAdding;
    AddCoinBalance(addCoin);
    // This must follow AddCoinBalance: the update raised there starts the plain count on a
    // listening counter, and the tumble then stops it and takes its place.
    if (CoinBalance) CoinBalance->UpdateCoinFX(coinBalance);
    auto& end = Yielders::Get(kSequenceEndSeconds);
    co_await end;
}
