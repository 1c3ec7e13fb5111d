/*
 * Makes a tap on the background button close the screen.
 */
#include "ui/popups/UICanvasPopup.h"

void UICanvasPopup::Awake() {
    if (!btnBG) return;
    btnBG->onClick.AddListener(this, [this] { Show(false, true); });
}
