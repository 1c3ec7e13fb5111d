// What a spin pays when its turn ends, where the wheel stops, the free-reward track, and wheels whose
// authored slices do not match their views.
#include <algorithm>

#include "core/player_data/PendingGrants.h"
#include "core/sound/SoundManager.h"
#include "lobby/lucky_wheel/LuckyWheelFixture.h"

namespace {
// Counts starts since the recording was last cleared, so a test that wants the sounds of one spin
// clears it just before.
int SoundsPlayed(const std::string& clip) {
    int count = 0;
    for (const auto& event : engine::Audio::Recorded().events)
        if (event.kind == engine::AudioEventKind::STARTED && event.clip == clip) ++count;
    return count;
}
}  // namespace

TEST_F(LuckyWheelTest, AGoldSliceAddsItsAmountWhenTheTurnEnds) {
    LaunchWheel();
    // All eight slices are the same, so the result does not depend on which one is drawn. Most
    // payout tests here rely on this.
    UseData(AllSlices({TypeGift::GOLD, 0, 120, 0}));
    Data()->SetGold(5);
    Open();
    Tap(wheel->btnFreeSpin.get());
    // Stops just short of the 3 s turn, then goes just past it. The payout is added to the
    // balance: 5 + 120 = 125.
    Seconds(2.9);
    EXPECT_EQ(Data()->GetGold(), 5) << "nothing is paid before the turn ends";
    Seconds(0.3);
    EXPECT_EQ(Data()->GetGold(), 125);
}

TEST_F(LuckyWheelTest, AnOwnedSkinSlicePaysItsGoldAndShowsThePlainGoldIcon) {
    LaunchWheel();
    UseData(AllSlices({TypeGift::SKIN, 2, 1, 200}));
    // Owned before the wheel opens, so the slice already appears as its replacement: the last
    // value, 200, and not the amount of 1.
    Data()->SetUnlockSkin(TypeEquipment::DO_RE_MI, 2);
    Open();
    RewardLuckyWheel* view = wheel->listItemRewards[0].get();
    EXPECT_EQ(view->iconReward->sprite, Data()->DataTexture->IconCoin);
    EXPECT_EQ(view->txtNumberCoin->text, "200");
    EXPECT_TRUE(view->txtNumberCoin->gameObject()->activeSelf());
    engine::Audio::ClearRecorded();
    SpinFree();
    EXPECT_EQ(Data()->GetGold(), 200);
    EXPECT_EQ(SoundsPlayed("sfx_spin"), 1);
    EXPECT_EQ(SoundsPlayed("sfx_reward"), 1);
}

TEST_F(LuckyWheelTest, AnUnownedSkinIsUnlockedWithoutGold) {
    LaunchWheel();
    UseData(AllSlices({TypeGift::PET, 4, 1, 150}));
    Open();
    RewardLuckyWheel* view = wheel->listItemRewards[3].get();
    EXPECT_EQ(view->iconReward->sprite, "icon_pet_4");
    EXPECT_FALSE(view->txtNumberCoin->gameObject()->activeSelf());
    engine::Audio::ClearRecorded();
    SpinFree();
    // A pet slice unlocks in the CHICKEN_SCREAM category; the slice's kind and the equipment
    // category are separate enums.
    EXPECT_TRUE(Data()->GetUnlockSkin(TypeEquipment::CHICKEN_SCREAM, 4));
    EXPECT_EQ(Data()->GetGold(), 0);
    EXPECT_EQ(SoundsPlayed("sfx_reward"), 0) << "a new skin comes without the reward sound";
    // The payout also refreshes the slices. The pet is owned now, so the same view changes from a
    // picture without text to its gold value.
    EXPECT_EQ(view->txtNumberCoin->text, "150") << "the slice now shows its replacement";
}

