/*
 * Builds a single message dialog in code and shows or hides it by switching its object on and off.
 * The ad manager's showNotice is linked to it at program start, so a notice travels from there
 * through Instance to Show. Instance makes sure BuildDialog is registered under the template name
 * before it asks the singleton base for the object. isShow tells Start whether Show has been
 * called already.
 */
#include "ui/popups/PopupDialogCanvas.h"

#include "engine/core/Scene.h"
#include "services/ads/GameFlowLink.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
// The ad layer's "No Video!" and "No Internet!" come up in this dialog.
[[maybe_unused]] const bool kLinkedBelow = [] {
    // This runs during static initialisation and merely stores the function; the dialog is not
    // asked for until a notice comes.
    TalmorAdManager::showNotice = [](const std::string& text) {
        if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show(text);
    };
    return true;
}();

void BuildDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<PopupDialogCanvas>();
    engine::GameObject* canvas =
        UiBuild::CanvasRoot("Canvas", PopupDialogCanvas::kSortingOrder, root.transform());
    UiBuild::Backdrop("Shade", canvas->transform(), Theme::kPopupShade);
    engine::Image* card = UiBuild::Panel("Card", canvas->transform(),
                                         {.size = {860, 520}, .offset = {0, 40}, .color = Theme::kPanel});
    card->cornerRadius = 48;
    dialog->text = UiBuild::Label("text", card->transform(),
                                  {.size = {760, 220},
                                   .offset = {0, 80},
                                   .fontSize = Theme::TextSize::kLarge,
                                   .color = Theme::kInk,
                                   .bold = true,
                                   .minFontSize = 10});
    // clickSound is off because Hide, which this button calls, plays the click itself; with both,
    // one tap would sound twice.
    dialog->btnClose = UiBuild::LabelledButton("btnClose", card->transform(),
                                               {.caption = "OK",
                                                .size = {420, 140},
                                                .offset = {0, -150},
                                                .color = Theme::kAccent,
                                                .look = UiBuild::ButtonLook::Pill,
                                                .clickSound = false});
}
}  // namespace

PopupDialogCanvas* PopupDialogCanvas::Instance() {
    if (!engine::Templates::Has(singletonAttribute.Name)) RegisterTemplate();
    return Singleton<PopupDialogCanvas>::Instance();
}

void PopupDialogCanvas::RegisterTemplate() {
    engine::Templates::Register(singletonAttribute.Name, BuildDialog);
}

void PopupDialogCanvas::OnAwake() {
    if (isDestroy) return;
    if (btnClose) btnClose->onClick.AddListener(this, [this] { Hide(); });
}

void PopupDialogCanvas::Start() {
    // A dialog that was made but not shown is put away here. Show sets isShow before it activates
    // the object, so one opened ahead of its Start stays up.
    if (!isShow) Hide();
}

void PopupDialogCanvas::Show(const std::string& txt) {
    isShow = true;
    if (text) text->text = txt;
    gameObject()->SetActive(true);
}

void PopupDialogCanvas::Hide() {
    if (IsDestroyPending()) return;
    gameObject()->SetActive(false);
    isShow = false;
    GameFlowLink::PlaySoundButton();
}
