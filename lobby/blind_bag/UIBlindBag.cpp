/*
 * Sells bags and hands each purchase over to the opening screen. Every showing reads the day's
 * free-video count and reset time back from the prefs, then dresses the buttons to match. A tap
 * takes one of two paths, an ad's reward callback or a payment in stars, and both end in
 * OpenBlindBag, where the cards draw and grant their prizes before the player can tear anything.
 * PopIn and Pulse share one tween for the video button, so each kills what is running before it
 * starts its own.
 */
#include "lobby/blind_bag/UIBlindBag.h"

#include <fmt/format.h>

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "lobby/blind_bag/UIGiftBlindBag.h"
#include "lobby/blind_bag/UIOpenBlindBag.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/shop/PopupShopStamp.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"

namespace {
UiController* Ui() {
    GameManager* controller = GameManager::Instance.get();
    return controller ? controller->uiController.get() : nullptr;
}
// Missing player data counts as no stars, so callers can compare the result with a price directly.
int Stars() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    return data ? data->GetStar() : 0;
}
void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

engine::DateTime UIBlindBag::NextMidnight() {
    engine::DateTime today = engine::Clock::Now();
    today.hour = today.minute = today.second = 0;
    // A day and a few hours on, then back to its midnight: right across a daylight-saving change too.
    engine::DateTime next = engine::DateTime::FromUnixLocal(today.ToUnixLocal() + 86400 + 4 * 3600);
    // 28 hours past midnight is 04:00 the next day, 05:00 after a 23-hour day and 03:00 after a
    // 25-hour one; zeroing the time of day brings all three to the same midnight.
    next.hour = next.minute = next.second = 0;
    return next;
}

void UIBlindBag::Start() {
    // Listeners add up, so wiring twice would make one tap on a star button pay for two purchases.
    if (isWired_) return;
    isWired_ = true;
    engine::Ref<UIBlindBag> self(this);
    if (btnVideoOpen)
        btnVideoOpen->onClick.AddListener([self] {
            if (self) self->OnClickVideo();
        });
    if (btnStampOpen)
        btnStampOpen->onClick.AddListener([self] {
            if (self) self->OnClickStampOpen(false);
        });
    if (btnStampOpenX10)
        btnStampOpenX10->onClick.AddListener([self] {
            if (self) self->OnClickStampOpen(true);
        });
}

void UIBlindBag::Show(bool isShown, bool isShowAni) {
    UICanvas::Show(isShown, isShowAni);
    if (isShown) Init();
}

void UIBlindBag::Init() {
    const int price = dataBlindBag ? dataBlindBag->priceStampUnpack : 0;
    // The hand points only at a bag the player can afford, and only until the first star purchase,
    // which sets this key in OnClickStampOpen.
    SetActive(objTutHand, Stars() >= price && engine::Prefs::GetInt("FirstClickBtnBB", 0) == 0);
    if (txtPriceStampOpen && dataBlindBag)
        txtPriceStampOpen->text = fmt::format("{}", dataBlindBag->priceStampUnpack);
    if (txtPriceStampOpenX10 && dataBlindBag)
        txtPriceStampOpenX10->text = fmt::format("{}", dataBlindBag->priceStampUnpackX10);
    // The state is loaded first because RefreshButtons chooses the video button's look from
    // clicksToday.
    LoadVideoState();
    RefreshButtons();
}

// An empty or unreadable reset time counts as the next midnight.
void UIBlindBag::LoadVideoState() {
    clicksToday = engine::Prefs::GetInt(kClicksKey, 0);
    const auto stored = engine::DateTime::Parse(engine::Prefs::GetString(kNextResetKey, ""));
    nextResetTime = stored ? *stored : NextMidnight();
    // The midnight passed while the game was closed or the screen hidden, so the stored count
    // belongs to an earlier day.
    if (SecondsLeft() <= 0) ResetDay();
}

