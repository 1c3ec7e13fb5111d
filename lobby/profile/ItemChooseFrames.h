#pragma once
// One frame of the profile's chooser: its icon, a lock icon for frames still to earn, or the chosen
// mark on the equipped one. A free frame becomes the player's as soon as it is drawn; a video frame asks
// before its video starts.
#include <memory>
#include <string>

#include "core/data/D_Frames.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class PlayerDataManager;
class ProfileVideoPrompt;

class ItemChooseFrames : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnChoose;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconLockHolder;
    engine::Ref<engine::GameObject> chosenHolder;
    std::shared_ptr<D_Frames> dataFrames;
    DataFrame dataItem;
    PlayerDataManager* playerDataManager = nullptr;
    engine::Ref<ProfileVideoPrompt> videoPrompt;  // the window's "watch a video?" prompt
    engine::Event<> OnItemChosen;
    bool isStarted = false;

    void Initialize(const DataFrame& data);
    void OnClickBtnChoose();
    void OnRewardVideo();

private:
    void Draw();
    void Choose();
    void ShowLock(const std::string& sprite, bool isNativeSize);

    // The lock icon the cell was built with (a STAR frame's), taken at the first drawing.
    std::string authoredLockSprite_;
    engine::Vector2 authoredLockSize_;
};
