#pragma once
// The block puzzle's HUD as the rules reach it: the goal panel, the shared end screens, the rescue
// hand-off and the reason the rescue screen opened. The layouts, boosters and popups come with the HUD.
#include <optional>

#include "core/helpers/Singleton.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"

class Rescue;
class TargetLevel;
class UIGameWin;
class UILoseNormal;

class GamePlayUI : public Singleton<GamePlayUI> {
public:
    engine::Ref<TargetLevel> targetLevel;
    engine::Ref<UIGameWin> uiWin;
    engine::Ref<UILoseNormal> uiLose;
    engine::Ref<Rescue> recueScreen;  // the rescue screen of the screen stack
    GameOverReason currentGameOverReson = GameOverReason::OUT_OF_MOVES;
    bool ingameUIHidden = false;
    // The layout asked for last, and whether the boosters show (the layouts come with the HUD).
    std::optional<GameMode> layout;
    bool boostersShown = true;
    int popupsClosed = 0;

    static constexpr float kRescueDelaySeconds = 0.25f;

    // The reason, the game-over sound, and the rescue screen 0.25 s later.
    void ShowRescue(GameOverReason reason);
    engine::Routine ShowRescueScreen();
    void HideIngameUI() { ingameUIHidden = true; }
    void ShowUIClassic() { layout = GameMode::CLASSIC; }
    void ShowUIAdvanture(const GamePlay::TargetLevel& /*target*/) { layout = GameMode::ADVANCE; }
    void ShowUiTutorial(bool isShow) { boostersShown = isShow; }
    void ClosePopup() { ++popupsClosed; }
    void UpdateTargetLevel(const GamePlay::TargetLevel& target, bool keepBlock);
};
