/*
 * Runs the lucky-wheel screen from opening to payout. Each opening goes through Init, which
 * settles a spin left unpaid and then redraws the slices, track, clock and buttons from the player
 * data store. A free tap or a rewarded video leads to StartRotateWheel, which draws the slice,
 * records it as a pending grant and starts the tween. OnCompleteRotate then calls Init again, so a
 * finished turn and an interrupted one are paid by the same code. isRotating_ is the shared guard:
 * while it is set, no second spin starts, nothing is settled and the spin buttons stay off.
 */
#include "lobby/lucky_wheel/LuckyWheel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/helpers/Helper.h"
#include "core/helpers/SaturatingMath.h"
#include "core/player_data/PendingGrants.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/Profile.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/data/DataAssets.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"
#include "services/ads/AdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiBuild.h"
#include "ui/popups/PopupDialogCanvas.h"
#include "ui/popups/WaitingCanvas.h"

namespace {

// Can be null, so each caller tests the pointer before using it.
PlayerDataManager* Store() {
    return PlayerDataManager::Instance.get();
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// The skin category a skin-like slice pays in.
std::optional<TypeEquipment> SkinCategory(TypeGift type) {
    switch (type) {
        case TypeGift::HAT:
            return TypeEquipment::Hat;
        case TypeGift::SKIN:
            return TypeEquipment::DO_RE_MI;
        case TypeGift::PET:
            return TypeEquipment::CHICKEN_SCREAM;
        default:
            // No category means the prize is not a skin: RewardLuckyWheel::Init then shows a plain
            // amount, and Pay gives nothing unless the type is GOLD, which it handles earlier.
            return std::nullopt;
    }
}

// References left unset are skipped, so a partly wired screen still runs.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (button) button->SetInteractable(value);
}

}  // namespace

// ---------------- RewardLuckyWheel ----------------

void RewardLuckyWheel::Start() {
    if (iconReward) iconTransform_ = iconReward->transform();
    if (txtNumberCoin) textTransform_ = txtNumberCoin->transform();
}

void RewardLuckyWheel::LateUpdate() {
    // The wheel carries the icon and the count round with it. Resetting their rotation each frame
    // cancels both the wheel's turn and the slice's own fixed tilt; without it, slice 4 would show
    // its prize upside down on a wheel at 0 degrees.
    if (iconTransform_) iconTransform_->SetRotation(engine::Quaternion::identity());
    if (textTransform_) textTransform_->SetRotation(engine::Quaternion::identity());
}

// Follows the same cases as Pay, so the view matches the payout: GOLD shows its Amount, a skin not
// yet owned shows its icon without a number, and an owned one shows a coin and NumberCoinReplace.
void RewardLuckyWheel::Init(const DataRewardLuckyWheel& data) {
    PlayerDataManager* store = Store();
    const DataTexture* texture = store && store->DataTexture ? store->DataTexture.get() : nullptr;
    std::string icon;
    std::string coins;
    bool showCoins = true;
    if (data.Type == TypeGift::GOLD) {
        icon = texture ? texture->IconCoinLuckyWheel : "";
        coins = std::to_string(data.Amount);
    } else if (auto category = SkinCategory(data.Type)) {
        if (store && store->GetUnlockSkin(*category, data.IdType)) {
            icon =
                texture ? (data.Type == TypeGift::HAT ? texture->IconCoinLuckyWheel : texture->IconCoin) : "";
            coins = std::to_string(data.NumberCoinReplace);
        } else {
            icon = store && store->DataTextureSkin ? store->DataTextureSkin->GetIcon(*category, data.IdType)
                                                   : "";
            showCoins = false;
        }
    } else {
        coins = std::to_string(data.Amount);
    }
    if (iconReward) {
        iconReward->sprite = icon;
        iconReward->preserveAspect = true;
    }
    if (txtNumberCoin) {
        txtNumberCoin->text = coins;
        // Set both ways because the same view is filled again at each opening, and a slice goes
        // from skin to coins once the skin is owned.
        txtNumberCoin->gameObject()->SetActive(showCoins);
    }
}

// ---------------- LuckyWheel ----------------

void LuckyWheel::Start() {
    UiBuild::OnClick(btnFreeSpin, this, &LuckyWheel::OnClickBtnFreeSpin);
    UiBuild::OnClick(btnVideoSpin, this, &LuckyWheel::OnClickBtnVideoSpin);
    UiBuild::OnClick(btnBack, this, &LuckyWheel::OnBackPressed);
}

