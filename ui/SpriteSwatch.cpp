/*
 * Once a frame, after ordinary updates, compares the image's sprite name with the last one painted
 * and on a change rewrites the colour and caption, where a chosen map entry wins over the hashed
 * colour or shortened name.
 */
#include "ui/SpriteSwatch.h"

#include <array>
#include <functional>

namespace {
constexpr std::array<engine::Color, 10> kSwatches{{
    {0.93f, 0.33f, 0.33f, 1},
    {0.98f, 0.6f, 0.2f, 1},
    {0.95f, 0.85f, 0.25f, 1},
    {0.45f, 0.8f, 0.35f, 1},
    {0.25f, 0.75f, 0.7f, 1},
    {0.3f, 0.55f, 0.95f, 1},
    {0.55f, 0.4f, 0.9f, 1},
    {0.9f, 0.4f, 0.75f, 1},
    {0.6f, 0.45f, 0.3f, 1},
    {0.5f, 0.55f, 0.6f, 1},
}};

// "icon_hat_3" reads as "hat 3".
std::string ShortName(const std::string& sprite) {
    std::string name = sprite.rfind("icon_", 0) == 0 ? sprite.substr(5) : sprite;
    for (char& c : name)
        if (c == '_') c = ' ';
    return name;
}
}  // namespace

engine::Color SpriteSwatch::ColourOf(const std::string& sprite) {
    // Ten slots for any number of names, so two sprites can share a colour; std::hash promises the
    // same result only within one run.
    return kSwatches[std::hash<std::string>{}(sprite) % kSwatches.size()];
}

void SpriteSwatch::LateUpdate() {
    // Without applied_, an empty first sprite name would equal the initial shown_ and never be
    // painted.
    if (!image || (applied_ && image->sprite == shown_)) return;
    applied_ = true;
    shown_ = image->sprite;
    auto chosen = colours.find(shown_);
    image->color = chosen != colours.end() ? chosen->second : ColourOf(shown_);
    if (caption) {
        auto text = captions.find(shown_);
        caption->text = text != captions.end() ? text->second : ShortName(shown_);
    }
}

SpriteSwatch* AddSpriteSwatch(engine::Image* image, engine::Text* caption) {
    if (!image) return nullptr;
    auto* swatch = image->gameObject()->AddComponent<SpriteSwatch>();
    swatch->image = image;
    swatch->caption = caption;
    return swatch;
}
