#pragma once
// A one-line message box with a close button ("No Internet!", "No Video!", "Not Enough Key"). It makes
// itself from the template "Popup/PopupDialogCanvas" on first use and stays across scene loads, so any
// code can show it at any time; showing it while open only replaces the text.
#include <string>

#include "core/helpers/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
public:
    static inline const SingletonAttribute singletonAttribute{"Popup/PopupDialogCanvas", true};
    // Above the game's screens and the tea break.
    static constexpr int kSortingOrder = 950;

    // The live dialog, made from its template (registered here when missing) the first time.
    static PopupDialogCanvas* Instance();
    static void RegisterTemplate();

    bool isShow = false;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> btnClose;

    void OnAwake() override;
    void Start() override;
    void Show(const std::string& txt);
    // Plays the button click; does nothing once the popup is gone.
    void Hide();
};
