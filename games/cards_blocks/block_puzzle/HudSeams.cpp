/*
 * Fills the goal panels and finds the icon that belongs to a goal. A target is either a score or a
 * list of blocks with counts, and SetTarget chooses between the two. TargetLevel also remembers
 * the goal ids, so that GetIconTarget can later match a block's name to the icon in the same
 * position.
 */
#include "games/cards_blocks/block_puzzle/HudSeams.h"

#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"

namespace {

// A goal's icon: the theme sprite of a colour, the icon of a gem.
SpriteRef GoalIcon(int id) {
    BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
    const ShapeThemeData* theme = spawner ? spawner->shapeThemeData.get() : nullptr;
    if (!theme) return nullptr;
    const SpriteRef sprite = theme->GetSpriteCurrentTheme(id);
    // Gem icons are looked up by the gem's theme sprite, so that sprite is fetched first in both
    // cases.
    return id >= block_ids::kFirstGem ? theme->GetGemIcon(sprite) : sprite;
}

}  // namespace

void TargetPopup::SetTarget(const GamePlay::TargetLevel& data, bool /*keepBlock*/) {
    shownTarget = data;
    ++setTargetCalls;
    // A targetScore of -1 marks a block goal; any other value shows the score and leaves the icons
    // untouched.
    if (data.targetScore != -1) {
        SetTargetScore(data.targetScore);
        return;
    }
    // Runs over the icons, not the goals: with three icons and two goals the third is hidden and
    // its sprite cleared, while goals beyond the last icon are not shown.
    for (size_t i = 0; i < iconTargets.size(); ++i) {
        const bool used = i < data.targetBlocks.size();
        if (iconTargets[i]) {
            iconTargets[i]->gameObject()->SetActive(used);
            iconTargets[i]->SetSprite(used ? GoalIcon(data.targetBlocks[i]) : nullptr);
        }
        if (i < txtNumberTarget.size() && txtNumberTarget[i] && i < data.numberTargetBlocks.size())
            txtNumberTarget[i]->text = std::to_string(data.numberTargetBlocks[i]);
    }
}

void TargetPopup::SetTargetScore(int score) {
    if (txtTargetScore) txtTargetScore->text = std::to_string(score);
}

void TargetLevel::SetTarget(const GamePlay::TargetLevel& data, bool keepBlock) {
    // Kept in the order of the icons, since GetIconTarget pairs the two lists by position.
    iconGoalIds = data.targetBlocks;
    TargetPopup::SetTarget(data, keepBlock);
}

void TargetLevel::SetTargetScore(int score) {
    TargetPopup::SetTargetScore(score);
    if (ScoreManager* manager = ScoreManager::Instance(); manager && txtCurrentScore)
        txtCurrentScore->text = std::to_string(manager->Score);
}

// The name is a block id in decimal, so "11" finds the icon of goal 11. Hidden icons are skipped,
// the first match wins, and nullptr means no visible icon has that id.
engine::Transform* TargetLevel::GetIconTarget(const std::string& name) const {
    for (size_t i = 0; i < iconTargets.size() && i < iconGoalIds.size(); ++i)
        if (iconTargets[i] && iconTargets[i]->gameObject()->activeSelf() &&
            std::to_string(iconGoalIds[i]) == name)
            return iconTargets[i]->transform();
    return nullptr;
}
