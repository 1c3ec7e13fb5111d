/*
 * Puts an agree or disagree question to the player once and keeps both the fact that it was shown
 * and the answer in Prefs. IsChecked is the way in: it reads the shown mark and, when that is
 * missing, sets it and opens the popup. The two answer buttons store their value and close through
 * Show; the background button closes without storing one. Create must have been called first, and
 * leaves the popup hidden.
 */
#include "ui/popups/PopupGDPR.h"

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
constexpr const char* kShownKey = "showGDPR";
constexpr const char* kAgreeKey = "agreeGDPR";
}  // namespace

bool PopupGDPR::IsChecked() {
    if (engine::Prefs::GetInt(kShownKey, 0) == 1) return true;
    // The mark is set on opening, not on answering. A player who closes the popup by its
    // background is not asked again, and agreeGDPR keeps its earlier value, or 0 when it was never
    // written.
    engine::Prefs::SetInt(kShownKey, 1);
    Show(true, true);
    return false;
}

void PopupGDPR::OnClickAgree() {
    engine::Prefs::SetInt(kAgreeKey, 1);
    Show(false, true);
}

void PopupGDPR::OnClikNoAgree() {
    // Disagreeing is stored as 2 and not 0, because 0 is what an unanswered question reads as.
    engine::Prefs::SetInt(kAgreeKey, 2);
    Show(false, true);
}

void PopupGDPR::Show(bool _isShown, bool isHideMain) {
    UICanvasPopup::Show(_isShown, isHideMain);
    // The text is written after the base call, and just when that call left the popup open;
    // closing leaves it alone.
    if (isShow && txtName) txtName->text = "Thanks for playing\nSerolin";
}

PopupGDPR* PopupGDPR::Create(engine::Transform* parent) {
    engine::BuildScope scope;  // the fields are wired before anything wakes
    engine::GameObject* root = UiBuild::CanvasRoot("PopupGDPR", 940, parent);
    auto* popup = root->AddComponent<PopupGDPR>();
    engine::Image* shade = UiBuild::Backdrop("btnBG", root->transform(), Theme::kPopupShade);
    // This must be set before the popup wakes: UICanvasPopup::Awake returns early on a null btnBG,
    // and the background would then not close anything.
    popup->btnBG = shade->gameObject()->AddComponent<engine::Button>();
    engine::Image* card =
        UiBuild::Panel("Card", root->transform(), {.size = {880, 760}, .color = Theme::kPanel});
    card->cornerRadius = 48;
    popup->icon = UiBuild::Panel("icon", card->transform(),
                                 {.size = {180, 180},
                                  .offset = {0, 220},
                                  .color = Theme::kAccent,
                                  .shape = engine::Image::Shape::Circle});
    popup->txtName = UiBuild::Label("txtName", card->transform(),
                                    {.size = {760, 180},
                                     .offset = {0, 20},
                                     .fontSize = Theme::TextSize::kHeading,
                                     .color = Theme::kInk,
                                     .bold = true,
                                     .minFontSize = 10});
    // Both answer buttons keep a plain pointer to the popup in their handlers and register it as
    // the listener's owner.
    UiBuild::LabelledButton("btnNoAgree", card->transform(),
                            {.caption = "Disagree",
                             .size = {340, 130},
                             .offset = {-200, -250},
                             .color = {0.55f, 0.55f, 0.6f, 1},
                             .look = UiBuild::ButtonLook::Pill,
                             .clickSound = false})
        ->onClick.AddListener(popup, [popup] { popup->OnClikNoAgree(); });
    UiBuild::LabelledButton("btnAgree", card->transform(),
                            {.caption = "Agree",
                             .size = {340, 130},
                             .offset = {200, -250},
                             .color = Theme::kAccent,
                             .look = UiBuild::ButtonLook::Pill,
                             .clickSound = false})
        ->onClick.AddListener(popup, [popup] { popup->OnClickAgree(); });
    root->SetActive(false);
    return popup;
}
