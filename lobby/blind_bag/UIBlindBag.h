#pragma once
// The blind-bag screen of the lobby's third tab: one bag for stars, ten for a lower price per bag, or
// one a day for a rewarded video. The prizes are drawn and granted at the purchase; the opening
// screen then shows them. The free video follows the local calendar day and comes back at midnight,
// even while the screen stays open.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/blind_bag/DataBlindBag.h"
#include "ui/UICanvas.h"

class UIOpenBlindBag;

class UIBlindBag : public UICanvas {
public:
    static constexpr const char* kClicksKey = "ClicksTodayVidBB";
    static constexpr const char* kNextResetKey = "NextResetTime";
    static constexpr const char* kVideoPlacement = "video_open_blind_bag";

    engine::Ref<::UIOpenBlindBag> uIOpenBlindBag;
    engine::Ref<engine::GameObject> objBlindBagDemo;
    std::shared_ptr<DataBlindBag> dataBlindBag;
    engine::Ref<engine::GameObject> objTutHand;
    engine::Ref<engine::Button> btnVideoOpen;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Image> imgVideoOpen;
    std::vector<std::string> spriteBGVideo;  // [0] available, [1] used
    engine::Ref<engine::GameObject> objIconVideo;
    engine::Ref<engine::Button> btnStampOpen, btnStampOpenX10;
    engine::Ref<engine::Text> txtPriceStampOpen, txtPriceStampOpenX10;
    int maxClicksPerDay = 1;
    int clicksToday = 0;
    engine::DateTime nextResetTime;
    engine::Vector3 originalScale{1, 1, 1};
    engine::Tween scaleTween;
    float moveDistance = 90;
    float moveDuration = 0.75f;
    float scaleFactor = 0.9f;

    void Start() override;
    void Update() override;
    void Show(bool isShown, bool isShowAni) override;
    void Init();
    void RefreshButtons();
    void OnClickVideo();
    void OnClickStampOpen(bool isX10);
    void OpenBlindBag(bool isX10);
    // The time left until the free video comes back, as "HH:MM:SS".
    std::string TimeLeftText() const;

    static engine::DateTime NextMidnight();

private:
    void LoadVideoState();
    void ResetDay();
    int64_t SecondsLeft() const;
    void PopIn();
    void Pulse();
    void UseVideoLook(bool isUsed);
    void RefreshBadges(bool withStory);
    bool isWired_ = false;
};