// Each kind of slice, owned or not, by what it pays and how its view shows it.
struct SliceCase {
    const char* name;
    DataRewardLuckyWheel slice;
    // When true, the item is unlocked before the opening, which turns the slice into its
    // replacement gold.
    bool owned;
    int gold;
    TypeEquipment category;  // checked unlocked after the spin when gold is 0 and a skin was due
    // Set only where the spin itself should unlock something; for an item owned beforehand the
    // check would pass without proving anything.
    bool unlocks;
    const char* icon;
    const char* text;  // empty: hidden
};
class WheelSliceTest : public LuckyWheelTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(WheelSliceTest, TheSlicePaysAsItsKindSays) {
    const SliceCase& c = GetParam();
    LaunchWheel();
    UseData(AllSlices(c.slice));
    if (c.owned) Data()->SetUnlockSkin(c.category, c.slice.IdType);
    Open();
    // Every slice is the same here, so any of the eight views would do.
    RewardLuckyWheel* view = wheel->listItemRewards[5].get();
    EXPECT_EQ(view->iconReward->sprite, c.icon);
    EXPECT_EQ(view->txtNumberCoin->gameObject()->activeSelf(), *c.text != '\0');
    if (*c.text) {
        EXPECT_EQ(view->txtNumberCoin->text, c.text);
    }
    SpinFree();
    EXPECT_EQ(Data()->GetGold(), c.gold);
    if (c.unlocks) {
        EXPECT_TRUE(Data()->GetUnlockSkin(c.category, c.slice.IdType));
    }
}
// Gold pays the third value of its slice and an owned item the fourth. The two coin icons differ
// by kind: an owned hat uses the wheel's coin, an owned pet the plain one. The stamp displays its
// 40 but adds no gold.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelSliceTest,
    ::testing::Values(
        SliceCase{"Gold",
                  {TypeGift::GOLD, 0, 75, 0},
                  false,
                  75,
                  TypeEquipment::Mask,
                  false,
                  "icon_coin_wheel",
                  "75"},
        SliceCase{"OwnedHat",
                  {TypeGift::HAT, 3, 1, 250},
                  true,
                  250,
                  TypeEquipment::Hat,
                  false,
                  "icon_coin_wheel",
                  "250"},
        SliceCase{"NewHat", {TypeGift::HAT, 3, 1, 250}, false, 0, TypeEquipment::Hat, true, "icon_hat_3", ""},
        SliceCase{"OwnedPet",
                  {TypeGift::PET, 1, 1, 150},
                  true,
                  150,
                  TypeEquipment::CHICKEN_SCREAM,
                  false,
                  "icon_coin",
                  "150"},
        SliceCase{"NewSkin",
                  {TypeGift::SKIN, 5, 1, 90},
                  false,
                  0,
                  TypeEquipment::DO_RE_MI,
                  true,
                  "icon_doremi_skin_5",
                  ""},
        SliceCase{
            "StampPaysNothing", {TypeGift::STAMP, 0, 40, 0}, false, 0, TypeEquipment::Mask, false, "", "40"}),
    [](const ::testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

TEST_F(LuckyWheelTest, TheWheelTurnsSixTimesAndStopsWithTheDrawnSliceUnderThePointer) {
    LaunchWheel();
    Open();
    Tap(wheel->btnFreeSpin.get());
    // The slice is drawn at the tap, before the wheel moves. The range checks are fatal because
    // the slot is used as an index further down.
    const int slot = wheel->slotWheel;
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, 8);
    // Eight slices of 45 degrees and six full turns of 360, or 2160, in the negative direction.
    // Slot 3, for example, aims at 135 - 2160 = -2025.
    EXPECT_FLOAT_EQ(wheel->angleTarget.z, slot * 45.f - 2160);
    float lowest = wheel->WheelAngle();
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        // Tracks the furthest angle reached. The final angle alone could not show that the full
        // turns were made, since it is brought back into a single turn.
        lowest = std::min(lowest, wheel->WheelAngle());
        // The prizes stay level however the wheel stands.
        RewardLuckyWheel* view = wheel->listItemRewards[(frame / 10) % 8].get();
        EXPECT_NEAR(view->iconReward->transform()->eulerAngles().z, 0, 0.01f);
    }
    EXPECT_LE(lowest, slot * 45.f - 2160 + 0.01f) << "the whole six turns are made";
    EXPECT_FALSE(wheel->IsRotating());
    // After the stop the six turns are taken off again: slot 3 rests at 135, not at -2025.
    EXPECT_FLOAT_EQ(wheel->WheelAngle(), slot * 45.f);
    // Slice i faces the pointer when the wheel has turned i x 45 degrees: its centre is straight up.
    engine::RectTransform* icon =
        engine::ui::GetRectTransform(wheel->listItemRewards[slot]->iconReward->gameObject());
    engine::RectTransform* wheelRect = engine::ui::GetRectTransform(wheel->wheel->gameObject());
    EXPECT_NEAR(icon->ScreenCenter().x, wheelRect->ScreenCenter().x, 1);
    EXPECT_GT(icon->ScreenCenter().y, wheelRect->ScreenCenter().y);
}

