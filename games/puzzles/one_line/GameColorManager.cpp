/*
 * Holds the current colour mode and repaints tinted elements when it changes. ColorUI elements
 * find the manager through the static instance, subscribe on their first successful enable and
 * then pull their colour with GetColor. ChangeColor moves the mode first and notifies afterwards,
 * so listeners read the new colours.
 */
#include "games/puzzles/one_line/GameColorManager.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/common/MiniGame.h"

void GameColorManager::Awake() {
    instance = this;
    // An index outside the list leaves the mode null, and GetColor then answers white.
    if (colorModeID >= 0 && colorModeID < static_cast<int>(listColorModeDefine.size()))
        currentColorModeDefine = &listColorModeDefine[colorModeID];
}

engine::Color GameColorManager::GetColor(GameElementColorType type) const {
    // The first entry of the type wins if it is listed twice.
    if (currentColorModeDefine)
        for (const GameElementColorModule& module : currentColorModeDefine->listColorModule)
            if (module.type == type) return module.color;
    return engine::Color::white();
}

void GameColorManager::ChangeColor() {
    if (listColorModeDefine.empty()) return;
    // With three modes, 2 is followed by 0.
    colorModeID = colorModeID + 1 >= static_cast<int>(listColorModeDefine.size()) ? 0 : colorModeID + 1;
    // Points into the vector, so resizing the list later would leave it dangling.
    currentColorModeDefine = &listColorModeDefine[colorModeID];
    onColorChange.Invoke();
    if (engine::Camera* camera = minigame::MainCamera())
        camera->backgroundColor = GetColor(GameElementColorType::BACKGROUND);
}

void ColorUI::Awake() {
    sprite_ = gameObject()->GetComponent<engine::SpriteRenderer>();
    image_ = gameObject()->GetComponent<engine::Image>();
    text_ = gameObject()->GetComponent<engine::Text>();
}

void ColorUI::OnEnable() {
    // Without a manager the flag stays false, so a later enable tries again; once subscribed,
    // enabling neither adds a second listener nor repaints.
    if (subscribed_ || !GameColorManager::instance) return;
    subscribed_ = true;
    // Never removed: the listener goes with this element.
    GameColorManager::instance->onColorChange.AddListener(this, [this] { Apply(); });
    Apply();
}

void ColorUI::Apply() {
    if (!GameColorManager::instance) return;
    const engine::Color color = GameColorManager::instance->GetColor(type);
    if (sprite_) sprite_->color = color;
    if (image_) image_->color = color;
    if (text_) text_->color = color;
}
