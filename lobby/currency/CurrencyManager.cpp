/*
 * Pays stars and experience in two steps. The public awards check the amount and record the
 * earning at once, then queue a closure that credits after kCreditDelay. Each closure looks the
 * top bar up when it fires, not when it is queued, so a lobby that opens or closes in between is
 * handled. With no bar or panel to animate, the closure credits the player's data directly, so the
 * award does not depend on the lobby being on screen.
 */
#include "lobby/currency/CurrencyManager.h"

#include "core/data/D_Avatars.h"
#include "core/game_manager/GameManager.h"
#include "core/helpers/PavlekStringHelper.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/util/Log.h"
#include "lobby/player_level/PlayerLevelController.h"
#include "lobby/top_bar/UiTop.h"
#include "lobby/top_bar/UiTopLeftSide.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"

namespace LobbyDecoration {

namespace {
// The analytics source is the mini-game being played now, which need not be the one being paid
// for; without a GameManager it is the text of NONE.
std::string CurrentGameName() {
    GameManager* controller = GameManager::Instance.get();
    return ToString(controller ? controller->CurrentMinigamePlaying : LEVEL_NAME::NONE);
}
}  // namespace

// Loads on first use and keeps the result. LoadDCurrency gives an empty table on failure, never
// null, so the dereference holds.
const D_Currency& CurrencyManager::DataCurrency() {
    if (!dataCurrency) dataCurrency = LoadDCurrency();
    return *dataCurrency;
}

const D_PlayerLevel& CurrencyManager::DataPlayerLevel() {
    if (!dataPlayerLevel) dataPlayerLevel = LoadDPlayerLevel(LoadDAvatars().get());
    return *dataPlayerLevel;
}

// Null when any link of the chain is missing, so callers must test it. It is static so that the
// delayed closures need not capture this object.
UiTop* CurrencyManager::TopBar() {
    GameManager* controller = GameManager::Instance.get();
    if (!controller || !controller->uiController) return nullptr;
    return controller->uiController->UiTop.get();
}

void CurrencyManager::AddStarToRightSide(LEVEL_NAME levelName) {
    AwardGame(levelName, StarForm::HALF);
}

void CurrencyManager::AddStarToRighSideFullAnim(LEVEL_NAME levelName) {
    AwardGame(levelName, StarForm::COMPLETE);
}

// A game missing from the star table is a data error: no stars, no earn event; its experience is
// still paid. The stars' step is started before the experience's, so on the frame both run the stars
// are credited first.
void CurrencyManager::AwardGame(LEVEL_NAME levelName, StarForm form) {
    // Noted before the lookup, so a game that turns out to be unpaid is still on the list.
    awardedGames.push_back(levelName);
    auto found = DataCurrency().dictInfo.find(levelName);
    const bool isPaid = found != DataCurrency().dictInfo.end();
    if (isPaid) CreditStarsLater(found->second.starEachLevel, form);
    AddExpToLeftSide(levelName);
    if (!isPaid) {
        engine::Log::Error("CurrencyManager: {} is not in D_Currency; no stars paid", ToString(levelName));
        return;
    }
    // Only reached when the game was found; the return above keeps the end iterator from being
    // read here.
    LogEventEarnStamp(found->second.starEachLevel, CurrentGameName());
}

void CurrencyManager::AddStarToRighSideFullAnim(int amount) {
    // Refused before anything is queued or logged. Zero passes, and still logs an event and pays
    // the LARGE experience.
    if (amount < 0) {
        engine::Log::Error("CurrencyManager: refused a star award of {}", amount);
        return;
    }
    CreditStarsLater(amount, StarForm::COMPLETE);
    // A missing LARGE entry costs only the experience: the stars are already queued and the
    // earning is still logged.
    if (auto exp = DataPlayerLevel().ExpOf(TypeExpReward::LARGE))
        AddExpToLeftSide(*exp);
    else
        engine::Log::Error("CurrencyManager: D_PlayerLevel has no LARGE experience");
    LogEventEarnStamp(amount, CurrentGameName());
}

void CurrencyManager::AddStarToRighSideFullAnim(int amount, const std::string& pos) {
    if (amount < 0) {
        engine::Log::Error("CurrencyManager: refused a star award of {}", amount);
        return;
    }
    CreditStarsLater(amount, StarForm::COMPLETE);
    LogEventEarnStamp(amount, pos);
}

// The amount and form are captured by value because the caller's frame is gone when the step runs.
void CurrencyManager::CreditStarsLater(int amount, StarForm form) {
    DelayedCall(kCreditDelay, [amount, form] {
        UiTop* top = TopBar();
        if (!top) {
            // No top bar to animate: the stars are still the player's.
            if (PlayerDataManager* data = PlayerDataManager::Instance.get()) data->AddStar(amount, true);
            return;
        }
        // Both forms credit the same amount; they differ in what the panel does afterwards. HALF
        // leaves it in place, so someone must call CloseRightSide later.
        if (form == StarForm::HALF)
            top->AddStarToRightSideHalfAnim(amount);
        else
            top->AddStarToRightSideCompleteAnim(amount);
    });
}

void CurrencyManager::AddExpToLeftSide(LEVEL_NAME levelName) {
    auto exp = DataPlayerLevel().ExpOf(levelName);
    if (!exp) {
        engine::Log::Error("CurrencyManager: no experience for {} in D_PlayerLevel", ToString(levelName));
        return;
    }
    AddExpToLeftSide(*exp);
}

void CurrencyManager::AddExpToLeftSide(float amount) {
    DelayedCall(kCreditDelay, [amount] {
        UiTop* top = TopBar();
        // A bar without its left panel takes the same direct path as no bar at all.
        if (top && top->UiTopLeftSide) {
            top->UiTopLeftSide->AddExpToLeftSideHalfAnim(amount);
            return;
        }
        // No panel to animate: the experience is still the player's, under the same ceiling.
        PlayerLevelController* level = PlayerLevelController::Instance.get();
        // The ceiling is tested here because this path goes past the panel; at the top level the
        // award is dropped.
        if (!level || level->IsMaxLevel()) return;
        int numberOfLevelUp = 0;
        level->AddExp(amount, numberOfLevelUp);
    });
}

void CurrencyManager::AddExpToLeftSide() {
    AddExpToLeftSide(amountXp);
}

void CurrencyManager::CloseRightSide() {
    if (UiTop* top = TopBar()) top->DisappearRightSide();
}

void CurrencyManager::LogEventEarnStamp(int amount, const std::string& pos) {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return;
    // The total is updated before it is read, so the event carries a lifetime figure that includes
    // this award. Without player data neither happens.
    data->SetTotalStampEarn(amount);
    Analytics::LogEventEarnStamp(amount, pos, data->GetTotalStampEarn());
}

// This object hosts the timed step, so it must stay alive for the whole delay if the callback is
// to run.
void CurrencyManager::DelayedCall(float delayTime, std::function<void()> callback) {
    PavlekStringHelper::CoroutineDelayedCall(this, delayTime, std::move(callback));
}

}  // namespace LobbyDecoration
