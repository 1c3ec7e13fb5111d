#pragma once
// The goal displays: the level-start banner and the HUD's goal panel. One icon and count per goal
// id (a gem shows its gem icon), ticked off as a count reaches 0 during play; or the score to reach.
// A banner closes itself a second after it appears; the HUD's panel stays.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/SpriteLayer.h"

class TargetPopup : public engine::Behaviour {
public:
    static constexpr float kCloseSeconds = 1;

    std::vector<engine::Ref<SpriteLayer>> iconTargets;
    std::vector<engine::Ref<engine::Text>> txtNumberTarget;
    std::vector<engine::Ref<engine::GameObject>> completedIcons;  // a slot may have none
    engine::Ref<engine::GameObject> targetScore;                  // the score goal's box
    engine::Ref<engine::Text> txtTargetScore;
    engine::Ref<engine::Text> txtLevel;  // may be missing
    std::optional<GamePlay::TargetLevel> shownTarget;
    int setTargetCalls = 0;

    void Start() override;
    virtual void SetTarget(const GamePlay::TargetLevel& data, bool keepBlock);
    virtual void SetTargetScore(int score);
    void SetTargetBlock(const std::vector<int>& numbers, const std::vector<int>& ids, bool keepBlock);
    void ClosePopup();

protected:
    virtual bool ClosesItself() const { return true; }
};

// The HUD's goal panel: the icons the gems fly to, and the score so far beside a score goal.
class TargetLevel : public TargetPopup {
public:
    engine::Ref<engine::Text> txtCurrentScore;
    std::vector<int> iconGoalIds;  // the goal id each icon stands for

    void SetTarget(const GamePlay::TargetLevel& data, bool keepBlock) override;
    void SetTargetScore(int score) override;
    // The first goal icon whose sprite is named `name` (the goal id in decimal); none when none is.
    engine::Transform* GetIconTarget(const std::string& name) const;
    void Show(bool isShow) { gameObject()->SetActive(isShow); }

protected:
    bool ClosesItself() const override { return false; }
};

// The icon of a goal id in the current theme: a gem's (ids above 9) gem icon where it has one.
SpriteRef GoalIcon(int id);