void LuckyWheel::Show(bool isShown, bool isHideMain) {
    UICanvas::Show(isShown, isHideMain);
    // Rebuilding at each opening picks up the time that has passed, a new day and skins unlocked
    // elsewhere.
    if (isShown) Init();
}

void LuckyWheel::OnBackPressed() {
    UICanvas::OnBackPressed();
    PlayButtonSound();
}

// Null when the store or its wheel data is missing; DrawableSlices turns that into 0, which stops
// a spin before anything is indexed.
const DataLuckyWheel* LuckyWheel::Data() const {
    PlayerDataManager* store = Store();
    return store && store->DataLuckyWheel ? store->DataLuckyWheel.get() : nullptr;
}

// The usable count is the smaller of the two lists: 10 slices over 8 views give 8, and 6 slices
// over 8 views give 6. Zero means no spin is possible.
int LuckyWheel::DrawableSlices() {
    const DataLuckyWheel* data = Data();
    const int slices = data ? static_cast<int>(data->ListDataRewrds.size()) : 0;
    const int views = static_cast<int>(listItemRewards.size());
    if (slices > views && !reportedMissingViews_) {
        reportedMissingViews_ = true;
        engine::Log::Error(
            "LuckyWheel: {} of the {} slices have no view on the wheel; spins land on the first {}",
            slices - views, slices, views);
    }
    return std::min(slices, views);
}

void LuckyWheel::Init() {
    PlayerDataManager* store = Store();
    if (!store) {
        engine::Log::Error("LuckyWheel: no player data store; the wheel stays as it is");
        return;
    }
    // Has to come before the reads below: the payout can unlock a skin, and the slice views must
    // show the state after it.
    SettlePendingSpin();
    // Cleared here so an old countdown does not run on; SetupTimeWaitFreeSpin sets it again if
    // time remains.
    isCoutdown = false;
    const DataLuckyWheel* data = Data();
    const int drawable = DrawableSlices();
    for (int i = 0; i < drawable; ++i)
        if (listItemRewards[i]) listItemRewards[i]->Init(data->ListDataRewrds[i]);
    // The stored flag is not the last word. SetupTimeWaitFreeSpin turns the button back on when
    // the flag is false but the wait is over, so it has to run after these lines.
    const bool freeSpin = store->GetFreeSpin();
    SetFreeSpinInteractable(freeSpin && !isRotating_);
    SetActive(objClockFreeSpin, !freeSpin);
    SetupFreeRewards();
    SetupTimeWaitFreeSpin();
    // The refill stores the current time with it, so it is not repeated at the next opening on the
    // same day. It precedes SetLayoutBtnVideoSpin, which reads the refilled count.
    if (Helper::CheckNewDay(store->GetTimeLoginSpinVideo())) {
        store->SetNumberWatchDailyVideo(data ? data->NumberSpinDaily : 0);
        store->SetTimeLoginSpinVideo(engine::Clock::Now().ToString());
    }
    SetLayoutBtnVideoSpin();
}

void LuckyWheel::SetupFreeRewards() {
    PlayerDataManager* store = Store();
    const DataLuckyWheel* data = Data();
    if (!store) return;
    if (data) {
        const size_t count = std::min(listItemFreeSpin.size(), data->ListDataReceiveFrees.size());
        for (size_t i = 0; i < count; ++i)
            if (listItemFreeSpin[i]) listItemFreeSpin[i]->Init(data->ListDataReceiveFrees[i]);
    }
    const int spins = store->GetNumberWatchVideoSpin();
    if (txtNumberWatchVideo) txtNumberWatchVideo->text = std::to_string(spins);
    // The bar is full at 10 spins: 3 spins give 0.3, which puts the marker at 0.3 x 755 = 226.5
    // and fills the same share. At 14 spins both stay at the right end while the text still reads
    // 14.
    const float progress = std::clamp(static_cast<float>(spins) / 10.f, 0.f, 1.f);
    if (rectPointNumberWatchVideoSpin)
        rectPointNumberWatchVideoSpin->SetAnchoredPosition({progress * WidthBar, 55});
    if (imgBarProcessWatchVideo) imgBarProcessWatchVideo->fillAmount = progress;
}

