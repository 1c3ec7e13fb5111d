/*
 * Runs a timed offer to continue a lost game, ending in exactly one of two events per outcome.
 * Show opens it and starts the countdown routine; running out or pressing no-thanks leads to
 * OnLose, while a free revive or a finished video goes through Accept to OnRevive. The buttons
 * stop the countdown before hiding the screen, so it cannot report a loss after they have settled
 * the matter. A saved flag, keyed by the game's name, decides whether the revive button costs a
 * video.
 */
#include "games/common/UiRevive.h"

#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/UiTweens.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace ToiletPicking {
namespace {
void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
}  // namespace

bool UiRevive::GetFirstTimeFree() const {
    // A key not yet written reads as 0, which means the free revive is still there. For a game
    // named "tap" the key is "tap_first_time_free".
    return engine::Prefs::GetInt(FreeKey(), 0) == 0;
}

// Uses the free revive up: after this GetFirstTimeFree returns false.
void UiRevive::SetFirstTimeFree() const {
    engine::Prefs::SetInt(FreeKey(), 1);
}

void UiRevive::Show(bool isShown, bool isShowAni) {
    UICanvas::Show(isShown, isShowAni);
    // Hiding does not stop the countdown; callers that close early stop it themselves, and
    // Countdown hides the screen from inside its own routine.
    if (!isShown) return;
    if (imgVideo) imgVideo->SetActive(!GetFirstTimeFree());
    if (imgCountdownFill) imgCountdownFill->fillAmount = 1;
    // Showing the offer again while it is open restarts from a full ring instead of running two
    // countdowns at once.
    StopCountdown();
    countdown_ = StartRoutine(Countdown());
}

// The digits take 6 seconds (four of 1.25 and one of 1) and "0" stands for another 0.5, so OnLose
// comes after about 6.5 seconds.
engine::Routine UiRevive::Countdown() {
    struct Step {
        const char* text;
        float fill;
        float wait;
    };
    static constexpr Step kSteps[] = {{"5", 0.8f, kStepSeconds},
                                      {"4", 0.6f, kStepSeconds},
                                      {"3", 0.4f, kShortStepSeconds},
                                      {"2", 0.2f, kStepSeconds},
                                      {"1", 0.f, kStepSeconds}};
    // Each fill is where the ring is heading while its digit shows: during "5" it shrinks from 1
    // to 0.8.
    for (const Step& step : kSteps) {
        if (txtCountdownTime) txtCountdownTime->text = step.text;
        // The tween runs for the full step time even on the shorter "3", so it can still be moving
        // when the next digit comes. Killing it keeps two tweens off the same fill.
        fill_.Kill();
        if (imgCountdownFill)
            fill_ = engine::DOFillAmount(imgCountdownFill.get(), step.fill, kStepSeconds)
                        .SetEase(engine::Ease::Linear);
        auto wait = engine::WaitForSeconds(step.wait);
        co_await wait;
    }
    if (txtCountdownTime) txtCountdownTime->text = "0";
    auto last = engine::WaitForSeconds(kLastSeconds);
    co_await last;
    fill_.Kill();
    // Closed before the event, so a listener that opens the lose screen finds the offer already
    // gone.
    Show(false, false);
    OnLose.Invoke();
}

void UiRevive::StopCountdown() {
    countdown_.Stop();
    countdown_ = {};
    fill_.Kill();
}

void UiRevive::OnClickBtnRevive() {
    ButtonSound();
    if (GetFirstTimeFree()) {
        Accept();
        return;
    }
    // The video may end after this screen is destroyed, so the callback holds a Ref it can test
    // rather than a bare pointer. The countdown is not stopped here, hence the IsShow test as
    // well.
    engine::Ref<UiRevive> self(this);
    TalmorAdManager::ShowAdsReward(
        [self] {
            // A reward that comes after the offer ran out revives nothing.
            if (self && self->IsShow()) self->Accept();
        },
        VideoPlacement(), true);
}

// Shared end of the free and the video path. The flag is written on both, which changes nothing
// once it is 1.
void UiRevive::Accept() {
    SetFirstTimeFree();
    StopCountdown();
    Show(false, false);
    OnRevive.Invoke();
}

