#pragma once
// A popup that shows one chapter reward and, when a chapter follows, leads to the new-chapter screen.
// The chapter gift does this job in the game; the popup is kept ready for a flow that wants it.
#include <memory>

#include "core/data/D_Avatars.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lobby/decoration/DecorData.h"
#include "ui/UICanvas.h"

class UiPopupChapterReward : public UICanvas {
public:
    engine::Ref<engine::Image> iconReward;
    engine::Ref<engine::Button> btnConfirm;
    std::shared_ptr<D_Avatars> dataAvatars;
    bool isAllChapterUnlocked = false;

    void Start() override;
    // An avatar reward is shown and given; the flag says whether a new chapter follows.
    void Init(const InfoChapterReward& infoChapterReward, bool _isAllChapterUnlocked);
    void OnClickBtnConfirm();
};
