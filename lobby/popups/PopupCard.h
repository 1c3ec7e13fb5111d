#pragma once
// The parts the lobby's popups share: a closed screen dimmed behind a card that pops in, and buttons
// whose screen plays the click itself.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UiBuild.h"

namespace PopupCard {

// A closed full-screen object with the screen component, a shade and a card of `cardSize` in the middle.
struct Built {
    engine::GameObject* screen;
    engine::Image* card;
};
Built Make(const std::string& name, engine::Transform* parent, engine::Vector2 cardSize);
// Adds the screen component to a built popup; it comes to the front when it opens.
template <class Screen>
Screen* AddScreen(const Built& built) {
    return built.screen->AddComponent<Screen>();
}

}  // namespace PopupCard
