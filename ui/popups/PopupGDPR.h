#pragma once
// A one-time thank-you popup with agree and disagree buttons that records the answer. The ad consent
// does not depend on it; nothing in the game opens it.
//   "showGDPR" (int, default 0): 1 once the popup was shown.
//   "agreeGDPR" (int, default 0): 1 agreed, 2 disagreed.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/UICanvasPopup.h"

class PopupGDPR : public UICanvasPopup {
public:
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> icon;  // authored; code never writes it

    // True when it was shown before; otherwise marks it shown, opens it and answers false.
    bool IsChecked();
    void OnClickAgree();
    void OnClikNoAgree();
    void Show(bool _isShown, bool isHideMain) override;

    // The popup with its look, hidden, under `parent`; the buttons are "btnAgree" and "btnNoAgree".
    static PopupGDPR* Create(engine::Transform* parent);
};
