#pragma once
// The block puzzle's HUD: the header of each mode (score and best in the endless mode, the goal and
// level in the level mode), the two boosters, the back button, the goal panel, the hand-off to the
// rescue screen and the booster top-up.
#include <optional>

#include "core/helpers/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/IngameButton.h"

class GetmorePopup;
class Rescue;
class TargetLevel;
class UIGameWin;
class UILoseNormal;

class GamePlayUI : public Singleton<GamePlayUI> {
public:
    static constexpr float kRescueDelaySeconds = 0.25f;
    static constexpr float kHintCloseSeconds = 0.3f;
    static inline const std::string kHomePlacement = "inter_choose_home";

    bool showHightScore = true;
    GameOverReason currentGameOverReson = GameOverReason::OUT_OF_MOVES;
    engine::Ref<GetmorePopup> getmorePopup;
    engine::Ref<engine::GameObject> targetTitle;
    engine::Ref<TargetLevel> targetLevel;
    engine::Ref<engine::GameObject> scoreLevelLabel, scoreLevel, bestScore;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<IngameButton> btnRotate, btnGenerateShape;
    engine::Ref<UIGameWin> uiWin;
    engine::Ref<UILoseNormal> uiLose;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::GameObject> popup;  // an opening hint, when the scene has one
    engine::Ref<Rescue> recueScreen;        // the rescue screen of the screen stack

    // The header shown last, whether the boosters show, and whether the end hid the controls.
    std::optional<GameMode> layout;
    bool boostersShown = true;
    bool ingameUIHidden = false;

    void Start() override;
    void ShowUIClassic();
    void ShowUIAdvanture(const GamePlay::TargetLevel& target);
    void UpdateTargetLevel(const GamePlay::TargetLevel& target, bool keepBlock);
    void ShowUiTutorial(bool isShow);
    void HideIngameUI();
    // The reason, the game-over sound, and the rescue screen 0.25 s later.
    void ShowRescue(GameOverReason reason);
    engine::Routine ShowRescueScreen();
    void ClosePopup();
    void OnBtnBackPressed();
    void ShowGetMorePopup(bool isShow, TypeButton type);
    void ShowAlert() {}
    void CloseAlert() {}

private:
    void ShowBoosters(bool isShow);
};
