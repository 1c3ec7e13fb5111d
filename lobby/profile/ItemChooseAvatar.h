#pragma once
// One avatar of the profile's chooser: its picture on its background with the mark of how it is
// obtained, or the chosen mark on the equipped one. A tap equips an owned avatar or tries to obtain it
// by its kind.
#include <memory>

#include "core/data/D_Avatars.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PlayerDataManager;

class ItemChooseAvatar : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnChoose;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> bgIcon;
    engine::Ref<engine::Text> txtPriceStar;
    engine::Ref<engine::GameObject> videoHolder, lockHolder, chosenHolder, starHolder;
    std::shared_ptr<D_Avatars> dataAvatars;
    DataAvatar dataItem;
    PlayerDataManager* playerDataManager = nullptr;
    engine::Event<> OnItemChosen;
    bool isStarted = false;

    void Initialize(const DataAvatar& data);
    void OnClickBtnChoose();
    // Owned and equipped.
    void OnRewardVideo();

private:
    void Draw();
};
