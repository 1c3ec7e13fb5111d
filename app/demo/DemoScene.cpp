/*
 * Builds a demo scene from code: a background, a tap counter driven by a button, a toggle and a
 * partly filled ring. BuildDemo makes the canvas and fills it through AddPanel and AddLabel, both
 * of which position and size their object with Place. RegisterDemoScene ties the builder to
 * kDemoSceneKey and has to run before the scene is loaded by that key.
 */
#include "app/demo/DemoScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// go must carry a RectTransform, as the objects made by CreateUIObject here do, because the cast
// is unchecked.
RectTransform* Place(GameObject* go, Vector2 anchoredPosition, Vector2 size) {
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchoredPosition(anchoredPosition);
    rect->SetSizeDelta(size);
    return rect;
}

Text* AddLabel(Transform* parent, const std::string& name, const std::string& content, Vector2 at, Vector2 size,
               float fontSize, Color color = Color::white()) {
    GameObject* go = ui::CreateUIObject(name, parent);
    Place(go, at, size);
    auto* text = go->AddComponent<Text>();
    text->text = content;
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = TextAlign::MiddleCenter;
    // Labels stay out of hit testing, so a tap on "Tap me", whose label is as large as the button,
    // lands on the button's own image.
    text->raycastTarget = false;
    return text;
}

Image* AddPanel(Transform* parent, const std::string& name, Vector2 at, Vector2 size, Color color,
                Image::Shape shape = Image::Shape::RoundedRectangle) {
    GameObject* go = ui::CreateUIObject(name, parent);
    Place(go, at, size);
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->shape = shape;
    return image;
}

// Counts the taps on its button and shows the count.
struct DemoCounter : Behaviour {
    Ref<Text> label;
    int taps = 0;
    void Tapped() {
        ++taps;
        if (label) label->text = "Taps: " + std::to_string(taps);
    }
};

void BuildDemo(Scene&) {
    GameObject* root = ui::CreateUIObject("DemoCanvas");
    root->AddComponent<Canvas>();
    Transform* canvas = root->transform();
    // Added before its siblings so that it is drawn behind them.
    Image* background = AddPanel(canvas, "background", {0, 0}, {1080, 1920}, Color::FromHex(0x22303C),
                                 Image::Shape::Rectangle);
    background->raycastTarget = false;
    AddLabel(canvas, "txtTitle", "serolin toolkit demo", {0, 760}, {1000, 120}, 64);
    Text* count = AddLabel(canvas, "txtCount", "Taps: 0", {0, 420}, {800, 100}, 56, Color::FromHex(0xFFD54F));

    Image* buttonImage = AddPanel(canvas, "btnHello", {0, 200}, {520, 160}, Color::FromHex(0x43A047));
    auto* button = buttonImage->gameObject()->AddComponent<Button>();
    AddLabel(buttonImage->transform(), "label", "Tap me", {0, 0}, {520, 160}, 52);
    auto* counter = root->AddComponent<DemoCounter>();
    counter->label = count;
    // The listener holds a Ref and tests it, so a tap after the counter is gone does nothing.
    Ref<DemoCounter> counterRef(counter);
    button->onClick.AddListener([counterRef] {
        if (counterRef) counterRef->Tapped();
    });

    Image* box = AddPanel(canvas, "tglSound", {-200, -80}, {120, 120}, Color::FromHex(0xECEFF1));
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* mark = AddPanel(box->transform(), "check", {0, 0}, {80, 80}, Color::FromHex(0x1E88E5));
    mark->raycastTarget = false;
    toggle->graphic = mark;
    // Starts the toggle switched on without telling listeners of a change.
    toggle->SetIsOnWithoutNotify(true);
    AddLabel(canvas, "txtToggle", "Sound", {60, -80}, {300, 100}, 48);

    Image* ring = AddPanel(canvas, "imgFill", {0, -420}, {300, 300}, Color::FromHex(0xE53935), Image::Shape::Circle);
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    // Three quarters of the circle, 270 of 360 degrees. The caption below is fixed text and has to
    // be changed along with this value.
    ring->fillAmount = 0.75f;
    ring->raycastTarget = false;
    AddLabel(canvas, "txtFill", "fill 0.75", {0, -650}, {600, 80}, 40, Color::gray());
}

}  // namespace

void RegisterDemoScene() { SceneManager::RegisterScene(kDemoSceneKey, BuildDemo); }
