#pragma once
// The single entry through which the game pays stars and experience. It looks the amounts up in the
// star table and the level data, records the earning at once (lifetime total and the "earn" event),
// and 0.25 s later hands the crediting to the lobby top bar, whose panels credit and animate it. It
// keeps no state between awards: each is a set of timed steps on this object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/LevelName.h"
#include "engine/core/GameObject.h"
#include "lobby/currency/D_Currency.h"
#include "lobby/player_level/D_PlayerLevel.h"

namespace LobbyDecoration {

class UiTop;

class CurrencyManager : public engine::Behaviour {
public:
    static constexpr float kCreditDelay = 0.25f;  // seconds of game time from the award to the crediting

    // Set in the scene; the authored assets are read on first use when they are not.
    std::shared_ptr<D_Currency> dataCurrency;
    std::shared_ptr<D_PlayerLevel> dataPlayerLevel;
    float amountXp = 100;                  // the argument-less experience award
    std::vector<LEVEL_NAME> awardedGames;  // every award by mini-game, in order, paid or not

    // A win: the game's stars (the star panel stays in until CloseRightSide) and its experience.
    void AddStarToRightSide(LEVEL_NAME levelName);
    // The same; the star panel leaves by itself.
    void AddStarToRighSideFullAnim(LEVEL_NAME levelName);
    // `amount` stars and the LARGE experience.
    void AddStarToRighSideFullAnim(int amount);
    // `amount` stars, no experience; `pos` names the source in analytics.
    void AddStarToRighSideFullAnim(int amount, const std::string& pos);
    void AddExpToLeftSide(LEVEL_NAME levelName);
    void AddExpToLeftSide(float amount);
    void AddExpToLeftSide();
    // Slides the star panel of the top bar out.
    void CloseRightSide();
    // Adds to the lifetime earned stars and logs "earn".
    void LogEventEarnStamp(int amount, const std::string& pos);
    // Runs `callback` after `delayTime` seconds of game time, unless this object goes first.
    void DelayedCall(float delayTime, std::function<void()> callback);

    const D_Currency& DataCurrency();
    const D_PlayerLevel& DataPlayerLevel();

private:
    enum class StarForm { HALF, COMPLETE };
    void AwardGame(LEVEL_NAME levelName, StarForm form);
    void CreditStarsLater(int amount, StarForm form);
    static UiTop* TopBar();
};

}  // namespace LobbyDecoration
