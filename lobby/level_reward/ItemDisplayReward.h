#pragma once
// One avatar cell of the level rewards: the avatar's picture on its background.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class ItemDisplayReward : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::Image> imgIcon;

    void Display(const std::string& icon, const std::string& background) {
        if (imgIcon) imgIcon->sprite = icon;
        if (imgBg) imgBg->sprite = background;
    }
};
