#pragma once
// The rate-the-game popup: a row of stars, all lit when it opens. Five lit stars and confirm start the
// store's in-app review under the waiting cover; fewer stars, or no thanks, just close it. It makes
// itself from the template "Popup/PopupRateGame" on first use and stays across scene loads; it is only
// ever offered once per install (the screens that open it keep the "showRate" preference).
#include <array>
#include <string>
#include <vector>

#include "core/helpers/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Task.h"
#include "platform/store/Store.h"

class PopupRateGame : public Singleton<PopupRateGame> {
public:
    static inline const SingletonAttribute singletonAttribute{"Popup/PopupRateGame", true};
    // Above the game's screens, below the dialog and the waiting cover.
    static constexpr int kSortingOrder = 940;
    static constexpr int kStarsForReview = 5;
    static constexpr float kReviewCoverTimeout = 15;  // seconds

    static PopupRateGame* Instance();
    static void RegisterTemplate();

    bool isShow = false;  // set by Show; hiding leaves it set
    engine::Ref<engine::Button> btnConfirm, btnNoThanks;
    std::vector<engine::Ref<engine::Button>> listBtnStar;  // left to right
    std::vector<engine::Ref<engine::Image>> listImgStar;
    std::array<std::string, 2> listSprStar{"ui/star_unlit", "ui/star_lit"};
    // Our stars have no pictures yet: these colours tell an unlit star from a lit one meanwhile.
    std::array<engine::Color, 2> starColors{engine::Color{0.78f, 0.76f, 0.72f, 1},
                                            engine::Color{1.f, 0.78f, 0.1f, 1}};
    int star = 0;
    bool isStart = false;  // the star buttons are wired

    void OnAwake() override;
    void Start() override;

    // All stars lit, only confirm to press.
    void Show();
    void OnClickStar(int k);
    // A tap while the review is asked for or on screen changes nothing.
    void Confirm();
    // Closes with the click.
    void Hide();

    bool IsReviewInFlight() const { return reviewFlow_.IsRunning(); }

private:
    void WireStars();
    void LightStars(int count);
    engine::Routine RequestReview();
    void FinishReview();

    engine::RoutineHandle reviewFlow_;
    platform::ReviewInfo reviewInfo_;  // kept between a successful request and its launch
};
