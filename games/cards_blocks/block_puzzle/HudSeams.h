#pragma once
// The pieces of the block puzzle's HUD the rules call: the combo gauge, the goal panels and the score
// effects. For now each keeps what it is given; their looks and motions come with the HUD.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/SpriteLayer.h"

class SliderCombo : public engine::Behaviour {
public:
    int currentCombo = 0;
    int target = 3;
    std::vector<int> targetsSet;  // every step the rules asked for, in order

    void SetTarget(int value) {
        target = value;
        targetsSet.push_back(value);
    }
    void Play() {}
};

// A goal display: one icon and count per goal id, or the score to reach.
class TargetPopup : public engine::Behaviour {
public:
    std::vector<engine::Ref<SpriteLayer>> iconTargets;
    std::vector<engine::Ref<engine::Text>> txtNumberTarget;
    engine::Ref<engine::Text> txtTargetScore;
    std::optional<GamePlay::TargetLevel> shownTarget;
    int setTargetCalls = 0;

    virtual void SetTarget(const GamePlay::TargetLevel& data, bool keepBlock);
    virtual void SetTargetScore(int score);
    void ClosePopup() { gameObject()->SetActive(false); }
};

// The HUD's goal panel: the icons the gems fly to.
class TargetLevel : public TargetPopup {
public:
    engine::Ref<engine::Text> txtCurrentScore;
    std::vector<int> iconGoalIds;  // the goal id each icon stands for

    void SetTarget(const GamePlay::TargetLevel& data, bool keepBlock) override;
    void SetTargetScore(int score) override;
    // The first goal icon whose sprite is named `name` (the goal id in decimal); none when none is.
    engine::Transform* GetIconTarget(const std::string& name) const;
    void Show(bool isShow) { gameObject()->SetActive(isShow); }
};

class FxCombo : public engine::Behaviour {
public:
    bool shown = false;
    int comboCount = 0;
    int shows = 0;
    engine::Vector3 position;
    void Show(engine::Vector3 at, int count) {
        shown = true;
        position = at;
        comboCount = count;
        ++shows;
    }
    void Close() { shown = false; }
};

class FxVoice : public engine::Behaviour {
public:
    int plays = 0;
    int lastAddscore = 0;
    engine::Vector3 position;
    void Play(engine::Vector3 at, int addScore) {
        position = at;
        lastAddscore = addScore;
        ++plays;
    }
    void Play() { ++plays; }
};

class FxHighScore : public engine::Behaviour {
public:
    int plays = 0;
    void Play() { ++plays; }
};
