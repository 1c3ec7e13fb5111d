#pragma once
// The decor panel's three tabs (backgrounds, card backs, card faces): one panel shown at a time, its
// tab raised and drawn selected.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class ButtonToggleManager : public engine::Behaviour {
public:
    static constexpr int kTabCount = 3;
    static constexpr float kDefaultHeight = 92;    // reference px of a tab at rest
    static constexpr float kSelectedHeight = 132;  // ... of the open tab
    static constexpr float kHeightSeconds = 0.25f;

    std::vector<engine::Ref<engine::Button>> buttonsTab;
    std::vector<engine::Ref<engine::GameObject>> panels;
    std::vector<engine::Ref<engine::Image>> buttonImages;
    std::string selectedSprite, defaultSprite;
    std::array<engine::Tween, kTabCount> tweenHeight{};
    std::array<float, kTabCount> tmpHeight{};

    void Start() override;

    void TogglePanel(int index, bool isPlaySoundBtn);
    void DeactivateAllPanels();
    void SetHeight(float height, engine::Image* imgInteract, int i);
    // The tab whose panel shows, -1 for none.
    int OpenTab() const;
};