void LuckyWheel::SetupTimeWaitFreeSpin() {
    PlayerDataManager* store = Store();
    if (!store || store->GetFreeSpin()) return;
    // An unreadable time counts as long past; a clock set back never makes the wait longer than 30 min.
    float remaining = 0;
    // The wait is worked out from the stored spin time, so it goes on while the app is closed: a
    // spin 600 s ago leaves 1200 s, and one 2000 s ago gives -200 and frees the button. If the
    // clock was set back 100 s, elapsed is -100 and the min cuts 1900 to 1800.
    if (auto spun = engine::DateTime::Parse(store->GetTimeLoginSpinFreeWheel())) {
        const auto elapsed = static_cast<float>(engine::Clock::NowUnix() - spun->ToUnixLocal());
        remaining = std::min(kFreeSpinWait, kFreeSpinWait - elapsed);
    }
    if (remaining > 0) {
        totalTimeReset = remaining;
        isCoutdown = true;
        ShowClock(remaining);
    } else {
        // The stored free-spin flag is left as it was; enabling the button is enough, because
        // OnClickBtnFreeSpin does not consult the flag.
        totalTimeReset = 0;
        SetActive(objClockFreeSpin, false);
        SetFreeSpinInteractable(!isRotating_);
    }
}

void LuckyWheel::SetLayoutBtnVideoSpin() {
    PlayerDataManager* store = Store();
    const int left = store ? store->GetNumberWatchDailyVideo() : 0;
    if (txtNumberDaily) txtNumberDaily->text = std::to_string(left);
    SetInteractable(btnVideoSpin, left > 0 && !isRotating_);
}

void LuckyWheel::Update() {
    // Only a running wait has anything to count down.
    if (!isCoutdown) return;
    // Unscaled time keeps the clock going when the game's time scale is changed or zero.
    _time += engine::Time::unscaledDeltaTime;
    if (_time < 1) return;
    // At most one second is taken per frame. After a 3.4 s hitch, this frame and the next two take
    // one each, until less than a second is left in _time.
    totalTimeReset -= 1;
    if (totalTimeReset <= 0) {
        totalTimeReset = 0;
        isCoutdown = false;
        // A turn running now gives the buttons back itself when it ends.
        SetFreeSpinInteractable(!isRotating_);
        SetActive(objClockFreeSpin, false);
    }
    ShowClock(totalTimeReset);
    // The rest of the frame counts toward the next second, so the clock keeps pace with real time.
    _time -= 1;
}

void LuckyWheel::ShowClock(float seconds) {
    // Rounding up keeps the clock above zero while part of a second remains: 1199.4 shows as 1200,
    // passed on as 20 and 0. The 0.001 stops float noise such as 1200.0005 from showing as 1201.
    const int whole = std::max(0, static_cast<int>(std::ceil(seconds - 0.001f)));
    if (txtClockFreeSpin) txtClockFreeSpin->text = Helper::FormatTime(whole / 60, whole % 60, true);
}

void LuckyWheel::SetFreeSpinInteractable(bool value) {
    SetInteractable(btnFreeSpin, value);
}

void LuckyWheel::OnClickBtnFreeSpin() {
    PlayButtonSound();
    PlayerDataManager* store = Store();
    if (!store || isRotating_) return;
    // Checked before the free spin is spent: StartRotateWheel would turn nothing, yet the wait
    // would already be stored.
    if (DrawableSlices() == 0) {
        engine::Log::Error("LuckyWheel: the wheel has no slices; no spin");
        Init();
        return;
    }
    // The spin is spent and the time stamped before the turn starts, so the wait has begun even if
    // the turn is cut short.
    store->SetFreeSpin(false);
    store->SetTimeLoginSpinFreeWheel(engine::Clock::Now().ToString());
    StartRotateWheel(true);
    // Shows the full 30 minutes at once. When the turn ends, Init works out the rest from the
    // stored time, about 1797 s after a 3 s turn.
    totalTimeReset = kFreeSpinWait;
    isCoutdown = true;
    _time = 0;
    SetActive(objClockFreeSpin, true);
    ShowClock(totalTimeReset);
}