TEST_F(LuckyWheelTest, TwelveSpinsKeepTheTrackMarkerAndBarAtFullWidth) {
    LaunchWheel();
    Open();
    SpinFree();
    // One spin moves the marker by 75.5 and fills a tenth of the bar, so both are full at ten
    // spins.
    EXPECT_FLOAT_EQ(wheel->rectPointNumberWatchVideoSpin->anchoredPosition().x, 75.5f);
    EXPECT_FLOAT_EQ(wheel->imgBarProcessWatchVideo->fillAmount, 0.1f);
    // Eleven spins plus the one below make twelve. Unclamped, the marker would stand at 906 and
    // the fill at 1.2; both stay at the value for ten, while the text shows the true count.
    Data()->SetNumberWatchVideoSpin(11);
    Data()->SetNumberWatchDailyVideo(1);
    Close();
    Open();
    SpinVideo();
    EXPECT_EQ(wheel->txtNumberWatchVideo->text, "12");
    EXPECT_FLOAT_EQ(wheel->rectPointNumberWatchVideoSpin->anchoredPosition().x, 755);
    EXPECT_FLOAT_EQ(wheel->rectPointNumberWatchVideoSpin->anchoredPosition().y, 55);
    EXPECT_FLOAT_EQ(wheel->imgBarProcessWatchVideo->fillAmount, 1);
}

TEST_F(LuckyWheelTest, TheThirdSpinGrantsTheTrackSkinOfThreeSpins) {
    LaunchWheel();
    UseData(AllSlices({TypeGift::GOLD, 0, 10, 0}));
    // Free spins count on the same track as video spins, so this free spin is the third and
    // reaches the first reward.
    Data()->SetNumberWatchVideoSpin(2);
    Open();
    ASSERT_FALSE(wheel->listItemFreeSpin[0]->IsClaimed());
    SpinFree();
    EXPECT_TRUE(wheel->listItemFreeSpin[0]->IsClaimed());
    EXPECT_TRUE(Data()->GetUnlockSkin(TypeEquipment::Mask, 1));
    EXPECT_FALSE(wheel->listItemFreeSpin[0]->icon->gameObject()->activeSelf());
}

TEST_F(LuckyWheelTest, AWheelWithoutSlicesDoesNotSpinAndSpendsNothing) {
    LaunchWheel();
    UseData({});
    Open();
    Tap(wheel->btnFreeSpin.get());
    Frames(2);
    EXPECT_FALSE(wheel->IsRotating());
    EXPECT_TRUE(FreeOn());
    // The spin must be refused before anything is spent: the free spin, the track count and the
    // daily videos all keep their values.
    EXPECT_TRUE(Data()->GetFreeSpin());
    EXPECT_EQ(Data()->GetNumberWatchVideoSpin(), 0);
    Tap(wheel->btnVideoSpin.get());
    Frames(2);
    EXPECT_FALSE(platform::MediationSdk::Showing().has_value()) << "no video for a wheel that cannot spin";
    EXPECT_EQ(VideoTries(), 0);
    // Three is the daily number that UseData sets by default, so no video spin was used up.
    EXPECT_EQ(Data()->GetNumberWatchDailyVideo(), 3);
    EXPECT_TRUE(VideoOn());
    EXPECT_TRUE(Logged("the wheel has no slices"));
}

