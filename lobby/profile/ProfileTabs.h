#pragma once
// The tabs of the profile window and of its profile page. A tab's index is its place in the screen's
// tab and content lists.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace LobbyDecoration {
enum class TabType : int { PROFILE = 0, LEVEL = 1 };
}

namespace UserLevel {
enum class TabType : int { AVATAR = 0, FRAME = 1 };
}

// A tab's button with its two looks: 0 a tab that can be chosen, 1 the current tab.
struct ButtonTabAvatar {
    engine::Ref<engine::Button> buttonChoose;
    std::vector<engine::Ref<engine::GameObject>> arrVisuals;

    void ToggleInteractable(bool isOn);
};

namespace ProfileTabs {
// Tab `current` looks current and only its content shows.
void Show(std::vector<ButtonTabAvatar>& tabs, const std::vector<engine::Ref<engine::GameObject>>& contents,
          int current);
}  // namespace ProfileTabs