void LuckyWheel::OnClickBtnVideoSpin() {
    PlayButtonSound();
    if (isRotating_) return;
    // Checked before the video, so the player does not watch one for a spin that cannot start.
    if (DrawableSlices() == 0) {
        engine::Log::Error("LuckyWheel: the wheel has no slices; no video asked for");
        Init();
        return;
    }
    // The cover is asked for 15 s, well beyond the 2 s of tries; RequestVideo hides it on both of
    // its ways out.
    if (WaitingCanvas* cover = WaitingCanvas::Instance()) cover->Show("", nullptr, kWaitingCoverSeconds);
    StartRoutine(RequestVideo());
}

engine::Routine LuckyWheel::RequestVideo() {
    // The reward may arrive after the screen is gone, so the callback holds a Ref and tests it
    // instead of using this.
    engine::Ref<LuckyWheel> self(this);
    auto reward = [self] {
        if (self) self->OnRewardVideo();
    };
    RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
    // Frame times do not add up to whole half seconds exactly; the allowance keeps the tries at 0, 0.5,
    // 1 and 1.5 s whatever the rounding.
    constexpr double kAllowance = 1e-6;
    double total = 0;
    // Starts above the 0.5 s retry gap, so the first try is made at once.
    double sinceTry = 1;
    auto hideCover = [] {
        if (WaitingCanvas* cover = WaitingCanvas::Instance()) cover->Hide();
    };
    while (total < kVideoRequestSeconds - kAllowance) {
        total += engine::Time::deltaTime;
        sinceTry += engine::Time::deltaTime;
        if (sinceTry > kVideoRetrySeconds - kAllowance) {
            sinceTry = 0;
            status = AdManager::Instance().ShowAdsReward(reward, "video_reward_lucky_wheel", false);
        }
        // Only NoVideoNoInterstitialReward means try again; any other status ends the routine. The
        // spin does not start here but in OnRewardVideo, when the reward callback runs.
        if (status != RewardAdStatus::NoVideoNoInterstitialReward) {
            hideCover();
            if (status == RewardAdStatus::NoInternet) {
                if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show("No Internet!");
                Analytics::LogEventByName("Monetize_reward_no_internet");
                Analytics::LogEventByName("Monetize_interstitial_no_internet");
            }
            co_return;
        }
        auto nextFrame = engine::NextFrame();
        co_await nextFrame;
    }
    hideCover();
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show("No Video!");
    Analytics::LogEventByName("Monetize_no_reward");
    Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
}

void LuckyWheel::OnRewardVideo() {
    // A reward that arrives once the wheel is closed turns nothing, and spends nothing.
    if (!isShow || isRotating_) return;
    // The daily count is taken off inside StartRotateWheel, so a video that brings no reward costs
    // nothing.
    StartRotateWheel(false);
}

// The angle is kept in wheelAngle_ as well as on the transform, because the tween reads its start
// from there and the next spin goes on from it.
void LuckyWheel::SetWheelAngle(float degrees) {
    wheelAngle_ = degrees;
    if (wheel) wheel->SetLocalEulerAngles({0, 0, degrees});
}

void LuckyWheel::StartRotateWheel(bool isFree) {
    PlayerDataManager* store = Store();
    const DataLuckyWheel* data = Data();
    const int drawable = DrawableSlices();
    if (!store || !data || drawable == 0) return;
    // The sound manager's Spin id is silent; the bank's spin clip is the wheel's.
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->soundData)
        sound->PlayFxSound(sound->soundData->AudioSpin);
    SetFreeSpinInteractable(false);
    SetInteractable(btnVideoSpin, false);
    isRotating_ = true;

    // With more slices than views, the draw is made on a shortened copy, so the index has a view
    // and the shared data stays whole. Cutting from the end keeps the index valid for
    // data->ListDataRewrds below.
    if (static_cast<int>(data->ListDataRewrds.size()) == drawable) {
        slotWheel = data->GetIdLuckyWheel();
    } else {
        DataLuckyWheel drawn = *data;
        drawn.ListDataRewrds.resize(drawable);
        slotWheel = drawn.GetIdLuckyWheel();
    }
    // Recorded before the tween starts: from here on the prize is owed whether or not the turn
    // reaches its end.
    RecordPendingSpin(data->ListDataRewrds[slotWheel]);

    // Six whole turns, then on to the drawn slice; the wheel starts from where the last spin left it.
    SetWheelAngle(std::fmod(std::fmod(wheelAngle_, 360.f) + 360.f, 360.f));
    // With the wheel at 90 and slot 3 drawn, the tween runs clockwise from 90 to 3 x 45 - 2160 =
    // -2025. Bringing the start into 0 to 360 first (-90 becomes 270) keeps the distance near 2160
    // degrees, so spins look alike in the fixed 3 s.
    angleTarget = {0, 0, static_cast<float>(slotWheel) * kSliceAngle - 2160};
    engine::Ref<LuckyWheel> self(this);
    engine::Tweens::To<float>(
        this, [self] { return self ? self->wheelAngle_ : 0.f; },
        [self](float angle) {
            if (self) self->SetWheelAngle(angle);
        },
        angleTarget.z, kTurnSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([self] {
            if (self) self->OnCompleteRotate();
        });

    // Only a video spin uses up the daily count, but both kinds move the track on. The new numbers
    // are shown when Init next runs.
    if (!isFree) store->SetNumberWatchDailyVideo(std::max(0, store->GetNumberWatchDailyVideo() - 1));
    store->SetNumberWatchVideoSpin(SaturatingAdd(store->GetNumberWatchVideoSpin(), 1));
}

