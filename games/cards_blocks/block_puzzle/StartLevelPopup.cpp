/*
 * Fills a level's start popup and passes the choice to play it on to the game. A caller gives the
 * level and its goal, which selects either the block slots or the score box. UpdateUI writes the
 * number and stars separately, so it has to run after those fields are set. Turning the object on
 * and off also locks and frees the map through the shared MapBoard::blockScroll.
 */
#include "games/cards_blocks/block_puzzle/StartLevelPopup.h"

#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/MapBoard.h"
#include "games/cards_blocks/block_puzzle/ShapeThemeData.h"

namespace {

engine::GameObject* SlotOf(SpriteLayer* icon) {
    engine::Transform* parent = icon->transform()->parent();
    return parent ? parent->gameObject() : icon->gameObject();
}

}  // namespace

void StartLevelPopup::Start() {
    if (btnPlay)
        btnPlay->onClick.AddListener(this, [this] {
            // The controller gets its mode and level before the map's startLevel callback runs, so
            // the callback finds them already in place.
            OnPlayButtonPressed();
            if (MapBoard* map = MapBoard::Instance(); map && map->startLevel) map->startLevel(level);
        });
    if (btnClose) btnClose->onClick.AddListener(this, [this] { Show(false); });
}

void StartLevelPopup::OnEnable() {
    MapBoard::blockScroll = true;
}

void StartLevelPopup::OnDisable() {
    MapBoard::blockScroll = false;
    if (MapBoard* map = MapBoard::Instance(); map && map->btnContinue)
        map->btnContinue->gameObject()->SetActive(true);
}

void StartLevelPopup::SetTargetLevel(const GamePlay::TargetLevel& target, int value) {
    level = value;
    SetTarget(target);
}

void StartLevelPopup::SetTarget(const GamePlay::TargetLevel& target) {
    // A score of -1 marks a block goal; any other value, 0 included, is shown as a score.
    if (target.targetScore == -1)
        SetTargetBlock(target.numberTargetBlocks, target.targetBlocks);
    else
        SetTargetScore(target.targetScore);
}

void StartLevelPopup::SetTargetBlock(const std::vector<int>& numbers, const std::vector<int>& ids) {
    if (infoxBox) infoxBox->SetActive(true);
    if (targetScore) targetScore->SetActive(false);
    MapBoard* map = MapBoard::Instance();
    const ShapeThemeData* theme = map ? map->shapeThemeData.get() : nullptr;
    // Counts and ids pair up by index and the shorter list decides: 3 counts with 2 ids fill two
    // slots and hide the rest.
    const size_t n = std::min(numbers.size(), ids.size());
    for (size_t i = 0; i < iconTargets.size(); ++i) {
        SpriteLayer* icon = iconTargets[i].get();
        if (!icon) continue;
        engine::GameObject* slot = SlotOf(icon);
        if (i >= n) {
            slot->SetActive(false);
            continue;
        }
        // A count of 0 hides the slot, though its sprite and number are still written.
        slot->SetActive(numbers[i] != 0);
        icon->SetSprite(theme ? theme->GetSpriteCurrentTheme(std::to_string(ids[i])) : nullptr);
        if (i < txtNumberTarget.size() && txtNumberTarget[i])
            txtNumberTarget[i]->text = std::to_string(numbers[i]);
    }
}

void StartLevelPopup::SetTargetScore(int score) {
    if (txtTargetScore) txtTargetScore->text = std::to_string(score);
    if (targetScore) targetScore->SetActive(true);
    if (infoxBox) infoxBox->SetActive(false);
    for (const auto& icon : iconTargets)
        if (icon) SlotOf(icon.get())->SetActive(false);
}

void StartLevelPopup::UpdateUI() {
    if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(level);
    // With stars at 2, the objects at index 0 and 1 are lit and later ones are off.
    for (size_t i = 0; i < starObjects.size(); ++i)
        if (starObjects[i]) starObjects[i]->SetActive(static_cast<int>(i) < stars);
}

void StartLevelPopup::Show(bool isShow) {
    if (isShow) {
        closing_ = false;
        gameObject()->SetActive(true);
        return;
    }
    // A repeated close stops here, so the delayed destruction is not scheduled twice.
    if (closing_) return;
    closing_ = true;
    // The drum is free again at once; the popup goes after its close.
    gameObject()->SetActive(false);
    engine::Destroy(gameObject(), kDestroySeconds);
}

void StartLevelPopup::OnPlayButtonPressed() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonClickSound();
    if (GameController* controller = GameController::Instance.get()) {
        controller->gameMode = GameMode::ADVANCE;
        controller->currentLevel = level;
    }
}
