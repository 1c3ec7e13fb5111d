/*
 * Offers a star rating and passes a full one on to the store's review. Show opens the popup with
 * the whole row lit; a tap on a star goes through OnClickStar, which stores the count in star, and
 * Confirm reads that count to choose between closing and starting RequestReview. The review runs
 * as a routine held in reviewFlow_, which also serves as the busy mark against a second confirm.
 * BuildPopup has to fill the star lists before the first Show, since that is when the taps are
 * wired.
 */
#include "ui/popups/PopupRateGame.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "services/ads/AdManager.h"
#include "services/ads/GameFlowLink.h"
#include "ui/BannerRoom.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"
#include "ui/popups/WaitingCanvas.h"

namespace {
// The row is as long as kStarsForReview. Show lights the whole row, so confirming without touching
// a star asks for the review; a shorter row could never reach it.
constexpr int kStarCount = 5;
constexpr float kStarSize = 130, kStarGap = 20;

void BuildPopup(engine::GameObject& root) {
    auto* popup = root.AddComponent<PopupRateGame>();
    engine::GameObject* canvas =
        UiBuild::CanvasRoot("Canvas", PopupRateGame::kSortingOrder, root.transform());
    UiBuild::Backdrop("Shade", canvas->transform(), Theme::kPopupShade);
    engine::Image* card = UiBuild::Panel("Card", canvas->transform(),
                                         {.size = {900, 760}, .offset = {0, 40}, .color = Theme::kPanel});
    card->cornerRadius = 48;
    BannerRoom::Keep(card->gameObject(), BannerRoom::Reach::Open);  // its buttons stay over the open banner
    UiBuild::Label("txtTitle", card->transform(),
                   {.text = "ENJOYING THE GAME?",
                    .size = {820, 110},
                    .offset = {0, 270},
                    .fontSize = Theme::TextSize::kTitle,
                    .color = Theme::kInk,
                    .bold = true,
                    .minFontSize = 10});
    UiBuild::Label("txtBody", card->transform(),
                   {.text = "Tap a star to rate us.",
                    .size = {820, 80},
                    .offset = {0, 170},
                    .fontSize = Theme::TextSize::kHudButton,
                    .color = Theme::kInk,
                    .minFontSize = 10});
    engine::GameObject* row = engine::ui::CreateUIObject("Stars", card->transform());
    engine::ui::GetRectTransform(row)->SetAnchoredPosition({0, 20});
    // Centres the row on its parent: with five stars, -(4) * (130 + 20) / 2 = -300, so the centres
    // lie at -300, -150, 0, 150 and 300.
    const float firstX = -(kStarCount - 1) * (kStarSize + kStarGap) / 2;
    for (int i = 0; i < kStarCount; ++i) {
        engine::Image* face = UiBuild::Panel("btnStar" + std::to_string(i + 1), row->transform(),
                                             {.size = {kStarSize, kStarSize},
                                              .offset = {firstX + i * (kStarSize + kStarGap), 0},
                                              .color = popup->starColors[0],
                                              .shape = engine::Image::Shape::Circle});
        face->sprite = popup->listSprStar[0];
        // Buttons and images are added in step, so index i means the same star in both lists;
        // WireStars and LightStars depend on that.
        popup->listBtnStar.emplace_back(face->gameObject()->AddComponent<engine::Button>());
        popup->listImgStar.emplace_back(face);
    }
    popup->btnConfirm = UiBuild::LabelledButton("btnConfirm", card->transform(),
                                                {.caption = "CONFIRM",
                                                 .size = {460, 130},
                                                 .offset = {0, -170},
                                                 .color = Theme::kAccent,
                                                 .look = UiBuild::ButtonLook::Pill,
                                                 .clickSound = false});
    popup->btnNoThanks = UiBuild::LabelledButton("btnNoThanks", card->transform(),
                                                 {.caption = "NO, THANKS",
                                                  .size = {460, 110},
                                                  .offset = {0, -310},
                                                  .color = {0.6f, 0.58f, 0.64f, 1},
                                                  .look = UiBuild::ButtonLook::Pill,
                                                  .clickSound = false});
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}
}  // namespace

PopupRateGame* PopupRateGame::Instance() {
    // The template has to be registered before the base looks for it, so whoever asks first gets
    // it registered here.
    if (!engine::Templates::Has(singletonAttribute.Name)) RegisterTemplate();
    return Singleton<PopupRateGame>::Instance();
}

void PopupRateGame::RegisterTemplate() {
    engine::Templates::Register(singletonAttribute.Name, BuildPopup);
}

