#pragma once
// The stamp shop: stars for rewarded videos, a few a day. The day's count lives in the player data, so
// the popup keeps nothing between openings; each opening lets its packs read it again.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class PopupShopStamp;

// One video pack of the shop: a video pays `amountStamp` stars until the day's videos are used up.
class ItemPackStamp : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::GameObject> btnVideoSoldOut;  // shown instead of the video button when sold out
    engine::Ref<engine::Text> txtAmounts;
    int amountStamp = 0;
    engine::Ref<PopupShopStamp> shopStamp;
    int currentWatchVideo = 0;  // videos watched for stars today

    void Start() override;
    void Init(PopupShopStamp* shop);
    // Reads today's count (a new day starts it again at 0) and shows the pack or its sold-out state.
    void InitPackVideo();
    void OnClickVideo();

private:
    void OnRewardVideo();
};

class PopupShopStamp : public UICanvas {
public:
    std::vector<engine::Ref<ItemPackStamp>> listPackStamp;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtBody;  // what the shop offers, or why it opened
    std::string offerText;              // the body of a plain opening

    int NumberVideoOneDay() const { return numberVideoOneDay; }
    int NumberStampOneVideo() const { return numberStampOneVideo; }

    void Start() override;
    void Show(bool isShown, bool isShowAni) override;
    // Opens the shop for a purchase the player's stars did not cover, the body saying so; the next
    // plain opening shows the offer again.
    void ShowShortOfStars(const std::string& reason);
    void Init();

private:
    int numberVideoOneDay = 3;
    int numberStampOneVideo = 5;
};