TEST_F(LuckyWheelTest, SlicesBeyondTheViewsAreReportedOnceAndNeverDrawn) {
    LaunchWheel();
    std::vector<DataRewardLuckyWheel> slices = AllSlices({TypeGift::GOLD, 0, 1, 0});
    // The two extra slices are worth 1000 each, so drawing one even once would be plain in the
    // total.
    slices.resize(10, {TypeGift::GOLD, 0, 1000, 0});  // slices 8 and 9 have no view
    UseData(slices);
    Open();
    EXPECT_TRUE(Logged("2 of the 10 slices have no view"));
    for (int spin = 0; spin < 12; ++spin) {
        // Hands the free spin back each time; otherwise the half-hour wait would block every spin
        // after the first.
        Data()->SetFreeSpin(true);
        Close();
        Open();
        SpinFree();
        EXPECT_LT(wheel->slotWheel, 8);
    }
    // Twelve spins at 1 gold each. Together with the slot check this shows that only slices with a
    // view were drawn.
    EXPECT_EQ(Data()->GetGold(), 12);
    // The wheel was opened thirteen times with the same data, but the mismatch is reported only
    // once.
    EXPECT_EQ(
        std::count_if(logs.begin(), logs.end(),
                      [](const std::string& line) { return line.find("have no view") != std::string::npos; }),
        1);
}

TEST_F(LuckyWheelTest, ASpinCutShortByAClosedAppIsPaidOnceAtTheNextOpening) {
    LaunchWheel();
    UseData(AllSlices({TypeGift::GOLD, 0, 300, 0}));
    Open();
    Tap(wheel->btnFreeSpin.get());
    Seconds(1);
    ASSERT_TRUE(wheel->IsRotating());
    // The prize is recorded as the turn starts, in the same step that spends the free spin, so a
    // spin already used cannot lose its prize.
    EXPECT_TRUE(core::PendingGrants::Has(LuckyWheel::kPendingSpinId));
    EXPECT_FALSE(Data()->GetFreeSpin()) << "the spin is spent as the turn starts";
    // Destroyed at once and in mid-turn, so the code that pays at the end of the turn never runs
    // and only the record is left.
    engine::DestroyImmediate(wheel->gameObject());  // the app is gone before the turn ends
    // The general settling passes over the wheel's record and reports none settled. The wheel has
    // to pay it itself when it opens.
    EXPECT_EQ(core::PendingGrants::SettleAll(), 0) << "the wheel settles its own spins";
    EXPECT_EQ(Data()->GetGold(), 0);

    wheel = BuildLuckyWheel(Ui()->transform());
    Frames(1);
    Open();
    // Opening the new wheel pays the recorded prize and removes the record, which is why the next
    // opening adds nothing.
    EXPECT_EQ(Data()->GetGold(), 300);
    EXPECT_FALSE(core::PendingGrants::Has(LuckyWheel::kPendingSpinId));
    Close();
    Open();
    EXPECT_EQ(Data()->GetGold(), 300) << "paid once";
}

TEST_F(LuckyWheelTest, ASpinThatEndsOnScreenIsPaidOnceAndLeavesNoRecord) {
    LaunchWheel();
    UseData(AllSlices({TypeGift::HAT, 2, 1, 80}));
    Open();
    Tap(wheel->btnFreeSpin.get());
    Seconds(1);
    // Hiding the wheel does not cancel the turn: 1 s before and 2.5 s after closing carry it past
    // its three seconds.
    Close();  // closed mid-turn: the turn still ends, and pays
    Seconds(2.5);
    EXPECT_TRUE(Data()->GetUnlockSkin(TypeEquipment::Hat, 2));
    EXPECT_FALSE(core::PendingGrants::Has(LuckyWheel::kPendingSpinId));
    Open();
    // Had the record outlived the payout, this opening would find the hat already owned and pay
    // its 80 gold as well.
    EXPECT_EQ(Data()->GetGold(), 0) << "the skin was the prize; no replacement gold on reopening";
}

TEST_F(LuckyWheelTest, ADamagedPendingSpinIsReportedAndPaysNothing) {
    LaunchWheel();
    // A record with the wheel's own id and kind but a payload that does not parse, so reading it
    // fails when the wheel opens.
    core::PendingGrants::Record({LuckyWheel::kPendingSpinId, LuckyWheel::kPendingSpinKind, 100, "{not json"});
    Open();
    EXPECT_EQ(Data()->GetGold(), 0);
    EXPECT_TRUE(Logged("the pending spin could not be read"));
    // The unreadable record is removed too, so it is not met again at each later opening.
    EXPECT_FALSE(core::PendingGrants::Has(LuckyWheel::kPendingSpinId));
}
