/*
 * Pays task rewards and sells shop entries, keeping stored amounts and flags in step. A plain
 * claim pays at once, a video claim in the callback handed to the ad manager. A purchase checks
 * the price, writes a pending record, stores the reduced amount and lets Complete grant, flag and
 * clear. SettlePendingPurchases rebuilds an interrupted purchase from its record and ends in the
 * same Complete, so it has to run at start, before event currencies change.
 */
#include "games/voice/live_event/LiveOpsRewards.h"

#include <fmt/format.h>

#include <cctype>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/game_manager/GameManager.h"
#include "core/helpers/PavlekStringHelper.h"
#include "core/player_data/PendingGrants.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/util/Log.h"
#include "games/voice/live_event/D_LiveOps.h"
#include "games/voice/live_event/LiveOpsDataManager.h"
#include "games/voice/veroza_ruvuvov/VerozaRuvuvovDataManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"

namespace {
void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// Adds to the stored amount by reading and rewriting it: 30 held and 50 paid leaves 80. A missing
// currency is logged and changes nothing.
void AddToCurrency(const CurrencyRef& currency, int amount) {
    if (!currency) {
        engine::Log::Error("live event: a task reward without a currency pays nothing");
        return;
    }
    const int held = LiveOpsDataManager::GetCurrencyAmount(currency->id);
    LiveOpsDataManager::SetCurrencyAmount(currency->id, held + amount);
}

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the step through unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void ShowNotice(const std::string& text) {
    // With no game manager or no UI controller the notice is silently skipped.
    GameManager* game = GameManager::Instance.get();
    if (game && game->uiController) game->uiController->PopupText(text);
}

// The entry's grant and its event; false (nothing given) when the player data it needs is missing.
bool Give(const InfoRewardLiveOps& reward) {
    using LiveOps::TypeReward;
    PlayerDataManager* store = PlayerDataManager::Instance.get();
    // Skins are unlocked through VerozaRuvuvovDataManager, so they alone do without the player
    // store.
    if (reward.typeReward != TypeReward::SKIN && !store) {
        engine::Log::Error("live event: no player data store; '{}' not given", reward.id);
        return false;
    }
    const std::string kind = LiveOps::ToString(reward.typeReward);
    switch (reward.typeReward) {
        case TypeReward::SKIN:
            VerozaRuvuvovDataManager::SetSkinUnlocked(reward.TypeSkin(), true);
            Analytics::LogEventByName(fmt::format("lo_reward_{0}_{1}", kind, ToString(reward.TypeSkin())));
            break;
        case TypeReward::AVATAR:
            store->SetAvatarUnlocked(reward.RewardId());
            Analytics::LogEventByName(fmt::format("lo_reward_{0}_{1}", kind, reward.RewardId()));
            break;
        case TypeReward::AVATAR_BORDER:
            store->SetFramesUnlocked(reward.RewardId());
            Analytics::LogEventByName(fmt::format("lo_reward_{0}_{1}", kind, reward.RewardId()));
            break;
        case TypeReward::BOOSTER:
            // The entry names a kind but no quantity: one booster of it.
            if (reward.TypeBuff() == TypeBuff::LIFE_BOAY)
                store->SetNumberBoosterLifeBoay(1);
            else
                store->SetNumberBoosterBubble(1);
            break;
    }
    return true;
}

// Writes the skin, id and booster fields whatever the reward type, because SettlePendingPurchases
// refuses a record that lacks one of them. Field names and value types must match its reads. The
// amount is the balance after the sale, not the price, so storing it twice gives the same result.
nlohmann::json Payload(const std::string& idLiveOps, const InfoRewardLiveOps& reward, int currencyAfter) {
    return {{"event", idLiveOps},
            {"id", reward.id},
            {"typeReward", LiveOps::ToString(reward.typeReward)},
            {"typeSkin", ToString(reward.typeSkin)},
            {"rewardId", reward.rewardId},
            {"typeBuff", ToString(reward.typeBuff)},
            {"currency", reward.price.typeCurrency ? reward.price.typeCurrency->id : std::string{}},
            {"currencyAfter", currencyAfter}};
}

// Once the price is taken: the grant, then the bought flag, then the record goes.
void Complete(const std::string& idLiveOps, const InfoRewardLiveOps& reward) {
    Give(reward);
    LiveOpsDataManager::SetLiveOpsRewardReceived(idLiveOps, reward.id);
    core::PendingGrants::Clear(LiveOpsRewards::PendingId(idLiveOps, reward.id));
}
}  // namespace

// The same event and entry give the same id, such as "live_ops_reward:spring:hat", which is how
// Complete finds the record PurchaseReward wrote.
std::string LiveOpsRewards::PendingId(const std::string& idLiveOps, const std::string& idReward) {
    return "live_ops_reward:" + idLiveOps + ":" + idReward;
}

// Pays the single reward. The received flag is written but not read here, so each call pays; the
// flag also lowers a later video claim to one share.
void LiveOpsRewards::ClaimTaskReward(const D_LiveOpsTask& task, const PopupRefresh& refresh) {
    PlayButton();
    AddToCurrency(task.reward.typeCurrency, task.reward.amount);
    LiveOpsDataManager::SetTaskRewardReceived(task.idTask);
    // Comes after both writes, so a view that reads the store again sees the new amount and flag.
    refresh();
    Analytics::LogEventByNameMKT("receive_lo_task_reward");
}

