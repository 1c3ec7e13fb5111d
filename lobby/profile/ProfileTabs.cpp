/*
 * Switches tabs by toggling objects; the tabs and contents are walked apart, so their lists may
 * differ in length.
 */
#include "lobby/profile/ProfileTabs.h"

// True means the tab can be chosen, so the current one gets false.
void ButtonTabAvatar::ToggleInteractable(bool isOn) {
    if (arrVisuals.size() > 0 && arrVisuals[0]) arrVisuals[0]->SetActive(isOn);
    if (arrVisuals.size() > 1 && arrVisuals[1]) arrVisuals[1]->SetActive(!isOn);
}

namespace ProfileTabs {
void Show(std::vector<ButtonTabAvatar>& tabs, const std::vector<engine::Ref<engine::GameObject>>& contents,
          int current) {
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) tabs[i].ToggleInteractable(current != i);
    for (int i = 0; i < static_cast<int>(contents.size()); ++i)
        if (contents[i]) contents[i]->SetActive(i == current);
}
}  // namespace ProfileTabs
