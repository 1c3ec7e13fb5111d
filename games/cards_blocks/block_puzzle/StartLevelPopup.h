#pragma once
// A level's start popup on the map: its number, its stars and its goal (blocks or a score), with
// Play. While it is open the drum does not turn.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/SpriteLayer.h"

class StartLevelPopup : public engine::Behaviour {
public:
    static constexpr float kDestroySeconds = 0.5f;

    int stars = 0;
    int level = 1;
    engine::Ref<engine::Text> txtLevel;
    std::vector<engine::Ref<engine::GameObject>> starObjects;
    std::vector<engine::Ref<SpriteLayer>> iconTargets;  // each in its slot, its parent
    std::vector<engine::Ref<engine::Text>> txtNumberTarget;
    engine::Ref<engine::GameObject> targetScore;  // the score goal's box
    engine::Ref<engine::GameObject> infoxBox;     // the block goal's box
    engine::Ref<engine::Text> txtTargetScore;
    engine::Ref<engine::Button> btnPlay, btnClose;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetTargetLevel(const GamePlay::TargetLevel& target, int value);
    void SetTarget(const GamePlay::TargetLevel& target);
    void SetTargetBlock(const std::vector<int>& numbers, const std::vector<int>& ids);
    virtual void SetTargetScore(int score);
    void UpdateUI();
    void Show(bool isShow);
    void OnPlayButtonPressed();

private:
    bool closing_ = false;
};
