/*
 * Reads the stored level into levelNow for the label and later advances the stored value from that
 * copy.
 */
#include "core/level/LevelControl.h"

#include "core/helpers/SaturatingMath.h"
#include "engine/prefs/Prefs.h"

void LevelControl::Init() {
    levelNow = GetLevel();
    if (!levelText) return;
    levelText->gameObject()->SetActive(true);
    levelText->text = "LEVEL " + std::to_string(levelNow + 1);
}

int LevelControl::GetLevel() const {
    return engine::Prefs::GetInt(LEVEL_KEY, 0);
}

void LevelControl::SetNextLevel() {
    // levelNow itself is unchanged, so calling this twice after one Init stores the same level.
    engine::Prefs::SetInt(LEVEL_KEY, SaturatingAdd(levelNow, 1));
}

void LevelControl::HideLevel() {
    if (levelText) levelText->gameObject()->SetActive(false);
}
