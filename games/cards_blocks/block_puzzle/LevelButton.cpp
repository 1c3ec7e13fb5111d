/*
 * Shows one level's state on the drum and passes a press on to MapBoard. MapBoard reuses the
 * buttons for other levels, calling SetLevel and then ChangeType, which redraws the colour, glow
 * and number.
 */
#include "games/cards_blocks/block_puzzle/LevelButton.h"

#include "engine/render/Camera.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/MapBoard.h"

// With maxLevel 7, level 6 is Unlocked, 7 is Avalable and 8 is Lock. Levels of 0 or less are Lock
// too, as long as maxLevel is 1 or more.
LevelButton::TypeLevel LevelButton::TypeOf(int level, int maxLevel) {
    if (level > 0 && level < maxLevel) return TypeLevel::Unlocked;
    if (level == maxLevel) return TypeLevel::Avalable;
    return TypeLevel::Lock;
}

void LevelButton::UpdateUI() {
    if (fxLight) fxLight->SetActive(currentLevel == TypeLevel::Avalable);
    if (txtLevel) {
        txtLevel->gameObject()->SetActive(currentLevel != TypeLevel::Lock);
        txtLevel->text = std::to_string(level);
    }
    const auto index = static_cast<size_t>(currentLevel);
    // A type with no entry in Datas keeps the colour it had.
    if (meshRenderer && index < Datas.size()) meshRenderer->color = Datas[index];
}

void LevelButton::OnPressButton() {
    MapBoard* map = MapBoard::Instance();
    if (!map || level < 1 || level > map->maxLevel()) return;
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonClickSound();
    map->ShowPlayPopup(level);
}

void LevelButton::ChangeType(TypeLevel type) {
    currentLevel = type;
    UpdateUI();
}

void LevelButton::SetLevel(int value) {
    level = value;
    if (txtLevel) txtLevel->text = std::to_string(level);
}

void LevelButton::LateUpdate() {
    MapBoard* map = MapBoard::Instance();
    const engine::Camera* camera = map && map->camera ? map->camera.get() : nullptr;
    if (!camera) return;
    // The discs turned away are culled by the renderer; a number stays off there, where it would
    // read mirrored past the drum's edge.
    const engine::Vector3 outward = transform()->rotation() * engine::Vector3{0, 0, -1};
    const engine::Vector3 toCamera = camera->transform()->position() - transform()->position();
    // Positive while the camera is on the side the disc faces; at exactly edge-on the number is
    // already off.
    const bool facing = engine::Vector3::Dot(outward, toCamera) > 0;
    if (txtLevel) txtLevel->SetEnabled(facing && currentLevel != TypeLevel::Lock);
}
