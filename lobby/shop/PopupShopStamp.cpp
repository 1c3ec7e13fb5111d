/*
 * Pays stars for watched videos up to a daily count. Opening the popup makes each pack read the
 * day's count through InitPackVideo, which picks the video button or the sold-out sign. A click
 * starts an ad, and its reward callback runs OnRewardVideo, which stores the video, redraws the
 * pack and then hands out amountStamp stars. The pack takes the daily limit and the stars per
 * video from the shop given to Init, so Init must come before a click.
 */
#include "lobby/shop/PopupShopStamp.h"

#include <string>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Helper.h"
#include "core/helpers/SaturatingMath.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/util/Log.h"
#include "lobby/currency/CurrencyManager.h"
#include "services/ads/TalmorAdManager.h"

namespace {
void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
}  // namespace

// ---------------- PopupShopStamp ----------------

void PopupShopStamp::Start() {
    if (!btnClose) return;
    btnClose->onClick.AddListener(this, [this] {
        OnBackPressed();
        PlayButtonSound();
    });
}

void PopupShopStamp::Show(bool isShown, bool isShowAni) {
    UICanvas::Show(isShown, isShowAni);
    if (!isShown) return;
    if (txtBody) txtBody->text = offerText;
    Init();
}

void PopupShopStamp::ShowShortOfStars(const std::string& reason) {
    Show(true, true);
    // Show has just written offerText, so the reason must be set after it.
    if (txtBody) txtBody->text = reason;
}

void PopupShopStamp::Init() {
    for (auto& pack : listPackStamp)
        if (pack) pack->Init(this);
}

// ---------------- ItemPackStamp ----------------

void ItemPackStamp::Start() {
    if (!btnVideo) return;
    btnVideo->onClick.AddListener(this, [this] { OnClickVideo(); });
}

void ItemPackStamp::Init(PopupShopStamp* shop) {
    shopStamp = shop;
    InitPackVideo();
}

void ItemPackStamp::InitPackVideo() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) {
        engine::Log::Error("ItemPackStamp: no player data; the pack stays as it is");
        return;
    }
    currentWatchVideo = data->GetNumberWatchVideoGetStamp();
    // The setter adds to the stored count, so passing minus the count clears it: 3 becomes 3 - 3 =
    // 0. The check time is written in the same step, so later draws on that day keep their count.
    if (Helper::CheckNewDay(data->GetTimeCheckVideoShopStamp())) {
        data->SetTimeCheckVideoShopStamp();
        data->SetNumberWatchVideoGetStamp(-currentWatchVideo);
        currentWatchVideo = data->GetNumberWatchVideoGetStamp();
    }
    const int videosOneDay = shopStamp ? shopStamp->NumberVideoOneDay() : 0;
    const int stampOneVideo = shopStamp ? shopStamp->NumberStampOneVideo() : 0;
    // With a limit of 3, counts 0 to 2 keep the video on offer and 3 sells it out; without a shop
    // the limit is 0, so the pack shows as sold out.
    const bool isAvailable = currentWatchVideo < videosOneDay;
    if (btnVideo) btnVideo->gameObject()->SetActive(isAvailable);
    if (btnVideoSoldOut) btnVideoSoldOut->SetActive(!isAvailable);
    amountStamp = stampOneVideo;
    if (txtAmounts) txtAmounts->text = "x" + std::to_string(stampOneVideo);
}

void ItemPackStamp::OnClickVideo() {
    PlayButtonSound();
    engine::Ref<ItemPackStamp> self(this);
    auto reward = [self] {
        if (self) self->OnRewardVideo();
    };
    TalmorAdManager::ShowAdsReward(reward, "video_shop_stamp", true);
}

void ItemPackStamp::OnRewardVideo() {
    currentWatchVideo = SaturatingAdd(currentWatchVideo, 1);
    // Stored before InitPackVideo, which reads the count back; otherwise the pack would be drawn
    // with the old one.
    if (PlayerDataManager* data = PlayerDataManager::Instance.get()) data->SetNumberWatchVideoGetStamp(1);
    InitPackVideo();
    GameManager* controller = GameManager::Instance.get();
    LobbyDecoration::CurrencyManager* award = controller ? controller->CurrencyManager() : nullptr;
    if (!award) {
        // The video was watched: the stars are still the player's, without the top bar's flight.
        engine::Log::Error("ItemPackStamp: no award service; {} stars credited directly", amountStamp);
        if (PlayerDataManager* data = PlayerDataManager::Instance.get()) data->AddStar(amountStamp, true);
        return;
    }
    award->AddStarToRighSideFullAnim(amountStamp, "video_shop_stamp");
}
