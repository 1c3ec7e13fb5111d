#pragma once
// The framework's gold-and-key screens and lobby pieces as templates (art-free, like every screen of
// the game). Nothing in the shipped game places them; a scene that wants one instantiates it.
#include "engine/core/GameObject.h"

class UiWin;
class UiLose;
class PopupShowRewards;
class PopupRewardEndGame;
class PopupChestKey;
class UiMainLobby;
class TabUIManager;
class PopupNoInternet;
class MoveIconMainMenu;
namespace GoldEconomy {
class UiTop;
}

namespace GoldTemplates {

inline constexpr const char* kUiWin = "Framework/UiWin";
inline constexpr const char* kUiLose = "Framework/UiLose";
inline constexpr const char* kPopupShowRewards = "Framework/PopupShowRewards";
inline constexpr const char* kPopupRewardEndGame = "Framework/PopupRewardEndGame";
inline constexpr const char* kPopupChestKey = "Framework/PopupChestKey";
inline constexpr const char* kUiTop = "Framework/UiTop";
inline constexpr const char* kUiMainLobby = "Framework/UiMainLobby";
inline constexpr const char* kTabUIManager = "Framework/TabUIManager";
inline constexpr const char* kPopupNoInternet = "Framework/PopupNoInternet";
inline constexpr const char* kMoveIconMainMenu = "Framework/MoveIconMainMenu";

// Registers every template above (again, after a template reset).
void Register();

// Each a fresh copy under `parent` (null when its template is not registered). The screens start
// hidden.
UiWin* InstantiateUiWin(engine::Transform* parent);
UiLose* InstantiateUiLose(engine::Transform* parent);
PopupShowRewards* InstantiatePopupShowRewards(engine::Transform* parent);
PopupRewardEndGame* InstantiatePopupRewardEndGame(engine::Transform* parent);
PopupChestKey* InstantiatePopupChestKey(engine::Transform* parent);
GoldEconomy::UiTop* InstantiateUiTop(engine::Transform* parent);
UiMainLobby* InstantiateUiMainLobby(engine::Transform* parent);
TabUIManager* InstantiateTabUIManager(engine::Transform* parent);
PopupNoInternet* InstantiatePopupNoInternet(engine::Transform* parent);
MoveIconMainMenu* InstantiateMoveIconMainMenu(engine::Transform* parent);

}  // namespace GoldTemplates
