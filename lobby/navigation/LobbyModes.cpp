/*
 * Keeps the hooks of the registered lobby modes in one map, which Register fills, Hooks reads and
 * the game-stage reset empties.
 */
#include "lobby/navigation/LobbyModes.h"

#include <map>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/util/Log.h"

namespace {
std::map<TypeMenu, LobbyModeHooks>& Registry() {
    // Built on first use, so a call made while other files' statics are still being set up finds a
    // ready map.
    static std::map<TypeMenu, LobbyModeHooks> modes;
    return modes;
}
bool IsKnown(TypeMenu menu) {
    return menu == TypeMenu::HOME_DECOR || menu == TypeMenu::BLIND_BAG;
}
}  // namespace

void LobbyModes::Register(TypeMenu menu, LobbyModeHooks hooks) {
    if (!IsKnown(menu)) {
        engine::Log::Error("LobbyModes: mode {} cannot be registered", static_cast<int>(menu));
        return;
    }
    Registry()[menu] = std::move(hooks);
}

void LobbyModes::Unregister(TypeMenu menu) {
    Registry().erase(menu);
}

void LobbyModes::Clear() {
    Registry().clear();
}

bool LobbyModes::IsAvailable(TypeMenu menu) {
    return menu == TypeMenu::LIST_LEVEL || Registry().contains(menu);
}

// The pointer leads into the map: registering other modes leaves it good, but unregistering this
// one or Clear ends it.
const LobbyModeHooks* LobbyModes::Hooks(TypeMenu menu) {
    auto found = Registry().find(menu);
    return found == Registry().end() ? nullptr : &found->second;
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kLobbyModesReset{engine::ResetStage::Game, "lobby modes",
                                         [] { LobbyModes::Clear(); }};
}  // namespace