void PopupRateGame::OnAwake() {
    if (isDestroy) return;
    if (btnConfirm) btnConfirm->onClick.AddListener(this, [this] { Confirm(); });
    if (btnNoThanks) btnNoThanks->onClick.AddListener(this, [this] { Hide(); });
}

void PopupRateGame::Start() {
    // Show sets isShow before it activates the object, so this hides a popup that was made without
    // being shown.
    if (!isShow) Hide();
}

void PopupRateGame::Show() {
    // The wiring is done once per object. Adding the listeners again on a later Show would make
    // one tap run OnClickStar several times.
    if (!isStart) {
        isStart = true;
        WireStars();
        LightStars(0);
        star = 0;
    }
    if (AdManager::HasInstance()) AdManager::Instance().ShowMREC(false);
    isShow = true;
    gameObject()->SetActive(true);
    SetActive(btnConfirm, false);
    // Opens as if the last star had been tapped: with five buttons, star becomes 5 and the row is
    // lit. This also plays the click sound and turns both lower buttons on.
    OnClickStar(static_cast<int>(listBtnStar.size()));
    // This has to follow OnClickStar, which has just shown the button. It stays hidden until the
    // player taps a star.
    SetActive(btnNoThanks, false);
}

void PopupRateGame::WireStars() {
    for (size_t i = 0; i < listBtnStar.size(); ++i) {
        if (!listBtnStar[i]) continue;
        // Stars count from 1, so the button at index 0 gives a rating of 1. The handler copies k,
        // as the loop variable is gone by the time of the tap.
        const int k = static_cast<int>(i) + 1;
        listBtnStar[i]->onClick.AddListener(this, [this, k] { OnClickStar(k); });
    }
}

void PopupRateGame::LightStars(int count) {
    for (size_t i = 0; i < listImgStar.size(); ++i) {
        if (!listImgStar[i]) continue;
        // A count of 3 lights indexes 0 to 2 and leaves 3 and 4 unlit; 0 puts out the whole row.
        // The result picks both the sprite and the colour.
        const int lit = static_cast<int>(i) < count ? 1 : 0;
        listImgStar[i]->sprite = listSprStar[lit];
        listImgStar[i]->color = starColors[lit];
    }
}

void PopupRateGame::OnClickStar(int k) {
    star = k;
    LightStars(k);
    GameFlowLink::PlaySoundButton();
    SetActive(btnConfirm, true);
    SetActive(btnNoThanks, true);
}

void PopupRateGame::Confirm() {
    if (IsReviewInFlight()) return;
    // A rating of 4 or less closes the popup without reaching the store, and Hide plays the click.
    // The review path below does not go through Hide, so it plays the click itself.
    if (star != kStarsForReview) {
        Hide();
        return;
    }
    reviewFlow_ = StartRoutine(RequestReview());
    GameFlowLink::PlaySoundButton();
}

void PopupRateGame::Hide() {
    if (IsDestroyPending()) return;
    gameObject()->SetActive(false);
    GameFlowLink::PlaySoundButton();
}

// Cover, request, launch, cover off, popup off. A failure of either step is only logged: the popup
// closes as after a review, and the player is not asked again.
engine::Routine PopupRateGame::RequestReview() {
    // The cover goes up before the store is asked, with a time limit of its own. FinishReview
    // takes it down on both ways out of this routine.
    if (WaitingCanvas* cover = WaitingCanvas::Instance()) cover->Show("", nullptr, kReviewCoverTimeout);
    platform::Task<platform::ReviewInfo> request = platform::Store::RequestReview();
    auto requested = engine::WaitUntil([request] { return request.IsCompleted(); });
    co_await requested;
    // Completed also covers failed and cancelled, so both are ruled out before Result is read.
    if (request.IsFaulted() || request.IsCanceled()) {
        engine::Log::Error("PopupRateGame: the review request failed: {}", request.Error());
        FinishReview();
        co_return;
    }
    reviewInfo_ = request.Result();
    platform::Task<> launch = platform::Store::LaunchReview(reviewInfo_);
    auto launched = engine::WaitUntil([launch] { return launch.IsCompleted(); });
    co_await launched;
    // The info is good for this one launch; it is dropped whether the launch worked or not, and
    // the next review asks for a new one.
    reviewInfo_ = {};
    if (launch.IsFaulted() || launch.IsCanceled())
        engine::Log::Error("PopupRateGame: the review launch failed: {}", launch.Error());
    FinishReview();
}

// Deactivates the object directly and not through Hide, which would play a second click after the
// one from Confirm. RequestReview calls this as its last step, because the routine runs on the
// object being switched off.
void PopupRateGame::FinishReview() {
    if (WaitingCanvas* cover = WaitingCanvas::Instance()) cover->Hide();
    gameObject()->SetActive(false);
}