void LuckyWheel::OnCompleteRotate() {
    // Has to be cleared before Init, since SettlePendingSpin returns early while it is set.
    isRotating_ = false;
    // Replaces the tween's end value with the equal angle in range: slot 3 ends at -2025 and
    // becomes 135, without a visible jump.
    SetWheelAngle(static_cast<float>(slotWheel) * kSliceAngle);
    Init();  // pays the drawn slice first: its pending grant is still recorded
}

void LuckyWheel::Pay(const DataRewardLuckyWheel& slice) {
    PlayerDataManager* store = Store();
    if (!store) return;
    Profile profile;
    SoundManager* sound = SoundManager::Instance();
    if (slice.Type == TypeGift::GOLD) {
        profile.AddGold(slice.Amount, "lucky_wheel");
        if (sound) sound->PlaySoundReward();
        return;
    }
    const auto category = SkinCategory(slice.Type);
    if (!category) return;  // kinds the wheel does not pay
    // Ownership is looked up at payment, so a skin that was locked when drawn but unlocked since
    // pays NumberCoinReplace in gold.
    if (store->GetUnlockSkin(*category, slice.IdType)) {
        profile.AddGold(slice.NumberCoinReplace, "lucky_wheel");
        if (sound) sound->PlaySoundReward();
    } else {
        store->SetUnlockSkin(*category, slice.IdType);
    }
}

// Stores the slice's values, not its index, so a later change to the wheel data does not alter
// what a drawn spin pays. The keys have to stay those of an authored slice, because
// SettlePendingSpin reads them back with the same parser.
void LuckyWheel::RecordPendingSpin(const DataRewardLuckyWheel& slice) {
    const nlohmann::json payload{{"Type", ToString(slice.Type)},
                                 {"IdType", slice.IdType},
                                 {"Amount", slice.Amount},
                                 {"NumberCoinReplace", slice.NumberCoinReplace}};
    core::PendingGrants::Record({kPendingSpinId, kPendingSpinKind, slice.Amount, payload.dump()});
}

void LuckyWheel::SettlePendingSpin() {
    if (isRotating_) return;  // the turn on screen pays when it ends
    const std::optional<core::PendingGrant> grant = core::PendingGrants::Take(kPendingSpinId);
    if (!grant) return;
    // The slice as it was drawn, read as the authored slices are, so a damaged record pays nothing.
    const nlohmann::json slice = engine::ParseJsonQuietly(grant->payload);
    // ParseDataLuckyWheel reads a whole wheel, so the single slice is wrapped in one with no daily
    // spins and an empty track.
    const nlohmann::json wrapped{{"NumberSpinDaily", 0},
                                 {"ListDataRewrds", nlohmann::json::array({slice})},
                                 {"ListDataReceiveFrees", nlohmann::json::array()}};
    engine::JsonReader reader(wrapped, "the pending lucky-wheel spin");
    const DataLuckyWheel drawn = ParseDataLuckyWheel(reader);
    if (drawn.ListDataRewrds.size() != 1) {
        engine::Log::Error("LuckyWheel: the pending spin could not be read; nothing paid");
        return;
    }
    Pay(drawn.ListDataRewrds.front());
}
