/*
 * Switches tabs by closing all the panels and then opening one; the panels' own active flags are
 * the record of which is open. Start closes everything before it opens tab 0, because TogglePanel
 * ignores a panel that is already active. A tab's height runs through the tween slot of its index,
 * which SetHeight clears before using it again.
 */
#include "games/cards_blocks/solitaire/ButtonToggleManager.h"

#include "core/sound/SoundManager.h"
#include "engine/ui/RectTransform.h"

void ButtonToggleManager::Start() {
    tweenHeight = {};
    tmpHeight = {};
    for (int i = 0; i < static_cast<int>(buttonsTab.size()) && i < kTabCount; ++i) {
        if (engine::Button* tab = buttonsTab[i].get())
            tab->onClick.AddListener(this, [this, i] { TogglePanel(i, true); });
    }
    DeactivateAllPanels();
    TogglePanel(0, false);
}

// Gives the lowest index if several panels are active.
int ButtonToggleManager::OpenTab() const {
    for (int i = 0; i < static_cast<int>(panels.size()); ++i)
        if (panels[i] && panels[i]->activeSelf()) return i;
    return -1;
}

void ButtonToggleManager::DeactivateAllPanels() {
    for (const auto& panel : panels)
        if (panel) panel->SetActive(false);
    for (int i = 0; i < static_cast<int>(buttonImages.size()) && i < kTabCount; ++i) {
        engine::Image* image = buttonImages[i].get();
        if (!image) continue;
        image->sprite = defaultSprite;
        SetHeight(kDefaultHeight, image, i);
    }
}

void ButtonToggleManager::TogglePanel(int index, bool isPlaySoundBtn) {
    if (index < 0 || index >= static_cast<int>(panels.size()) || index >= kTabCount) return;
    // A click on the open tab ends here, before the sound and the height change.
    if (panels[index] && panels[index]->activeSelf()) return;
    if (isPlaySoundBtn)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    // This also starts the chosen tab towards 92; SetHeight below kills that tween, and the tab
    // goes to 132 instead.
    DeactivateAllPanels();
    if (panels[index]) panels[index]->SetActive(true);
    if (index < static_cast<int>(buttonImages.size()))
        if (engine::Image* image = buttonImages[index].get()) {
            image->sprite = selectedSprite;
            SetHeight(kSelectedHeight, image, index);
        }
}

void ButtonToggleManager::SetHeight(float height, engine::Image* imgInteract, int i) {
    if (!imgInteract || i < 0 || i >= kTabCount) return;
    engine::RectTransform* rect = imgInteract->rectTransform();
    if (!rect) return;
    tweenHeight[i].Kill();
    // Starts from the height of the moment, so a tab interrupted at 110 moves on from 110 without
    // a jump.
    tmpHeight[i] = rect->sizeDelta().y;
    engine::Ref<engine::RectTransform> target(rect);
    // OutBack overshoots before it settles, so a tab growing from 92 to 132 is briefly taller than
    // 132; completion then writes the exact height. The width is read afresh at each step and
    // stays as it is.
    tweenHeight[i] = engine::Tweens::To<float>(
                         rect, [this, i] { return tmpHeight[i]; },
                         [this, i, rect](float value) {
                             tmpHeight[i] = value;
                             rect->SetSizeDelta({rect->sizeDelta().x, value});
                         },
                         height, kHeightSeconds)
                         .SetEase(engine::Ease::OutBack)
                         .OnComplete([this, i, target, height] {
                             tmpHeight[i] = height;
                             if (engine::RectTransform* live = target.get())
                                 live->SetSizeDelta({live->sizeDelta().x, height});
                         });
}
