#pragma once
// "expect_buttons_clear": walks the active, interactable buttons of every loaded scene (cut by the scroll
// views' masks) and fails naming each one something stands in the way of: another element drawn over
// part of it (a tab bar over a room's button), a banner or an MREC, or the open collapsible banner's
// edge cutting it. A button under a screen or a popup's shade at every point is not on show and is left
// alone; so is one the open banner wholly hides (it lies over the lower screen until it is collapsed),
// and a list's rows run on under it as under the list's edge.
#include <string>
#include <vector>

// What the step finds now, one line a button (empty when every button is clear).
std::vector<std::string> ButtonsInTheWay();
void RegisterButtonsClearStep();
