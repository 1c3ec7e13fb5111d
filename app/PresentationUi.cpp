#include <SDL.h>

#include "app/Presentation.h"
#include "engine/core/Runtime.h"
#include "engine/driver/CoreSteps.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {
// The UI draws above the world and below the overlays (ads, system dialogs).
constexpr int kUiLayerOrder = 0;

void FollowScreenSize() {
    if (engine::UISystem::screenWidth() != engine::Screen::width() ||
        engine::UISystem::screenHeight() != engine::Screen::height())
        engine::UISystem::SetScreenSize(engine::Screen::width(), engine::Screen::height());
}

std::string DescribeText(engine::GameObject* go) {
    auto* text = go->GetComponent<engine::Text>();
    return text ? "text=\"" + text->text + "\"" : std::string{};
}
}  // namespace

void Presentation::InstallUi() {
    FollowScreenSize();
    // A resized window changes the screen; the UI follows before it handles the frame's events.
    engine::Runtime::AddSystem(engine::Phase::Input, FollowScreenSize);
    engine::Renderer::AddScreenLayer(kUiLayerOrder, [](engine::Painter& painter) { engine::UISystem::Draw(painter); });
    engine::UISystem::SetTextMeasurer([](const std::string& utf8, float sizeRef, bool bold) {
        float scale = engine::UISystem::ScaleFactor();
        if (scale <= 0) scale = 1;
        return engine::Renderer::painter().MeasureText(utf8, sizeRef * scale, bold) / scale;
    });
    engine::UISystem::SetSpriteSizeQuery(
        [](const std::string& sprite) { return engine::Renderer::painter().SpriteSize(sprite); });
    engine::Input::EnsureInstalled();
    engine::EventSystem::EnsureInstalled();
    // Taps on world objects by their sprites, asked after the cameras' collider raycasters.
    engine::EventSystem::AddWorldRaycaster(
        [](engine::Vector2 point) { return engine::Renderer::ObjectsUnder(point); });
    engine::describeObjectForDump = DescribeText;
}

void Presentation::FeedEvent(const SDL_Event* event) {
    // Uncovered, resized or back from minimised: the window may have lost the picture it showed.
    if (event->type == SDL_WINDOWEVENT) engine::Renderer::RedrawWindow();
    engine::Input::FeedSdlEvent(*event, [](engine::Vector2 windowPixel) {
        return engine::Screen::WindowToScreen(windowPixel);
    });
}
