#include "ui/settings/UISettingView.h"

#include <algorithm>
#include <string>

#include "engine/tween/TweenAnimation.h"
#include "ui/BannerRoom.h"
#include "ui/UiBuild.h"
#include "ui/settings/UISetting.h"

namespace {
using engine::Vector2;
namespace Colors = UiBuild::Colors;

// The card keeps to the upper half: the MREC of the end screens it opens over covers the lower half.
constexpr Vector2 kCardSize{1000, 620};
constexpr Vector2 kCardAnchor{0.5f, 0.672f};
constexpr Vector2 kSwitchSize{200, 100};
constexpr Vector2 kLinkSize{320, 100};
constexpr float kRowLabelX = 0.17f, kSwitchX = 0.42f, kLinkX = 0.78f;
constexpr float kRowY[] = {0.66f, 0.42f, 0.18f};

// A button without the shared click: the popup's handler plays it, so the tap is heard once.
engine::Button* SilentButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                             Vector2 anchor, Vector2 size, engine::Color color) {
    engine::Image* face = UiBuild::Panel(name, parent, anchor, size, color);
    face->cornerRadius = std::min(size.x, size.y) * 0.3f;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    UiBuild::AddLabel(UiBuild::Stretched("Text", face->transform()), caption, std::min(56.f, size.y * 0.45f),
                      Colors::kPaper, true);
    return button;
}

engine::Text* Caption(engine::Button* button) {
    return button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
}

// One switch row: its name on the left, its ON/OFF button on the right.
engine::Button* SwitchRow(const std::string& buttonName, const std::string& title, engine::Transform* card,
                          float y) {
    UiBuild::Label("txt" + title, card, title, {kRowLabelX, y}, {280, 90}, 46, Colors::kInk, true);
    return SilentButton(buttonName, card, UISetting::kOn, {kSwitchX, y}, kSwitchSize, UISetting::kOnColor);
}

void AddPopIn(engine::GameObject* object) {
    auto* pop = object->AddComponent<engine::TweenAnimation>();
    pop->kind = engine::TweenAnimationKind::Scale;
    pop->from = {0.8f, 0.8f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.25f;
    pop->ease = engine::Ease::OutBack;
}
}  // namespace

UISetting* BuildSettingPopup(engine::Transform* parent) {
    engine::GameObject* object = UiBuild::Stretched("uISetting", parent);
    auto* setting = object->AddComponent<UISetting>();
    engine::Transform* root = object->transform();
    UiBuild::Backdrop("Shade", root, Colors::kShade);
    engine::Image* cardImage = UiBuild::Panel("Card", root, kCardAnchor, kCardSize, Colors::kPanel);
    cardImage->cornerRadius = 48;
    AddPopIn(cardImage->gameObject());
    BannerRoom::Keep(cardImage->gameObject());
    engine::Transform* card = cardImage->transform();
    UiBuild::Label("txtTitle", card, "SETTINGS", {0.5f, 0.88f}, {600, 100}, 68, Colors::kAccentDark, true);

    // The switches on the left, the links on the right.
    setting->btnMusic = SwitchRow("btnMusic", "MUSIC", card, kRowY[0]);
    setting->txtMusic = Caption(setting->btnMusic.get());
    setting->btnSound = SwitchRow("btnSound", "SOUND", card, kRowY[1]);
    setting->txtSound = Caption(setting->btnSound.get());
    setting->btnVibration = SwitchRow("btnVibration", "VIBRATION", card, kRowY[2]);
    setting->txtVibro = Caption(setting->btnVibration.get());
    setting->btnRate =
        UiBuild::LabelledButton("btnRate", card, "RATE US", {kLinkX, kRowY[0]}, kLinkSize, Colors::kAccent);
    setting->btnRate->onClick.AddListener(setting, [setting] { setting->Rate(); });
    setting->btnFB = UiBuild::LabelledButton("btnFB", card, "OUR PAGE", {kLinkX, kRowY[1]}, kLinkSize,
                                             {0.25f, 0.42f, 0.85f, 1});
    setting->btnTK = UiBuild::LabelledButton("btnTK", card, "OUR VIDEOS", {kLinkX, kRowY[2]}, kLinkSize,
                                             {0.12f, 0.12f, 0.16f, 1});
    setting->btnClose = SilentButton("btnClose", card, "X", {0.94f, 0.88f}, {90, 90}, Colors::kAccentDark);
    setting->btnClose->onClick.AddListener(setting, [setting] { setting->Close(); });

    object->SetActive(false);
    return setting;
}
