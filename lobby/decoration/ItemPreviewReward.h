#pragma once
// One reward cell of the chapter gift and of the build panel's reward strip: an avatar on its
// background, or a frame.
#include <memory>

#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lobby/decoration/DecorData.h"

class ItemPreviewReward : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Image> imgIconFrame;
    std::shared_ptr<D_Avatars> dataAvatars;
    std::shared_ptr<D_Frames> dataFrames;

    engine::RectTransform* RectTransform() const { return rectTransform.get(); }
    // Shows an avatar or a frame. Any other kind has no picture here: the cell is hidden rather than
    // left showing the prize it held before. False when the cell has nothing to show.
    bool Display(const InfoChapterReward& infoChapterReward);
    // The kinds a cell can show (and the chapter gift grants).
    static bool IsShown(const InfoChapterReward& infoChapterReward);
};
