/*
 * Builds the settings popup's object tree in code and hands the finished UISetting back inactive.
 * The component goes on the stretched root first, then a shade and a card are laid under it, and
 * each button and caption made on the card is stored in the component's fields, which its toggles
 * and label writing work through. Rate and close get their listeners here, while the switches and
 * social links get theirs in UISetting::Awake.
 */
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
// Measured from the bottom, so a larger y moves the card up. On a parent 1920 units tall the
// centre is at about 1290, and a centred card 620 tall ends near 980, just above the middle at
// 960. A taller card needs a higher anchor to stay clear.
constexpr Vector2 kCardAnchor{0.5f, 0.672f};
constexpr Vector2 kSwitchSize{200, 100};
constexpr Vector2 kLinkSize{360, 100};  // "OUR VIDEOS" with room to spare
// Fractions of the card's width. With centred boxes on 1000 units, a row name spans 30 to 310, its
// switch 320 to 520 and a link 600 to 960, so the names have only 10 units to spare before the
// switch.
constexpr float kRowLabelX = 0.17f, kSwitchX = 0.42f, kLinkX = 0.78f;
// Top row first. The step of 0.24 is about 149 units on a card 620 tall, which leaves about 49
// between buttons 100 tall.
constexpr float kRowY[] = {0.66f, 0.42f, 0.18f};

// One switch row: its name on the left, its ON/OFF button on the right.
engine::Button* SwitchRow(const std::string& buttonName, const std::string& title, engine::Transform* card,
                          float y) {
    // This is the fixed row name, an object such as "txtMUSIC"; the component's txtMusic is the
    // ON/OFF caption inside the button.
    UiBuild::Label("txt" + title, card,
                   {.text = title,
                    .anchor = {kRowLabelX, y},
                    .size = {280, 90},
                    .fontSize = Theme::TextSize::kRow,
                    .color = Colors::kInk,
                    .bold = true});
    // Built as ON and green, which stays until WriteLabels puts in the stored state. The button's
    // own click sound is off because the toggles call PlayClick themselves, and a tap would
    // otherwise ask for two.
    return UiBuild::LabelledButton(buttonName, card,
                                   {.caption = UISetting::kOn,
                                    .anchor = {kSwitchX, y},
                                    .size = kSwitchSize,
                                    .color = UISetting::kOnColor,
                                    .clickSound = false});
}

// OutBack overshoots its target, so the object grows from 80% to slightly over full size and then
// settles at 1. It is put on the card alone, so the shade behind does not scale.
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
    engine::Image* cardImage =
        UiBuild::Panel("Card", root, {.anchor = kCardAnchor, .size = kCardSize, .color = Colors::kPanel});
    cardImage->cornerRadius = 48;
    AddPopIn(cardImage->gameObject());
    BannerRoom::Keep(cardImage->gameObject(), BannerRoom::Reach::Open);
    engine::Transform* card = cardImage->transform();
    UiBuild::Label("txtTitle", card,
                   {.text = "SETTINGS",
                    .anchor = {0.5f, 0.88f},
                    .size = {600, 100},
                    .fontSize = Theme::TextSize::kPopupTitle,
                    .color = Colors::kAccentDark,
                    .bold = true});

    // The switches on the left, the links on the right.
    setting->btnMusic = SwitchRow("btnMusic", "MUSIC", card, kRowY[0]);
    // Taken from the button just made, so the text that WriteLabel later changes is the one on the
    // switch's face.
    setting->txtMusic = UiBuild::Caption(setting->btnMusic.get());
    setting->btnSound = SwitchRow("btnSound", "SOUND", card, kRowY[1]);
    setting->txtSound = UiBuild::Caption(setting->btnSound.get());
    setting->btnVibration = SwitchRow("btnVibration", "VIBRATION", card, kRowY[2]);
    setting->txtVibro = UiBuild::Caption(setting->btnVibration.get());
    // Keeps the default click sound, as do the two links below, since their handlers play none.
    setting->btnRate = UiBuild::LabelledButton(
        "btnRate", card,
        {.caption = "RATE US", .anchor = {kLinkX, kRowY[0]}, .size = kLinkSize, .color = Colors::kAccent});
    setting->btnRate->onClick.AddListener(setting, [setting] { setting->Rate(); });
    // No listener is added here or for btnTK: Awake binds both, and a second one would open the
    // page twice per tap.
    setting->btnFB = UiBuild::LabelledButton("btnFB", card,
                                             {.caption = "OUR PAGE",
                                              .anchor = {kLinkX, kRowY[1]},
                                              .size = kLinkSize,
                                              .color = {0.25f, 0.42f, 0.85f, 1}});
    setting->btnTK = UiBuild::LabelledButton("btnTK", card,
                                             {.caption = "OUR VIDEOS",
                                              .anchor = {kLinkX, kRowY[2]},
                                              .size = kLinkSize,
                                              .color = {0.12f, 0.12f, 0.16f, 1}});
    // Close() plays the click, so the button's own is off.
    setting->btnClose = UiBuild::LabelledButton("btnClose", card,
                                                {.caption = "X",
                                                 .anchor = {0.94f, 0.88f},
                                                 .size = {90, 90},
                                                 .color = Colors::kAccentDark,
                                                 .clickSound = false});
    setting->btnClose->onClick.AddListener(setting, [setting] { setting->Close(); });

    // Done last, once the tree is complete; the popup then stays hidden until Open() shows it.
    object->SetActive(false);
    return setting;
}
