#include "ui/popups/PopupDialogCanvas.h"

#include "engine/core/Scene.h"
#include "services/ads/GameFlowLink.h"
#include "ui/Theme.h"
#include "ui/popups/PopupBuilders.h"

namespace {
void BuildDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<PopupDialogCanvas>();
    engine::GameObject* canvas =
        PopupBuilders::CanvasRoot("Canvas", PopupDialogCanvas::kSortingOrder, root.transform());
    PopupBuilders::Backdrop("Shade", canvas->transform(), Theme::kPopupShade);
    engine::Image* card =
        PopupBuilders::Panel("Card", canvas->transform(), {0, 40}, {860, 520}, Theme::kPanel);
    card->cornerRadius = 48;
    dialog->text =
        PopupBuilders::Label("text", card->transform(), "", {0, 80}, {760, 220}, 72, Theme::kInk, true);
    dialog->btnClose = PopupBuilders::LabelledButton("btnClose", card->transform(), "OK", {0, -150},
                                                     {420, 140}, Theme::kAccent);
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
