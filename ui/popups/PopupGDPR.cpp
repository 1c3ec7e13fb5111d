#include "ui/popups/PopupGDPR.h"

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "ui/Theme.h"
#include "ui/popups/PopupBuilders.h"

namespace {
constexpr const char* kShownKey = "showGDPR";
constexpr const char* kAgreeKey = "agreeGDPR";
}  // namespace

bool PopupGDPR::IsChecked() {
    if (engine::Prefs::GetInt(kShownKey, 0) == 1) return true;
    engine::Prefs::SetInt(kShownKey, 1);
    Show(true, true);
    return false;
}

void PopupGDPR::OnClickAgree() {
    engine::Prefs::SetInt(kAgreeKey, 1);
    Show(false, true);
}

void PopupGDPR::OnClikNoAgree() {
    engine::Prefs::SetInt(kAgreeKey, 2);
    Show(false, true);
}

void PopupGDPR::Show(bool _isShown, bool isHideMain) {
    UICanvasPopup::Show(_isShown, isHideMain);
    if (isShow && txtName) txtName->text = "Thanks for playing\nSerolin";
}

PopupGDPR* PopupGDPR::Create(engine::Transform* parent) {
    engine::BuildScope scope;  // the fields are wired before anything wakes
    engine::GameObject* root = PopupBuilders::CanvasRoot("PopupGDPR", 940, parent);
    auto* popup = root->AddComponent<PopupGDPR>();
    engine::Image* shade = PopupBuilders::Backdrop("btnBG", root->transform(), Theme::kPopupShade);
    popup->btnBG = shade->gameObject()->AddComponent<engine::Button>();
    engine::Image* card = PopupBuilders::Panel("Card", root->transform(), {0, 0}, {880, 760}, Theme::kPanel);
    card->cornerRadius = 48;
    popup->icon = PopupBuilders::Panel("icon", card->transform(), {0, 220}, {180, 180}, Theme::kAccent,
                                       engine::Image::Shape::Circle);
    popup->txtName =
        PopupBuilders::Label("txtName", card->transform(), "", {0, 20}, {760, 180}, 60, Theme::kInk, true);
    PopupBuilders::LabelledButton("btnNoAgree", card->transform(), "Disagree", {-200, -250}, {340, 130},
                                  {0.55f, 0.55f, 0.6f, 1})
        ->onClick.AddListener(popup, [popup] { popup->OnClikNoAgree(); });
    PopupBuilders::LabelledButton("btnAgree", card->transform(), "Agree", {200, -250}, {340, 130},
                                  Theme::kAccent)
        ->onClick.AddListener(popup, [popup] { popup->OnClickAgree(); });
    root->SetActive(false);
    return popup;
}
