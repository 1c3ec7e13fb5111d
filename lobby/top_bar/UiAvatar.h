#pragma once
// Draws the equipped avatar in the equipped frame, wherever the player is shown (the top bar, the
// profile's preview).
#include <memory>

#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class UiAvatar : public engine::Behaviour {
public:
    std::shared_ptr<D_Avatars> dataAvatars;
    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Image> imgBgAvatar;
    std::shared_ptr<D_Frames> dataFrames;
    engine::Ref<engine::Image> imgFrame;
    engine::Ref<engine::Image> imgMaskFrame;

    // The pictures of the equipped avatar and frame, frame and mask at their native size. An equipped
    // id outside its table (a stored id from a newer build) draws the first record instead.
    void Init();
};
