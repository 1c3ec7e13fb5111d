#include "ui/popups/PopupRateGame.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "services/ads/AdManager.h"
#include "services/ads/GameFlowLink.h"
#include "ui/BannerRoom.h"
#include "ui/Theme.h"
#include "ui/popups/PopupBuilders.h"
#include "ui/popups/WaitingCanvas.h"

namespace {
constexpr int kStarCount = 5;
constexpr float kStarSize = 130, kStarGap = 20;

void BuildPopup(engine::GameObject& root) {
    auto* popup = root.AddComponent<PopupRateGame>();
    engine::GameObject* canvas =
        PopupBuilders::CanvasRoot("Canvas", PopupRateGame::kSortingOrder, root.transform());
    PopupBuilders::Backdrop("Shade", canvas->transform(), Theme::kPopupShade);
    engine::Image* card =
        PopupBuilders::Panel("Card", canvas->transform(), {0, 40}, {900, 760}, Theme::kPanel);
    card->cornerRadius = 48;
    BannerRoom::Keep(card->gameObject());  // its buttons stay over the enlarged banner
    PopupBuilders::Label("txtTitle", card->transform(), "ENJOYING THE GAME?", {0, 270}, {820, 110}, 64,
                         Theme::kInk, true);
    PopupBuilders::Label("txtBody", card->transform(), "Tap a star to rate us.", {0, 170}, {820, 80}, 44,
                         Theme::kInk);
    engine::GameObject* row = engine::ui::CreateUIObject("Stars", card->transform());
    engine::ui::GetRectTransform(row)->SetAnchoredPosition({0, 20});
    const float firstX = -(kStarCount - 1) * (kStarSize + kStarGap) / 2;
    for (int i = 0; i < kStarCount; ++i) {
        engine::Image* face = PopupBuilders::Panel(
            "btnStar" + std::to_string(i + 1), row->transform(), {firstX + i * (kStarSize + kStarGap), 0},
            {kStarSize, kStarSize}, popup->starColors[0], engine::Image::Shape::Circle);
        face->sprite = popup->listSprStar[0];
        popup->listBtnStar.emplace_back(face->gameObject()->AddComponent<engine::Button>());
        popup->listImgStar.emplace_back(face);
    }
    popup->btnConfirm = PopupBuilders::LabelledButton("btnConfirm", card->transform(), "CONFIRM", {0, -170},
                                                      {460, 130}, Theme::kAccent);
    popup->btnNoThanks = PopupBuilders::LabelledButton("btnNoThanks", card->transform(), "NO, THANKS",
                                                       {0, -310}, {460, 110}, {0.6f, 0.58f, 0.64f, 1});
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}
}  // namespace

PopupRateGame* PopupRateGame::Instance() {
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
    if (!isShow) Hide();
}

void PopupRateGame::Show() {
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
    OnClickStar(static_cast<int>(listBtnStar.size()));
    SetActive(btnNoThanks, false);
}

void PopupRateGame::WireStars() {
    for (size_t i = 0; i < listBtnStar.size(); ++i) {
        if (!listBtnStar[i]) continue;
        const int k = static_cast<int>(i) + 1;
        listBtnStar[i]->onClick.AddListener(this, [this, k] { OnClickStar(k); });
    }
}

void PopupRateGame::LightStars(int count) {
    for (size_t i = 0; i < listImgStar.size(); ++i) {
        if (!listImgStar[i]) continue;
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
    if (WaitingCanvas* cover = WaitingCanvas::Instance()) cover->Show("", nullptr, kReviewCoverTimeout);
    platform::Task<platform::ReviewInfo> request = platform::Store::RequestReview();
    auto requested = engine::WaitUntil([request] { return request.IsCompleted(); });
    co_await requested;
    if (request.IsFaulted() || request.IsCanceled()) {
        engine::Log::Error("PopupRateGame: the review request failed: {}", request.Error());
        FinishReview();
        co_return;
    }
    reviewInfo_ = request.Result();
    platform::Task<> launch = platform::Store::LaunchReview(reviewInfo_);
    auto launched = engine::WaitUntil([launch] { return launch.IsCompleted(); });
    co_await launched;
    reviewInfo_ = {};
    if (launch.IsFaulted() || launch.IsCanceled())
        engine::Log::Error("PopupRateGame: the review launch failed: {}", launch.Error());
    FinishReview();
}

void PopupRateGame::FinishReview() {
    if (WaitingCanvas* cover = WaitingCanvas::Instance()) cover->Hide();
    gameObject()->SetActive(false);
}
