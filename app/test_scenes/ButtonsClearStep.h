#pragma once
// "expect_buttons_clear": walks the active, interactable buttons of every loaded scene (cut by the scroll
// views' masks) and fails naming the first whose rectangle meets a banner or MREC on screen.
void RegisterButtonsClearStep();
