#include "ui/popups/UICanvasPopup.h"

void UICanvasPopup::Awake() {
    if (!btnBG) return;
    engine::Ref<UICanvasPopup> self(this);
    btnBG->onClick.AddListener([self] {
        if (self) self->Show(false, true);
    });
}
