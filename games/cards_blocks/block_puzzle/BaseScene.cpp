/*
 * Opens popups from named templates, each with an optional dark panel that fades in behind it, and
 * takes them away again in two separate steps. CloseCurrentPopup only asks the newest popup to
 * close itself, while ClosePopup drops the newest entries from the lists and fades the panel out.
 * The main menu's mode buttons switch the music, the controller's mode and the coin display
 * together.
 */
#include "games/cards_blocks/block_puzzle/BaseScene.h"

#include "engine/core/Scene.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/CurrencyManager.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"

engine::GameObject* BaseScene::OpenPopupObject(const std::string& popupName, bool darkenBackground) {
    const std::string name = StackManager::kWindowTemplateFolder + popupName;
    // Checked before anything is created, so a missing template leaves no dark panel behind.
    if (!engine::Templates::Has(name)) {
        engine::Log::Error("block puzzle: no popup template '{}'", name);
        return nullptr;
    }
    engine::Transform* parent = canvas ? canvas.get() : transform();
    if (darkenBackground) {
        // The panel is created before the popup under the same parent, so the popup is drawn over
        // it.
        engine::GameObject* panel = engine::ui::CreateUIObject("Panel", parent);
        engine::ui::StretchToParent(engine::ui::GetRectTransform(panel));
        auto* image = panel->AddComponent<engine::Image>();
        // Starts fully transparent, so FadeIn takes it from 0 to kPanelAlpha.
        image->color = {0, 0, 0, 0};
        FadeIn(image, kPanelFadeSeconds);
        currentPanels.emplace_back(panel);
    }
    engine::GameObject* popup = engine::Templates::Instantiate(name, parent);
    popup->name = popupName;
    currentPopups.emplace_back(popup);
    if (auto* opened = popup->GetComponent<Popup>()) opened->Open();
    return popup;
}

void BaseScene::CloseCurrentPopup() {
    // The entry may refer to a popup that has already been destroyed, so the reference is tested
    // as well as the list.
    if (currentPopups.empty() || !currentPopups.back()) return;
    if (auto* popup = currentPopups.back()->GetComponent<Popup>()) popup->Close();
}

void BaseScene::ClosePopup() {
    if (!currentPopups.empty()) currentPopups.pop_back();
    if (currentPanels.empty()) return;
    // The callback holds this reference by value: the panel leaves the list at once but lives on
    // through the fade, and may be destroyed before it ends.
    engine::Ref<engine::GameObject> panel = currentPanels.back();
    currentPanels.pop_back();
    if (!panel) return;
    if (auto* image = panel->GetComponent<engine::Image>())
        FadeOut(image, kPanelFadeSeconds, [panel] {
            if (panel) engine::Destroy(panel.get());
        });
}

void BaseScene::FadeIn(engine::Image* image, float time) {
    if (image) engine::DOFade(image, kPanelAlpha, time);
}

void BaseScene::FadeOut(engine::Image* image, float time, std::function<void()> onComplete) {
    if (!image) return;
    engine::Tween fade = engine::DOFade(image, 0, time);
    if (onComplete) fade.OnComplete(std::move(onComplete));
}

namespace {
// Each manager is optional here, and a missing one only skips its own step.
void ChooseMode(GameMode mode) {
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->PlayButtonClickSound();
        audio->ChangeMusicType(AudioManager::MusicType::Gameplay);
    }
    if (GameController* controller = GameController::Instance.get()) controller->gameMode = mode;
    if (CurrencyManager* coins = CurrencyManager::Instance.get()) coins->ShowCoinTop(false);
}
}  // namespace

void MainScreen::OnClasssicButtonPressed() {
    ChooseMode(GameMode::CLASSIC);
}

void MainScreen::OnAdvacedButtonPressed() {
    ChooseMode(GameMode::ADVANCE);
}

void MainScreen::OnSettingPressed() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonClickSound();
    Invoke(kSettingsDelaySeconds, [this] { AddAction(); });
}