void UIBlindBag::ResetDay() {
    clicksToday = 0;
    nextResetTime = NextMidnight();
    // Count and reset time are saved as a pair: a new count left beside an expired time would be
    // wiped at the next load.
    engine::Prefs::SetInt(kClicksKey, clicksToday);
    engine::Prefs::SetString(kNextResetKey, nextResetTime.ToString());
    RefreshButtons();
}

int64_t UIBlindBag::SecondsLeft() const {
    return nextResetTime.ToUnixLocal() - engine::Clock::NowUnix();
}

std::string UIBlindBag::TimeLeftText() const {
    // The difference goes negative once midnight has passed, hence the floor at 0. With 3725
    // seconds left the text is 01:02:05.
    const int64_t left = std::max<int64_t>(0, SecondsLeft());
    return fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

void UIBlindBag::PopIn() {
    if (!btnVideoOpen) return;
    scaleTween.Kill();
    engine::Transform* at = btnVideoOpen->transform();
    at->SetLocalScale({0, 0, 1});
    scaleTween = engine::DOScale(at, originalScale, 0.5f).SetEase(engine::Ease::OutBack);
}

void UIBlindBag::Pulse() {
    if (!btnVideoOpen) return;
    scaleTween.Kill();
    engine::Transform* at = btnVideoOpen->transform();
    // The pulse starts from the resting scale, since a pop cut off halfway would otherwise leave a
    // smaller size as the loop's starting point.
    at->SetLocalScale(originalScale);
    scaleTween = engine::DOScale(at, originalScale * 1.1f, 1.f)
                     .SetEase(engine::Ease::OutQuad)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIBlindBag::UseVideoLook(bool isUsed) {
    if (imgVideoOpen && spriteBGVideo.size() > 1) imgVideoOpen->sprite = spriteBGVideo[isUsed ? 1 : 0];
    SetActive(objIconVideo, !isUsed);
    // Update reads this flag back to tell whether the used look is already on.
    if (btnVideoOpen) btnVideoOpen->SetInteractable(!isUsed);
}

void UIBlindBag::RefreshButtons() {
    if (clicksToday < maxClicksPerDay) {
        UseVideoLook(false);
        if (buttonText) buttonText->text = "X1 FREE";
        // A player short of the single price gets the endless pulse, as the free bag is the one
        // within reach: at a price of 20, 12 stars pulse and 35 stars pop in once.
        if (dataBlindBag && Stars() < dataBlindBag->priceStampUnpack)
            Pulse();
        else
            PopIn();
        return;
    }
    UseVideoLook(true);
    if (buttonText) buttonText->text = TimeLeftText();
    PopIn();
}

void UIBlindBag::Update() {
    if (clicksToday < maxClicksPerDay) return;
    if (SecondsLeft() <= 0) {
        ResetDay();
        return;
    }
    if (buttonText) buttonText->text = TimeLeftText();
    // Still interactable with the day's videos used up means the look is out of date. UseVideoLook
    // clears the flag, so this runs once and the pop is not restarted on each frame.
    if (btnVideoOpen && btnVideoOpen->IsInteractable()) {
        UseVideoLook(true);
        PopIn();
    }
}

void UIBlindBag::RefreshBadges(bool withStory) {
    UiController* ui = Ui();
    if (!ui || !ui->NavigationBar) return;
    if (withStory) ui->NavigationBar->CheckNotiStory();
    ui->NavigationBar->CheckNotiBlindBag();
}

void UIBlindBag::OnClickVideo() {
    PlayButtonSound();
    if (clicksToday >= maxClicksPerDay) return;
    engine::Ref<UIBlindBag> self(this);
    TalmorAdManager::ShowAdsReward(
        [self] {
            // The reward arrives after the ad, by which time the screen may be gone. Nothing is
            // counted at the tap itself; the count and the bag both wait for this callback.
            if (!self) return;
            self->clicksToday += 1;
            engine::Prefs::SetInt(kClicksKey, self->clicksToday);
            engine::Prefs::SetString(kNextResetKey, self->nextResetTime.ToString());
            self->RefreshButtons();
            self->OpenBlindBag(false);
            self->RefreshBadges(false);
            self->RefreshButtons();
        },
        kVideoPlacement, true);
}

void UIBlindBag::OnClickStampOpen(bool isX10) {
    PlayButtonSound();
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data || !dataBlindBag) return;
    const int price = isX10 ? dataBlindBag->priceStampUnpackX10 : dataBlindBag->priceStampUnpack;
    // A balance equal to the price is enough. The keys that retire the tutorial hand are set
    // further down, so a tap that falls short leaves the hand in place.
    if (data->GetStar() < price) {
        // The shop alone does not say why it opened (it may be sold out for the day): its body says so,
        // where no toast covers its buttons.
        if (UiController* ui = Ui(); ui && ui->PopupShopStamp)
            ui->PopupShopStamp->ShowShortOfStars(
                fmt::format("{} needs {} stars and you have {}. Watch a video for more!",
                            isX10 ? "X10" : "One bag", price, data->GetStar()));
        return;
    }
    engine::Prefs::SetInt("FirstClickBtnBB", 1);
    engine::Prefs::SetInt("FirstTutBlindBox", 1);
    SetActive(objTutHand, false);
    data->AddStar(-price, false);
    data->SetTotalStampSpend(price);
    Analytics::LogEventSpendStamp(price, isX10 ? "open_blind_bag_x10" : "open_blind_bag",
                                  data->GetTotalStampSpend());
    // The badges are checked after the payment, so they go by the reduced balance. This is the one
    // caller that includes the story badge.
    RefreshBadges(true);
    OpenBlindBag(isX10);
    RefreshButtons();
}

void UIBlindBag::OpenBlindBag(bool isX10) {
    UIOpenBlindBag* opening = uIOpenBlindBag.get();
    if (!opening) return;
    SetActive(objBlindBagDemo, false);
    // The flag has to be set before Show, because the opening screen's Init reads it to decide
    // whether the extra bags are reset too.
    opening->isOpenX10Pack = isX10;
    opening->Show(true, true);
    opening->ShowPackAnimX10(isX10);
    for (auto& card : opening->UIGiftBlindBagX10)
        if (card) card->gameObject()->SetActive(false);
    if (opening->UIGiftBlindBag) opening->UIGiftBlindBag->gameObject()->SetActive(false);
    if (!isX10) {
        // The prize is drawn and granted here, while the card is still hidden; the reveal only
        // switches the card on later.
        if (opening->UIGiftBlindBag) opening->UIGiftBlindBag->Init(false);
        return;
    }
    for (auto& card : opening->UIGiftBlindBagX10)
        if (card) card->Init(true);
    // Anchor 0 is left alone as the front bag's place; the others fan out behind it.
    for (int k = 1; k < static_cast<int>(opening->pointDads.size()); ++k) {
        engine::RectTransform* anchor = opening->pointDads[k].get();
        if (!anchor) continue;
        // Odd anchors go left and even ones right, with k / 2 rounded down: at a distance of 90, k
        // = 1, 2, 3, 4 give -90, 180, -180, 270.
        const float x = moveDistance * static_cast<float>(k / 2 + 1) * (k % 2 ? -1.f : 1.f);
        anchor->SetAnchoredPosition({0, 0});
        engine::DOAnchorPos(anchor, {x, -400}, moveDuration).SetEase(engine::Ease::OutQuad);
        float scale = 1;
        // Each step back shrinks by the factor once more: at 0.9 the scales run 0.9, 0.81, 0.729.
        // Move and scale share a duration, so they finish together.
        for (int i = 0; i < k; ++i) scale *= scaleFactor;
        engine::DOScale(anchor, scale, moveDuration).SetEase(engine::Ease::OutQuad);
    }
}
