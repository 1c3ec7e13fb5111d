/*
 * Draws a goal as icons with counts or as a single score, for both the banner and the HUD panel.
 * SetTarget records the goal and picks the form; SetTargetScore is virtual, so the panel can add
 * the running score on that path. With keepBlock false the slots are laid out afresh, and with it
 * true an existing layout is only updated and ticked off.
 */
#include "games/cards_blocks/block_puzzle/TargetPopup.h"

#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"

namespace {
constexpr int kLastPlainId = 9;  // above it the goal is a gem or the plain block, shown by its icon

// The lists run parallel to the icons but may be shorter; a missing entry comes back as null and
// callers skip it.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

SpriteRef GoalIcon(int id) {
    BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
    const ShapeThemeData* theme = spawner ? spawner->shapeThemeData.get() : nullptr;
    if (!theme) return nullptr;
    const SpriteRef sprite = theme->GetSpriteCurrentTheme(id);
    // Id 9 returns its theme sprite directly, while id 10 first looks for a gem icon and falls
    // back to that sprite.
    if (id <= kLastPlainId) return sprite;
    const SpriteRef gem = theme->GetGemIcon(sprite);
    return gem ? gem : sprite;
}

void TargetPopup::Start() {
    if (ClosesItself()) Invoke(kCloseSeconds, [this] { ClosePopup(); });
}

void TargetPopup::ClosePopup() {
    ExtentionMethods::Deactivate(gameObject());
}

void TargetPopup::SetTarget(const GamePlay::TargetLevel& data, bool keepBlock) {
    shownTarget = data;
    ++setTargetCalls;
    if (txtLevel)
        if (GameProgressManager* progress = GameProgressManager::Instance())
            txtLevel->text = "LEVEL " + std::to_string(progress->level());
    if (data.targetScore == -1)
        SetTargetBlock(data.numberTargetBlocks, data.targetBlocks, keepBlock);
    else
        SetTargetScore(data.targetScore);
}

void TargetPopup::SetTargetScore(int score) {
    if (txtTargetScore) txtTargetScore->text = std::to_string(score);
    if (targetScore) targetScore->SetActive(true);
    for (const auto& icon : iconTargets)
        if (icon) icon->gameObject()->SetActive(false);
}

void TargetPopup::SetTargetBlock(const std::vector<int>& numbers, const std::vector<int>& ids,
                                 bool keepBlock) {
    if (targetScore) targetScore->SetActive(false);
    const size_t n = std::min(numbers.size(), ids.size());
    for (size_t i = 0; i < iconTargets.size(); ++i) {
        SpriteLayer* icon = iconTargets[i].get();
        engine::Text* count = At(txtNumberTarget, i);
        engine::GameObject* completed = At(completedIcons, i);
        if (!icon) continue;
        const bool inGoal = i < n;
        // For counts {3, 0}, a fresh layout shows slot 0 and hides slot 1. An update instead
        // leaves slot 1's icon visible and swaps its count for the tick.
        if (!keepBlock) {
            const bool shown = inGoal && numbers[i] != 0;
            icon->gameObject()->SetActive(shown);
            if (count) count->gameObject()->SetActive(shown);
            if (completed) completed->SetActive(false);
        } else if (inGoal && numbers[i] == 0) {
            if (count) count->gameObject()->SetActive(false);
            if (completed) completed->SetActive(true);
        }
        // Slots beyond the goal have no id or count to read, so the indexing below must not be
        // reached for them.
        if (!inGoal) continue;
        icon->SetSprite(GoalIcon(ids[i]));
        if (count) count->text = std::to_string(numbers[i]);
    }
}

void TargetLevel::SetTarget(const GamePlay::TargetLevel& data, bool keepBlock) {
    // The ids are kept in slot order, which lets GetIconTarget go from a name to the icon at the
    // same index.
    iconGoalIds = data.targetBlocks;
    TargetPopup::SetTarget(data, keepBlock);
}

void TargetLevel::SetTargetScore(int score) {
    TargetPopup::SetTargetScore(score);
    if (ScoreManager* manager = ScoreManager::Instance(); manager && txtCurrentScore)
        txtCurrentScore->text = std::to_string(manager->Score);
}

engine::Transform* TargetLevel::GetIconTarget(const std::string& name) const {
    // Hidden icons are passed over, so an id laid out with a count of 0 is not found. An icon
    // ticked off during play stays active and still matches.
    for (size_t i = 0; i < iconTargets.size() && i < iconGoalIds.size(); ++i)
        if (iconTargets[i] && iconTargets[i]->gameObject()->activeSelf() &&
            std::to_string(iconGoalIds[i]) == name)
            return iconTargets[i]->transform();
    return nullptr;
}