int LiveOpsRewards::ClaimTaskRewardVideo(const D_LiveOpsTask& task, const PopupRefresh& refresh) {
    PlayButton();
    // The total is double either way. For a reward of 50, a plain claim followed by the video pays
    // 50 + 50, and the video alone pays 2 * 50.
    const int multiplier = LiveOpsDataManager::IsTaskRewardReceived(task.idTask) ? 1 : 2;
    // By value: the row and its task may be gone when the video pays.
    auto onRewarded = [task, refresh, multiplier] {
        // A second request answered later must not pay the task again.
        if (LiveOpsDataManager::IsTaskRewardVideoReceived(task.idTask)) return;
        AddToCurrency(task.reward.typeCurrency, multiplier * task.reward.amount);
        // The doubled payment includes the plain reward, so that flag is set along with the video
        // one.
        LiveOpsDataManager::SetTaskRewardReceived(task.idTask);
        LiveOpsDataManager::SetTaskRewardVideoReceived(task.idTask);
        refresh();
    };
    TalmorAdManager::ShowAdsReward(onRewarded, PavlekStringHelper::VIDEO_REWARD_CLAIM_TASK_LIVE_OPS);
    // Tells the size of the offer, whether or not the video ends up paying.
    return multiplier;
}

void LiveOpsRewards::PurchaseReward(const D_LiveOps& event, const InfoRewardLiveOps& reward,
                                    const PopupRefresh& refresh) {
    PlayButton();
    const CurrencyRef& currency = reward.Price().typeCurrency;
    if (!currency) {
        engine::Log::Error("live event '{}': shop entry '{}' has no price currency", event.Id(), reward.id);
        return;
    }
    const int held = LiveOpsDataManager::GetCurrencyAmount(currency->id);
    // A balance equal to the price is enough and leaves 0.
    if (held < reward.Price().amount) {
        ShowNotice("NOT ENOUGH " + Upper(currency->displayName) + "!");
        return;
    }
    // Checked before any money moves: without the store Give would hand out nothing for these
    // types.
    if (reward.typeReward != LiveOps::TypeReward::SKIN && !PlayerDataManager::Instance) {
        engine::Log::Error("live event: no player data store; '{}' not sold", reward.id);
        return;
    }
    // Not negative, because the balance was compared with the price above: 120 held at a price of
    // 100 leaves 20.
    const int after = held - reward.Price().amount;
    // Written before the price is taken: a stop from here on is finished at the next start.
    core::PendingGrants::Record({PendingId(event.Id(), reward.id), kPendingKind, reward.Price().amount,
                                 Payload(event.Id(), reward, after).dump()});
    LiveOpsDataManager::SetCurrencyAmount(currency->id, after);
    Complete(event.Id(), reward);
    refresh();
}

int LiveOpsRewards::SettlePendingPurchases() {
    int finished = 0;
    for (const core::PendingGrant& record : core::PendingGrants::All()) {
        // Records of other kinds are passed over and stay stored.
        if (record.kind != kPendingKind) continue;
        // Removed before it is read, so a record that cannot be read is logged once and not again
        // at each start.
        core::PendingGrants::Clear(record.id);
        // The false turns exceptions off: broken text gives a discarded value, which is not an
        // object, so the readers below find no field.
        const nlohmann::json payload = nlohmann::json::parse(record.payload, nullptr, false);
        auto text = [&](const char* field) -> std::optional<std::string> {
            if (!payload.is_object() || !payload.contains(field) || !payload[field].is_string())
                return std::nullopt;
            return payload[field].get<std::string>();
        };
        auto number = [&](const char* field) -> std::optional<int> {
            if (!payload.is_object() || !payload.contains(field) || !payload[field].is_number_integer())
                return std::nullopt;
            const int64_t value = payload[field].get<int64_t>();
            // Values outside the int range count as unreadable, since the cast would change them.
            if (value < INT_MIN || value > INT_MAX) return std::nullopt;
            return static_cast<int>(value);
        };
        const auto idLiveOps = text("event"), id = text("id"), currency = text("currency");
        const auto type = LiveOps::ParseTypeReward(text("typeReward").value_or(""));
        const auto skin = ParseTypeSkin(text("typeSkin").value_or(""));
        const auto buff = ParseTypeBuff(text("typeBuff").value_or(""));
        const auto rewardId = number("rewardId"), currencyAfter = number("currencyAfter");
        // The skin and the booster must parse even for an avatar, as Payload writes them for each
        // type. One missing field rejects the whole record before anything is changed.
        if (!idLiveOps || !id || !currency || !type || !skin || !buff || !rewardId || !currencyAfter) {
            engine::Log::Error("live event: the pending purchase '{}' could not be read; nothing given",
                               record.id);
            continue;
        }
        // The price stays unset: Complete and Give do not use it, and the balance comes from the
        // record.
        InfoRewardLiveOps reward;
        reward.id = *id;
        reward.typeReward = *type;
        reward.typeSkin = *skin;
        reward.typeBuff = *buff;
        reward.rewardId = *rewardId;
        // Bought already: the stop came after the flag, the grant was given.
        if (LiveOpsDataManager::IsLiveOpsRewardReceived(*idLiveOps, reward.id)) continue;
        // Setting the amount the purchase left is the same whether or not the stop came before it was
        // taken: nothing else changes event currencies between a stop and this start.
        LiveOpsDataManager::SetCurrencyAmount(*currency, *currencyAfter);
        Complete(*idLiveOps, reward);
        // Counts only purchases completed here, not records that were unreadable or already
        // flagged as bought.
        ++finished;
    }
    return finished;
}
