/*
 * Changes gold and keys by reading the balance from PlayerDataManager, adding to it and writing it
 * back. Without a store, reads give 0 and changes are dropped after an error is logged.
 */
#include "core/player_data/Profile.h"

#include "core/helpers/SaturatingMath.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/util/Log.h"

namespace {
PlayerDataManager* Store() {
    PlayerDataManager* store = PlayerDataManager::Instance.get();
    if (!store) engine::Log::Error("Profile: no player data store");
    return store;
}
}  // namespace

int Profile::GetGold() {
    PlayerDataManager* store = Store();
    return store ? store->GetGold() : 0;
}

void Profile::AddGold(int goldBonus, const std::string& /*analytic*/) {
    PlayerDataManager* store = Store();
    if (!store) return;
    // The saturating sum keeps a balance near the int limit from overflowing, and the event
    // follows the write so that listeners read the new balance.
    store->SetGold(SaturatingAdd(store->GetGold(), goldBonus));
    store->actionUITop.Invoke(TypeItem::Coin);
}

int Profile::GetKey() {
    PlayerDataManager* store = Store();
    return store ? store->GetKey() : 0;
}

void Profile::AddKey(int amount, const std::string& /*analytic*/) {
    PlayerDataManager* store = Store();
    if (!store) return;
    store->SetKey(SaturatingAdd(store->GetKey(), amount));
    if (amount == 1) store->actionUITop.Invoke(TypeItem::Key);
}