// The free flag is not touched, so refusing keeps the free revive for another time.
void UiRevive::OnClickBtnNoThanks() {
    ButtonSound();
    StopCountdown();
    Show(false, false);
    OnLose.Invoke();
}

UiRevive* BuildUiRevive(engine::Transform* parent, const std::string& minigameName) {
    engine::GameObject* root = UiBuild::Stretched("UiRevive", parent);
    UiBuild::Backdrop("Shade", root->transform(), Theme::kPopupShade);
    engine::Image* card = UiBuild::Panel(
        "Card", root->transform(), {.anchor = {0.5f, 0.52f}, .size = {820, 980}, .color = Theme::kPanel});
    engine::Transform* c = card->transform();
    UiBuild::Label("txtTitle", c,
                   {.text = "TIME'S UP!",
                    .anchor = {0.5f, 0.9f},
                    .size = {700, 130},
                    .fontSize = Theme::TextSize::kTitle,
                    .color = Theme::kLoseTitle,
                    .bold = true});
    UiBuild::Label("txtAsk", c,
                   {.text = "Keep playing with more time?",
                    .anchor = {0.5f, 0.79f},
                    .size = {720, 80},
                    .fontSize = Theme::TextSize::kRow});
    // The ring: a track, the fill that empties, and the seconds left in its middle.
    engine::GameObject* ring = UiBuild::Placed("Ring", c, {.anchor = {0.5f, 0.54f}, .size = {340, 340}});
    // Three stacked discs make the ring: the hole, in the card's colour, covers the middle of
    // track and fill and leaves a band (340 - 250) / 2 = 45 wide. They must be created in this
    // order, since later siblings draw on top.
    UiBuild::AddImage(UiBuild::Placed("Track", ring->transform(), {.size = {340, 340}}), Theme::kLockGrey,
                      engine::Image::Shape::Circle);
    engine::Image* fill =
        UiBuild::AddImage(UiBuild::Placed("imgCountdownFill", ring->transform(), {.size = {340, 340}}),
                          Theme::kAccent, engine::Image::Shape::Circle);
    // fillAmount has an effect only on an image of the filled type.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    UiBuild::AddImage(UiBuild::Placed("Hole", ring->transform(), {.size = {250, 250}}), Theme::kPanel,
                      engine::Image::Shape::Circle);
    engine::Text* seconds = UiBuild::Label("txtCountdownTime", ring->transform(),
                                           {.text = "5",
                                            .size = {220, 180},
                                            .fontSize = Theme::TextSize::kTitle * 1.6f,
                                            .color = Theme::kInk,
                                            .bold = true});
    // The click handlers play the button sound themselves, so the built-in one is off on both
    // buttons to avoid hearing it twice.
    engine::Button* revive = UiBuild::LabelledButton("btnRevive", c,
                                                     {.caption = "REVIVE",
                                                      .anchor = {0.5f, 0.24f},
                                                      .size = {560, 150},
                                                      .color = Theme::kMint,
                                                      .clickSound = false});
    engine::GameObject* video =
        UiBuild::Pill(
            "imgVideo", revive->transform(),
            {.text = "AD", .anchor = {0.93f, 0.9f}, .size = {110, 60}, .color = Theme::kVideoButton})
            ->gameObject();
    engine::Button* noThanks = UiBuild::LabelledButton("btnNoThanks", c,
                                                       {.caption = "No thanks",
                                                        .anchor = {0.5f, 0.08f},
                                                        .size = {420, 100},
                                                        .color = Theme::kCaptionDark,
                                                        .clickSound = false});
    root->SetActive(false);
    auto* screen = root->AddComponent<UiRevive>();
    screen->minigameName = minigameName;
    screen->imgVideo = video;
    screen->imgCountdownFill = fill;
    screen->txtCountdownTime = seconds;
    screen->btnRevive = revive;
    screen->btnNoThanks = noThanks;
    // Bound last, because the binding reads the button fields assigned just above.
    UiBuild::OnClick(screen->btnRevive, screen, &UiRevive::OnClickBtnRevive);
    UiBuild::OnClick(screen->btnNoThanks, screen, &UiRevive::OnClickBtnNoThanks);
    return screen;
}

}  // namespace ToiletPicking
