#pragma once
// Art-free pictures: an image whose sprite has no picture file is drawn in its colour, so two sprites
// would look alike. A swatch gives the image a colour of its sprite's name (and, when it has a caption,
// the name itself), following every change of sprite. Screens with art do not need it.
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SpriteSwatch : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> caption;             // optional: shows the sprite's short name
    std::map<std::string, engine::Color> colours;  // chosen colours; other names get one of their own
    std::map<std::string, std::string> captions;   // chosen captions; others show the name

    void LateUpdate() override;
    // The colour a sprite name is drawn in without a chosen one: the same name, the same colour.
    static engine::Color ColourOf(const std::string& sprite);

private:
    std::string shown_;
    bool applied_ = false;
};

// Adds a swatch to the image's object.
SpriteSwatch* AddSpriteSwatch(engine::Image* image, engine::Text* caption = nullptr);
