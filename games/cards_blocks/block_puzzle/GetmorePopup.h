#pragma once
// The booster top-up: two more uses of a booster for a video, or for coins once the price allows.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/block_puzzle/IngameButton.h"
#include "games/cards_blocks/block_puzzle/SpriteLayer.h"

class GetmorePopup : public engine::Behaviour {
public:
    static constexpr float kDisabledOpacity = 0.6f;
    static inline const std::string kVideoPlacementPrefix = "video_more_item_";

    TypeButton currentType = TypeButton::Rotate;
    int moreItem = 2;
    int pricePerButton = 250;
    engine::Ref<SpriteLayer> icon;
    engine::Ref<engine::Text> txtMoreItem;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Button> btnCoin, btnVideo, btnClose;
    engine::Ref<IngameButton> btnRotate, btnNewShape;
    std::vector<SpriteRef> iconSprites;  // by the type's value

    void Start() override;
    void OnEnable() override { UpdateUI(); }
    void ShowMode(bool isShow, TypeButton typeButton);
    void Show(bool isShow);
    void UpdateUI();
    void OnCloseButton();
    void OnCoinButton();
    void OnVideoButton();
    void OnVideoReward();

private:
    IngameButton* Booster() const;
};
