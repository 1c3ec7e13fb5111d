#include "games/cards_blocks/block_puzzle/BlockPuzzleWindows.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleUi.h"
#include "games/cards_blocks/block_puzzle/HudSeams.h"
#include "games/cards_blocks/block_puzzle/InGameHelp.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int kGoalSlots = 4;

// Every part of these windows lets the pointer through: the hand and the banner lie over the board
// and trays the player is dragging on.
engine::GameObject* Part(const std::string& name, engine::Transform* parent, Vector2 at, Vector2 size) {
    return block_puzzle_ui::Ui(name, parent, at, size);
}

engine::Image* Shape(GameObject* go, Color colour, engine::Image::Shape shape) {
    engine::Image* image = block_puzzle_ui::Panel(go, colour, false);
    image->shape = shape;
    return image;
}

engine::Text* Caption(const std::string& name, engine::Transform* parent, Vector2 at, float size,
                      const std::string& text) {
    return block_puzzle_ui::Label(name, parent, at, size, text, 520);
}

// A fingertip with a soft ring, the press point at the rect's middle.
void BuildHelpClassic(GameObject& root) {
    auto* help = root.AddComponent<HelpClassic>();
    help->paths = std::make_shared<const HelpHandPaths>(HelpHandPaths::Load());
    GameObject* hand = Part("Hand", root.transform(), {0, 0}, {120, 120});
    Shape(Part("Ring", hand->transform(), {0, 0}, {120, 120}), {1, 1, 1, 0.35f},
          engine::Image::Shape::Circle);
    Shape(Part("Tip", hand->transform(), {0, 0}, {64, 64}), {1, 0.93f, 0.85f, 0.7f},
          engine::Image::Shape::Circle);
    Shape(Part("Finger", hand->transform(), {22, -70}, {52, 110}), {1, 0.93f, 0.85f, 0.7f},
          engine::Image::Shape::RoundedRectangle);
    help->hand = engine::ui::GetRectTransform(hand);
}

// The goal of the level about to be played, over the middle of the board.
void BuildTargetLevel(GameObject& root) {
    auto* banner = root.AddComponent<TargetPopup>();
    GameObject* strip = Part("Banner", root.transform(), {0, 200}, {900, 300});
    Shape(strip, {0.06f, 0.08f, 0.18f, 0.92f}, engine::Image::Shape::RoundedRectangle);
    Caption("Title", strip->transform(), {0, 90}, 64, "Goal");
    for (int i = 0; i < kGoalSlots; ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * 190;
        GameObject* icon = Part("Icon-" + std::to_string(i), strip->transform(), {x - 30, -30}, {80, 80});
        banner->iconTargets.emplace_back(icon->AddComponent<SpriteLayer>());
        icon->SetActive(false);
        engine::Text* count =
            Caption("Count-" + std::to_string(i), strip->transform(), {x + 45, -30}, 52, "");
        engine::ui::GetRectTransform(count->gameObject())->SetSizeDelta({120, 72});
        banner->txtNumberTarget.emplace_back(count);
    }
    banner->txtTargetScore = Caption("txtTargetScore", strip->transform(), {0, -30}, 72, "");
}

// The gameplay window: the layer the scene's play screens go in (a plain root, so its parts lay out
// in the canvas it is put under).
void BuildGamePlay(GameObject& /*root*/) {}

}  // namespace

void RegisterBlockPuzzleWindows() {
    const std::string& folder = StackManager::kWindowTemplateFolder;
    engine::Templates::Register(folder + HelpClassic::kHelpName, BuildHelpClassic);
    engine::Templates::Register(folder + "Target-Level", BuildTargetLevel);
    engine::Templates::Register(StackManager::kGamePlayTemplate, BuildGamePlay);
}
