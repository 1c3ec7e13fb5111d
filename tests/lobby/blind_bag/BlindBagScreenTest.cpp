// The blind-bag screen on the real master scene: buying bags with stars or the daily video, what each
// prize grants, and the opening screen that is held to tear the bag.
#include <string>
#include <utility>
#include <vector>

#include "core/player_data/PendingGrants.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "lobby/blind_bag/UIBlindBag.h"
#include "lobby/blind_bag/UIGiftBlindBag.h"
#include "lobby/blind_bag/UIOpenBlindBag.h"
#include "lobby/navigation/LobbyModes.h"
#include "lobby/popups/LobbyPopupFixture.h"
#include "lobby/profile/UiChooseAvatar.h"
#include "lobby/shop/PopupShopStamp.h"

namespace {

using LobbyDecoration::TypeReward;

// Plays the blind-bag purchase through injected touches and simulated frames, then checks stars,
// prefs, logged events and recorded audio. A purchase on the screen draws the prize into a card
// straight away, a held finger tears the bag, and a star prize is credited when the card lands.
// The pref FirstBlindBox steers the draw: while it is 0 the first bag gives a frame, so tests
// about other prizes set it to 1 before drawing. The later fixture registers extra games before
// launching and initialises the card directly, which checks the grants without buying or tearing.
class BlindBagScreenTest : public LobbyPopupTest {
protected:
    void SetUp() override {
        LobbyPopupTest::SetUp();
        Launch({}, false);
    }
    UIBlindBag* Screen() const { return Ui()->UIBlindBag.get(); }
    UIOpenBlindBag* Opening() const { return Screen()->uIOpenBlindBag.get(); }
    UIGiftBlindBag* Single() const { return Opening()->UIGiftBlindBag.get(); }
    void Open() {
        Screen()->Show(true, false);
        Frames(2);
    }
    // Returns the spend volumes logged for one position, in logging order and with repeats kept.
    // Comparing the result with a one-element list therefore proves both the amount and that the
    // player was charged a single time.
    std::vector<int> Spent(const std::string& position) const {
        std::vector<int> volumes;
        for (const auto& record : Events("spend"))
            if (TextParameter(record, "position") == position)
                volumes.push_back(IntParameter(record, "volume"));
        return volumes;
    }
    // The count runs over the whole recording, so a test that has already heard the clip must take
    // the count first and then wait for it to grow.
    static int Started(const std::string& clip) {
        int count = 0;
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.clip == clip) ++count;
        return count;
    }
    // The single card's prize, for a table of one row.
    void OnlyRow(TypeReward kind) {
        // With a single row the weight of 1 makes that row certain, and clearing the limits keeps
        // the pity counters out of the draw. FirstBlindBox still matters, because it also decides
        // which frame a first bag gives.
        Screen()->dataBlindBag->itemGets = {{kind, 1, "PRIZE", "UNDER", TypeRare::COMMON}};
        Screen()->dataBlindBag->limitOpen = {};
    }
    // Holds the finger down until the bag is torn open.
    void HoldUntilOpen() {
        const engine::Vector2 at{540, 1200};
        engine::Input::InjectPointer(at, true);
        // The step limit makes a bag that does not tear fail the test instead of hanging it. The
        // helper returns void because the ASSERT macros can only be used in void functions.
        ASSERT_TRUE(engine::Runtime::StepUntil([this] { return Opening()->isDone; }, 600));
        engine::Input::InjectPointer(at, false);
    }
    // Tears the bag, then waits for the card to land.
    void TearAndLand() {
        HoldUntilOpen();
        // The bag is torn before the card arrives, so the wait covers the card's flight. Checks on
        // the credited stars, the exit button or the rarity glow have to come after it.
        Seconds(2.5);
    }
};

// The lobby reaches the screen through the mode's hooks, so opening and closing by hook must
// change the screen itself, and isOpen must follow the screen's real state.
TEST_F(BlindBagScreenTest, TheScreenIsTheLobbysBlindBagMode) {
    ASSERT_TRUE(LobbyModes::IsAvailable(TypeMenu::BLIND_BAG));
    const LobbyModeHooks* hooks = LobbyModes::Hooks(TypeMenu::BLIND_BAG);
    EXPECT_EQ(hooks->price(), 20);
    EXPECT_FALSE(hooks->isOpen());
    hooks->open();
    EXPECT_TRUE(Screen()->IsShow());
    EXPECT_TRUE(hooks->isOpen());
    hooks->close();
    EXPECT_FALSE(Screen()->IsShow());
}

TEST_F(BlindBagScreenTest, TooFewStarsOpenTheStampShopAndSpendNothing) {
    // One star short of the price of 20, the nearest balance that must be refused.
    Data()->SetStar(19, false);
    Open();
    EXPECT_EQ(Screen()->txtPriceStampOpen->text, "20");
    EXPECT_EQ(Screen()->txtPriceStampOpenX10->text, "95");
    Screen()->OnClickStampOpen(false);
    EXPECT_TRUE(Ui()->PopupShopStamp->IsShow());
    EXPECT_EQ(Data()->GetStar(), 19);
    EXPECT_TRUE(Events("spend").empty());
    EXPECT_FALSE(Opening()->IsShow());
    // A refused click must not count as the first one, or the tutorial hand would be lost before
    // the player had bought a bag.
    EXPECT_EQ(engine::Prefs::GetInt("FirstClickBtnBB"), 0);
}

// The price check includes equality: 20 stars against a price of 20 buys the bag and leaves 0.
// Together with the 19-star test this pins both sides of the boundary.
TEST_F(BlindBagScreenTest, ExactlyThePriceBuysABagAndLeavesNothing) {
    Data()->SetStar(20, false);
    Open();
    EXPECT_TRUE(Screen()->objTutHand->activeSelf())
        << "the hand while a bag is affordable and none was bought";
    Screen()->OnClickStampOpen(false);
    EXPECT_EQ(Data()->GetStar(), 0);
    EXPECT_EQ(Spent("open_blind_bag"), (std::vector<int>{20}));
    // The lifetime total of stars spent is kept apart from the balance, so it rises by 20 while
    // the balance falls by 20.
    EXPECT_EQ(Data()->GetTotalStampSpend(), 20);
    EXPECT_EQ(engine::Prefs::GetInt("FirstClickBtnBB"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("FirstTutBlindBox"), 1);
    EXPECT_FALSE(Screen()->objTutHand->activeSelf());
    EXPECT_TRUE(Opening()->IsShow());
    // The prize is already drawn when the opening screen appears; tearing the bag reveals it and
    // does not choose it.
    EXPECT_TRUE(Single()->ItemGetNow.has_value());
    EXPECT_FALSE(Screen()->objBlindBagDemo->activeSelf());
}

// FirstBlindBox is left at 0 here, so this purchase takes the first-bag path through the loaded
// prize table. The frame is unlocked by the purchase itself, before the bag is torn.
TEST_F(BlindBagScreenTest, TheFirstBagEverGivesTheFifthGiftFrame) {
    Data()->SetStar(20, false);
    Open();
    Screen()->OnClickStampOpen(false);
    ASSERT_TRUE(Single()->ItemGetNow);
    EXPECT_EQ(Single()->ItemGetNow->typeReward, TypeReward::FRAME);
    // Gift frames are gathered in table order, so the fifth one is index 4 of this list, whatever
    // its Id is.
    std::vector<int> gifts;
    for (const auto& frame : Single()->dataFrames->arrDataFrames)
        if (frame.typeUnlock == TypeFrameUnlock::GIFT) gifts.push_back(frame.Id);
    // An ASSERT, because gifts[4] is read below and a shorter list would be indexed out of range.
    ASSERT_GE(gifts.size(), 5u);
    EXPECT_EQ(engine::Prefs::GetInt("FirstBlindBox"), 1);
    EXPECT_TRUE(Data()->IsFramesUnlocked(gifts[4]));
    EXPECT_TRUE(Single()->objNew->activeSelf());
    EXPECT_EQ(Single()->imgFrame->sprite, Single()->dataFrames->GetIcon(gifts[4]));
}

TEST_F(BlindBagScreenTest, TenBagsDrawTenPrizesAndSpreadTheBags) {
    // Without this the draw would take the first-bag path with its fixed frame.
    engine::Prefs::SetInt("FirstBlindBox", 1);
    Data()->SetStar(100, false);
    Open();
    Screen()->OnClickStampOpen(true);
    // The pack costs 95, not ten times 20, so 100 stars leave 5. The event carries its own
    // position name, which keeps packs and single bags apart in the records.
    EXPECT_EQ(Data()->GetStar(), 5);
    EXPECT_EQ(Spent("open_blind_bag_x10"), (std::vector<int>{95}));
    EXPECT_TRUE(Opening()->isOpenX10Pack);
    int drawn = 0;
    for (const auto& card : Opening()->UIGiftBlindBagX10) drawn += card->ItemGetNow.has_value();
    EXPECT_EQ(drawn, 10);
    // The bags slide to their places, so the positions are read after a second has passed.
    Seconds(1);
    // The extra bags go out in pairs on either side of the centre, 90 units further for each pair:
    // bags 1 and 2 stand at -90 and 180, bags 3 and 4 at -180 and 270. The left side ends at -450
    // and the right side at 360.
    const float expected[] = {-90, 180, -180, 270, -270, 360, -360, 450, -450};
    for (int k = 1; k <= 9; ++k) {
        const auto at = Opening()->pointDads[k]->anchoredPosition();
        EXPECT_NEAR(at.x, expected[k - 1], 0.5f) << k;
        EXPECT_NEAR(at.y, -400, 0.5f) << k;
    }
}

// Each extra bag of a ten-bag opening opens when its own tear completes, whatever that tear's length.
TEST_F(BlindBagScreenTest, AnExtraBagOpensWhenItsOwnTearCompletes) {
    const std::string openSound = "sfx_story_open_gift";
    // Two animations of different length, 2 s and 0.5 s, stand in for the tear. Code that waited a
    // fixed time would pass with one of them at most.
    for (const auto& [tear, seconds] : {std::pair{"tear", 2.0}, std::pair{"end", 0.5}}) {
        SCOPED_TRACE(tear);
        engine::Prefs::SetInt("FirstBlindBox", 1);
        Data()->SetStar(100, false);
        Open();
        Screen()->OnClickStampOpen(true);
        Frames(2);
        HoldUntilOpen();
        // The name is swapped after the main bag has opened, so that bag tears with its usual
        // animation and the change reaches the extra bags alone.
        Opening()->animationName = tear;  // the main bag is open: only the extra bags tear from here

        engine::UiSkeleton* extra = Opening()->skeletonGraphicAnother[0].get();
        // Waits until the extra bag's track really plays the chosen animation, so that timing
        // starts with the tear and not with whatever played before it.
        ASSERT_TRUE(engine::Runtime::StepUntil(
            [extra, tear] {
                const engine::TrackEntry* track = extra->state()->GetCurrent(0);
                return track && track->name() == tear;
            },
            600));
        const double tearStart = engine::Time::time;
        // The main bag has already played this sound, so the next opening is recognised by the
        // count growing.
        const int opened = Started(openSound);
        ASSERT_TRUE(engine::Runtime::StepUntil([&] { return Started(openSound) > opened; }, 600));
        // At five times speed the 2 s tear lasts 0.4 s and the 0.5 s one 0.1 s. The tolerance of
        // 2/60 s allows two frames at 60 frames a second.
        EXPECT_NEAR(engine::Time::time - tearStart, seconds / 5, 2.0 / 60)
            << "the tear runs at five times speed";

        // The remaining bags must finish before the exit responds. Putting the animation name back
        // then lets the second pass start from the same state as the first.
        ASSERT_TRUE(engine::Runtime::StepUntil([this] { return Opening()->isOpenDone; }, 1200));
        Opening()->OnClickExit();
        Opening()->animationName = "tear";
        Frames(2);
    }
}

// What each prize grants, with the random source seeded by the fixture.
TEST_F(BlindBagScreenTest, AStarPrizeIsCreditedOnceWhenItsCardLands) {
    engine::Prefs::SetInt("FirstBlindBox", 1);
    OnlyRow(TypeReward::STAR);
    Data()->SetStar(20, false);
    Open();
    Screen()->OnClickStampOpen(false);
    const int prize = Single()->numStampGet;
    EXPECT_GE(prize, 4);
    EXPECT_LE(prize, 6);
    // The purchase took all 20 stars, so any early credit would show as a balance above 0. Until
    // the card lands the prize is held as one pending grant.
    EXPECT_EQ(Data()->GetStar(), 0) << "not before the card lands";
    EXPECT_EQ(core::PendingGrants::All().size(), 1u);
    TearAndLand();
    EXPECT_EQ(Data()->GetStar(), prize);
    EXPECT_TRUE(core::PendingGrants::All().empty());
    const auto earns = Events("earn");
    ASSERT_FALSE(earns.empty());
    EXPECT_EQ(TextParameter(earns.back(), "position"), "open_blind_bag");
    EXPECT_EQ(IntParameter(earns.back(), "volume"), prize);
    // Calling the landing handler again stands for a repeated animation callback. The grant has
    // been used up, so the balance must not move.
    Single()->CheckAddStarAnimDone();
    EXPECT_EQ(Data()->GetStar(), prize) << "once";
}

// Settling the pending grants stands in for a restart. Because the record is removed when it is
// settled, the card that lands afterwards finds nothing left to credit and the prize is paid a
// single time.
TEST_F(BlindBagScreenTest, AStarPrizeLeftOnTheScreenIsGivenAtTheNextStart) {
    engine::Prefs::SetInt("FirstBlindBox", 1);
    OnlyRow(TypeReward::STAR);
    Data()->SetStar(20, false);
    Open();
    Screen()->OnClickStampOpen(false);
    const int prize = Single()->numStampGet;
    // The app stops before the card lands; the next start settles what was paid for.
    EXPECT_EQ(core::PendingGrants::SettleAll(), 1);
    EXPECT_EQ(Data()->GetStar(), prize);
    EXPECT_EQ(IntParameter(Events("earn").back(), "volume"), prize);
    TearAndLand();
    EXPECT_EQ(Data()->GetStar(), prize) << "the landing gives nothing more";
}

// One star avatar is owned and the rest are reset before each draw, so the share of new ones can
// be measured. A new avatar is expected in 80 percent of the draws.
TEST_F(BlindBagScreenTest, AnAvatarPrizeIsAStarAvatarNewMostOfTheTime) {
    engine::Prefs::SetInt("FirstBlindBox", 1);
    OnlyRow(TypeReward::AVATAR);
    std::vector<int> stars;
    for (const auto& avatar : Single()->dataAvatars->arrDataAvatars)
        if (avatar.typeUnlock == TypeAvatarUnlock::STAR) stars.push_back(avatar.Id);
    ASSERT_GE(stars.size(), 2u);
    Data()->SetAvatarUnlocked(stars[0]);
    int fresh = 0;
    constexpr int kBags = 200;
    for (int i = 0; i < kBags; ++i) {
        // A draw may unlock a new avatar, so the others are locked again each time. Otherwise the
        // owned set would grow and the measured share would drift.
        for (size_t s = 1; s < stars.size(); ++s)
            engine::Prefs::SetInt("_AVATAR_" + std::to_string(stars[s]) + "_UNLOCKED", 0);
        Single()->Init(false);
        const bool isNew = Single()->objNew->activeSelf();
        fresh += isNew;
        EXPECT_TRUE(Single()->objAvatar->activeSelf());
        // With stars[0] the sole owned avatar, the badge must be off exactly when its picture is
        // shown.
        EXPECT_EQ(isNew, Single()->imgIcon->sprite != Single()->dataAvatars->GetIcon(stars[0]));
    }
    // 0.8 of 200 bags is 160, and the tolerance of 0.08 accepts 144 to 176. A single draw can go
    // either way, so only the share is checked.
    EXPECT_NEAR(fresh / double(kBags), 0.8, 0.08);
    // All owned: an owned one, no badge.
    for (int id : stars) Data()->SetAvatarUnlocked(id);
    Single()->Init(false);
    EXPECT_FALSE(Single()->objNew->activeSelf());
}

// The mirror of the avatar test, counting the owned results: one gift frame is owned, the rest are
// locked again before each draw, and about 40 of 200 draws should show no badge.
TEST_F(BlindBagScreenTest, AFramePrizeIsAGiftFrameOwnedOnceInFiveTimes) {
    engine::Prefs::SetInt("FirstBlindBox", 1);
    OnlyRow(TypeReward::FRAME);
    std::vector<int> gifts;
    for (const auto& frame : Single()->dataFrames->arrDataFrames)
        if (frame.typeUnlock == TypeFrameUnlock::GIFT) gifts.push_back(frame.Id);
    Data()->SetFramesUnlocked(gifts[0]);
    int owned = 0;
    constexpr int kBags = 200;
    for (int i = 0; i < kBags; ++i) {
        for (size_t g = 1; g < gifts.size(); ++g)
            engine::Prefs::SetInt("_FRAME_" + std::to_string(gifts[g]) + "_UNLOCKED", 0);
        Single()->Init(false);
        owned += !Single()->objNew->activeSelf();
    }
    EXPECT_NEAR(owned / double(kBags), 0.2, 0.08);
    // With all gift frames owned there is nothing new to choose, so the draw must fall back to an
    // owned frame instead of failing.
    for (int id : gifts) Data()->SetFramesUnlocked(id);
    Single()->Init(false);
    EXPECT_FALSE(Single()->objNew->activeSelf()) << "none left to own";
}

TEST_F(BlindBagScreenTest, WithFewerThanFiveGiftFramesTheFirstBagTakesANewOne) {
    // Edits a copy and swaps the pointer, which leaves the table that was loaded untouched.
    auto frames = std::make_shared<D_Frames>(*Single()->dataFrames);
    for (auto& frame : frames->arrDataFrames)
        if (frame.Id > 2 && frame.typeUnlock == TypeFrameUnlock::GIFT)
            frame.typeUnlock = TypeFrameUnlock::STAR;
    Single()->dataFrames = frames;
    OnlyRow(TypeReward::FRAME);
    // FirstBlindBox is still 0, so this is the first-bag path with no fifth gift frame to take. It
    // must settle for one of the gift frames that remain, Id 1 or 2, and still mark the first bag
    // as used.
    Single()->Init(false);
    EXPECT_EQ(engine::Prefs::GetInt("FirstBlindBox"), 1);
    EXPECT_TRUE(Data()->IsFramesUnlocked(1) || Data()->IsFramesUnlocked(2));
}

// The daily limit is a click counter and a stored reset time. The screen compares the time with
// the clock while it is open, so moving the clock and running a frame is enough to bring the video
// back.
TEST_F(BlindBagScreenTest, TheFreeVideoOpensOneBagADayAndComesBackAtMidnight) {
    engine::Prefs::SetInt("FirstBlindBox", 1);
    Open();
    EXPECT_EQ(Screen()->buttonText->text, "X1 FREE");
    EXPECT_TRUE(Screen()->objIconVideo->activeSelf());
    Screen()->OnClickVideo();
    EXPECT_EQ(RewardRequests("video_open_blind_bag"), 1);
    WatchVideo(true);
    EXPECT_EQ(engine::Prefs::GetInt("ClicksTodayVidBB"), 1);
    EXPECT_TRUE(Opening()->IsShow());
    EXPECT_FALSE(Screen()->btnVideoOpen->IsInteractable());
    // Hidden directly, because the exit button does nothing until the bag has been torn and the
    // prize shown.
    Opening()->Show(false, false);

    // From 18:47:51 to midnight is 5 h 12 min 9 s, which gives the countdown 05:12:09.
    engine::Clock::SetNow({2026, 12, 14, 18, 47, 51});
    Frames(1);
    EXPECT_EQ(Screen()->buttonText->text, "05:12:09");
    EXPECT_FALSE(Screen()->objIconVideo->activeSelf());
    Screen()->OnClickVideo();
    EXPECT_EQ(RewardRequests("video_open_blind_bag"), 1) << "used up today";

    // One second past midnight the counter returns to 0 and the stored reset time moves on a day,
    // to the start of the 16th.
    engine::Clock::SetNow({2026, 12, 15, 0, 0, 1});
    Frames(1);
    EXPECT_EQ(Screen()->buttonText->text, "X1 FREE") << "back at midnight, the screen still open";
    EXPECT_TRUE(Screen()->btnVideoOpen->IsInteractable());
    EXPECT_EQ(engine::Prefs::GetInt("ClicksTodayVidBB"), 0);
    EXPECT_EQ(engine::Prefs::GetString("NextResetTime"), "2026-12-16 00:00:00");
}

// Text that can't be parsed as a time falls back to the coming midnight. The click counter stays
// at 1, so a damaged value does not hand out a second free bag.
TEST_F(BlindBagScreenTest, AnUnreadableResetTimeIsTheNextMidnight) {
    engine::Prefs::SetInt("ClicksTodayVidBB", 1);
    engine::Prefs::SetString("NextResetTime", "soon");
    Open();
    EXPECT_EQ(Screen()->nextResetTime.ToString(), "2026-12-15 00:00:00");
    EXPECT_FALSE(Screen()->btnVideoOpen->IsInteractable());
}

TEST_F(BlindBagScreenTest, TheBagTearsOnlyWhileHeldAndKeepsItsPlace) {
    engine::Prefs::SetInt("FirstBlindBox", 1);
    Data()->SetStar(20, false);
    Open();
    Screen()->OnClickStampOpen(false);
    Frames(2);
    const engine::Vector2 at{540, 1200};
    engine::Input::InjectPointer(at, true);
    Seconds(0.5);
    engine::Input::InjectPointer(at, false);
    Frames(2);
    const float held = Opening()->savedTime;
    // The saved time is how far the tear has got. Half a second of holding gives about 0.5, with
    // room for the frames around the press and release.
    EXPECT_NEAR(held, 0.5f, 0.1f);
    EXPECT_FALSE(Opening()->objTutHand->activeSelf());
    Seconds(1);
    EXPECT_FLOAT_EQ(Opening()->savedTime, held) << "nothing moves while released";
    EXPECT_FALSE(Opening()->isDone);

    // Presses while the profile is open do nothing.
    Ui()->UiChooseAvatar->Show(true, false);
    engine::Input::InjectPointer(at, true);
    Seconds(0.5);
    engine::Input::InjectPointer(at, false);
    Frames(2);
    EXPECT_FLOAT_EQ(Opening()->savedTime, held);
    Ui()->UiChooseAvatar->Show(false, false);

    // Leaving before the tear is finished must be ignored, or the player would close the screen
    // without seeing a prize that is already paid for.
    Opening()->OnClickExit();
    EXPECT_TRUE(Opening()->IsShow()) << "the exit waits for the reveal";
    TearAndLand();
    EXPECT_TRUE(Opening()->btnExit->gameObject()->activeSelf());
    // The landed card is enlarged to about five times its size; the tolerance allows for movement
    // still going on.
    EXPECT_NEAR(Single()->transform()->localScale().x, 5.f, 0.3f);
    Opening()->OnClickExit();
    EXPECT_FALSE(Opening()->IsShow());
    EXPECT_TRUE(Screen()->objBlindBagDemo->activeSelf());
}

// The tear sounds only while the finger is down and goes on from where it paused.
TEST_F(BlindBagScreenTest, TheTearingSoundRunsOnlyWhileHeld) {
    engine::Prefs::SetInt("FirstBlindBox", 1);
    Data()->SetStar(20, false);
    Open();
    Screen()->OnClickStampOpen(false);
    Frames(2);
    // Looks the voice up again at each call and returns a copy, so a value such as held stays
    // fixed while playback goes on. If no voice matches, the empty state makes the clip check
    // fail.
    auto tear = [] {
        for (const auto& voice : engine::Audio::Recorded().voices)
            if (voice.source == "UIOpenBlindBag" && voice.clip == "sfx_blind_bag_tear") return voice;
        return engine::AudioVoiceState{};
    };
    // The voice is started with the opening but paused at 0, so a press has something to resume.
    ASSERT_EQ(tear().clip, "sfx_blind_bag_tear") << "the tear waits from the start";
    EXPECT_TRUE(tear().paused);
    EXPECT_FLOAT_EQ(tear().time, 0.f);

    const engine::Vector2 at{540, 1200};
    engine::Input::InjectPointer(at, true);
    Seconds(0.1);
    EXPECT_FALSE(tear().paused);
    engine::Input::InjectPointer(at, false);
    Frames(2);
    const float held = tear().time;
    EXPECT_NEAR(held, 0.1f, 0.04f);
    EXPECT_TRUE(tear().paused);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(tear().time, held) << "released, the tear keeps its place";
    engine::Input::InjectPointer(at, true);
    Frames(3);
    // A restart from the beginning would give about 3 frames, or 0.05 s, which is below the
    // roughly 0.1 s already played. Being greater than held therefore proves a resume.
    EXPECT_GT(tear().time, held) << "pressed again, it goes on from there";
    EXPECT_FALSE(tear().paused);
    engine::Input::InjectPointer(at, false);
}

// The haze waits with the bag, the burst comes as it opens, and the card's rarity glows once it lands.
TEST_F(BlindBagScreenTest, TheEffectsFollowTheOpening) {
    engine::Prefs::SetInt("FirstBlindBox", 1);
    // Enough for two bags at 20 each; the second shows that no effect is carried over from the
    // first.
    Data()->SetStar(40, false);
    Open();
    Screen()->dataBlindBag->itemGets = {{TypeReward::STAR, 1, "PRIZE", "UNDER", TypeRare::EPIC}};
    Screen()->dataBlindBag->limitOpen = {};
    Screen()->OnClickStampOpen(false);
    Frames(2);
    EXPECT_TRUE(Opening()->objFogStar->isEmitting());
    EXPECT_FALSE(Opening()->fxOpenPack->IsAlive());
    for (const auto& glow : Opening()->fxRarePack) EXPECT_FALSE(glow->IsAlive());

    TearAndLand();
    EXPECT_FALSE(Opening()->objFogStar->isEmitting()) << "the haze clears as the bag opens";
    const auto& glows = Opening()->fxRarePack;
    // The glows are indexed by the rarity's numeric value, so reordering the enum or the scene's
    // list would light the wrong one. Exactly the EPIC entry may be emitting.
    for (size_t r = 0; r < glows.size(); ++r)
        EXPECT_EQ(glows[r]->isEmitting(), r == static_cast<size_t>(TypeRare::EPIC)) << "rarity " << r;
    EXPECT_GT(glows[static_cast<size_t>(TypeRare::EPIC)]->particleCount(), 0);

    // The next opening starts clean.
    Opening()->OnClickExit();
    Screen()->OnClickStampOpen(false);
    Frames(2);
    for (const auto& glow : glows) EXPECT_FALSE(glow->IsAlive());
    EXPECT_TRUE(Opening()->objFogStar->isEmitting());
}

// The bag leaves once its ending has played, however long the ending is authored to take.
TEST_F(BlindBagScreenTest, TheBagLeavesWhenItsEndingCompletes) {
    engine::Prefs::SetInt("FirstBlindBox", 1);
    Data()->SetStar(20, false);
    Open();
    // Set before the purchase so that the slower speed is in place when the ending starts: 0.5 s /
    // 0.25 = 2 s.
    Opening()->animationSpeedEnd = 0.25f;  // the 0.5 s ending plays over 2 s
    Screen()->OnClickStampOpen(false);
    Frames(2);
    HoldUntilOpen();
    EXPECT_TRUE(Logged("Done"));
    EXPECT_FALSE(Logged("End animation complete."));
    EXPECT_EQ(Started("sfx_story_open_gift"), 1) << "the bag's pop as it opens";

    engine::Transform* bag = Opening()->skeletonGraphic->transform();
    // At 1.5 s the 2 s ending is still playing. Another 0.7 s brings it to 2.2 s, past the end,
    // and the last 0.6 s leaves time for the bag to move from -400 to -2000.
    Seconds(1.5);
    EXPECT_FALSE(Logged("End animation complete."));
    EXPECT_FLOAT_EQ(bag->localPosition().y, -400.f) << "still ending: the bag stays";
    Seconds(0.7);
    EXPECT_TRUE(Logged("End animation complete."));
    Seconds(0.6);
    EXPECT_FLOAT_EQ(bag->localPosition().y, -2000.f);
}

}  // namespace

namespace {

// With stand-in scenes for the games whose prizes only write keys, those prizes are drawn and given.
class GamePrizeTest : public LobbyPopupTest {
protected:
    // The games are registered before Launch so that the lobby already finds them when it starts;
    // rows of games that are not present take no part in a draw.
    void SetUp() override {
        LobbyPopupTest::SetUp();
        for (LEVEL_NAME game :
             {LEVEL_NAME::LVL_VEROZARUVUVOV, LEVEL_NAME::LVL_KLONDLIKE_SOLI, LEVEL_NAME::LVL_DOREMI,
              LEVEL_NAME::LVL_ANIMALSOUND, LEVEL_NAME::LVL_CANDY_SQUID, LEVEL_NAME::LVL_MUSIC_BOX})
            RegisterGame(ToInt(game));
        Launch({}, false);
        engine::Prefs::SetInt("FirstBlindBox", 1);
    }
    UIGiftBlindBag* Card() const { return Ui()->UIBlindBag->uIOpenBlindBag->UIGiftBlindBag.get(); }
    // Draws and grants in one call on the card, with no stars spent and no bag torn. The prizes
    // given this way are written during Init and do not wait for a landing.
    void Give(TypeReward kind) {
        Ui()->UIBlindBag->dataBlindBag->itemGets = {{kind, 1, "PRIZE", "UNDER", TypeRare::COMMON}};
        Card()->Init(false);
    }
};

TEST_F(GamePrizeTest, EachKindWritesWhatItsGameReads) {
    Give(TypeReward::CHICKEN_BOOSTER_1);
    EXPECT_EQ(Data()->GetNumberBoosterBubble(), 2);
    Give(TypeReward::CHICKEN_BOOSTER_2);
    EXPECT_EQ(Data()->GetNumberBoosterLifeBoay(), 2);
    Give(TypeReward::KLONDLIKE_HINT);
    EXPECT_EQ(engine::Prefs::GetInt("HintSoli"), 15) << "10 to start with, 5 more";
    Give(TypeReward::DOREMI_MODE_KARA);
    EXPECT_EQ(engine::Prefs::GetInt("VideoKaraoke"), 1);
    // Which theme is given is random, so the totals are taken over all themes: subtracted before
    // the prize and added after it, they leave the increase, which must be 1.
    int doremi = 0, animal = 0;
    for (int n : Ui()->UIBlindBag->dataBlindBag->skinDoReMiGift)
        doremi -= DataBlindBag::GetGiftThemeDoReMi(n);
    for (int n : Ui()->UIBlindBag->dataBlindBag->skinAnimalSoundGift)
        animal -= DataBlindBag::GetGiftThemeAS(n);
    Give(TypeReward::DOREMI_THEME);
    Give(TypeReward::ANIMAL_SOUND_MODE);
    for (int n : Ui()->UIBlindBag->dataBlindBag->skinDoReMiGift)
        doremi += DataBlindBag::GetGiftThemeDoReMi(n);
    for (int n : Ui()->UIBlindBag->dataBlindBag->skinAnimalSoundGift)
        animal += DataBlindBag::GetGiftThemeAS(n);
    EXPECT_EQ(doremi, 1);
    EXPECT_EQ(animal, 1);
    EXPECT_TRUE(Card()->objGamePrize->activeSelf());
    // The card still shows the last prize given, and its top text is the name from the table row.
    EXPECT_EQ(Card()->txtTop->text, "PRIZE");
}

struct SolitaireCase {
    const char* name;
    TypeReward kind;
    const char* prefix;
};
// GamePrizeTest is not a parameterised fixture, so the parameter interface is added as a second
// base.
class SolitairePrizeTest : public GamePrizeTest, public ::testing::WithParamInterface<SolitaireCase> {};

// Item 0 is free from the start and must stay out of the draw. In these keys 1 means unlocked, so
// summing them from index 1 counts the items given.
TEST_P(SolitairePrizeTest, ARandomItemPastTheFreeOneIsUnlockedWithTheBadgeOnlyWhenNew) {
    const SolitaireCase c = GetParam();
    const auto& solitaire = *Card()->dataSolitaire;
    const auto& sprites = c.kind == TypeReward::KLONDLIKE_BG          ? solitaire.spritesBGBtn
                          : c.kind == TypeReward::KLONDLIKE_CARD_BACK ? solitaire.spritesCardBack
                                                                      : solitaire.spritesCardFaceIcon;
    ASSERT_GE(sprites.size(), 2u);
    Give(c.kind);
    int unlocked = 0;
    for (size_t i = 1; i < sprites.size(); ++i)
        unlocked += engine::Prefs::GetInt(c.prefix + std::to_string(i));
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(engine::Prefs::HasKey(std::string(c.prefix) + "0")) << "the free one";
    EXPECT_TRUE(Card()->objNew->activeSelf());
    // Marks all the items that can be won as owned, which leaves the next prize with nothing new.
    // The badge must go, while the picture is still shown.
    for (size_t i = 1; i < sprites.size(); ++i) engine::Prefs::SetInt(c.prefix + std::to_string(i), 1);
    Give(c.kind);
    EXPECT_FALSE(Card()->objNew->activeSelf()) << "nothing new";
    EXPECT_TRUE(Card()->iconGamePrize->gameObject()->activeSelf());
}
// The last argument names each case after its kind. Test names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SolitairePrizeTest,
    ::testing::Values(SolitaireCase{"Background", TypeReward::KLONDLIKE_BG, "LockSoliBG"},
                      SolitaireCase{"CardBack", TypeReward::KLONDLIKE_CARD_BACK, "LockSoliBack"},
                      SolitaireCase{"CardFace", TypeReward::KLONDLIKE_CARD_FACE, "LockSoliFace"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePrizeTest, ASkinTrialACandyItemAndAMusicBoxInstrument) {
    // The same before-and-after sum as for the themes: one random skin gains one trial, whichever
    // it is.
    int trials = 0;
    for (TypeSkin skin : Card()->dataChicken->arrAvailableToRandomSkin)
        trials -= Data()->GetNumberTrialSkinVerozaRuvuvov(skin);
    Give(TypeReward::CHICKEN_SKIN);
    for (TypeSkin skin : Card()->dataChicken->arrAvailableToRandomSkin)
        trials += Data()->GetNumberTrialSkinVerozaRuvuvov(skin);
    EXPECT_EQ(trials, 1);

    Give(TypeReward::BREAK_CANDY_THEME);
    const auto& candy = *Card()->dataChooseBreakCandy;
    int items = 0;
    // Exactly one stored item may be set, and it must be one that is marked as a video item.
    for (size_t i = 0; i < candy.isVideo.size(); ++i) {
        const int stored = engine::Prefs::GetInt(candy.stringDataVideo + std::to_string(i));
        items += stored;
        if (stored) {
            EXPECT_TRUE(candy.isVideo[i]) << "a video item " << i;
        }
    }
    EXPECT_EQ(items, 1);

    const auto& themes = Card()->dataMusicBox->MusicBoxGeneralAll;
    // The table says how many instruments start locked. Giving exactly that many prizes, with a
    // badge on each, proves that none is given twice and that none is left out.
    size_t locked = 0;
    for (const auto& theme : themes) locked += theme.lockedInstruments.size();
    for (size_t prize = 0; prize < locked; ++prize) {
        Give(TypeReward::MUSIC_BOX_SKIN);
        EXPECT_TRUE(Card()->objNew->activeSelf()) << prize;
    }
    for (const auto& theme : themes)
        EXPECT_EQ(engine::Prefs::GetString(MusicBoxThemeAll::RecordKey(theme.themeName)),
                  "{\"themeName\":\"" + theme.themeName + "\",\"lockedInstruments\":[]}");
    // One prize more than there are instruments: no badge, yet the card must not be left without a
    // picture.
    Give(TypeReward::MUSIC_BOX_SKIN);
    EXPECT_FALSE(Card()->objNew->activeSelf()) << "nothing left to unlock";
    EXPECT_FALSE(Card()->iconGamePrize->sprite.empty()) << "a picture all the same";
}

TEST_F(GamePrizeTest, TheMusicBoxRecordKeepsItsOrderAndForm) {
    engine::Prefs::SetString("MBInstrument_Classic", R"({"themeName":"Classic","lockedInstruments":[18]})");
    // The other themes are stored with empty lists, so instrument 18 of Classic is the sole one
    // still locked and the random draw has a certain result.
    for (const auto& theme : Card()->dataMusicBox->MusicBoxGeneralAll)
        if (theme.themeName != "Classic")
            engine::Prefs::SetString(MusicBoxThemeAll::RecordKey(theme.themeName),
                                     MusicBoxThemeAll::ToText({theme.themeName, {}}));
    Give(TypeReward::MUSIC_BOX_SKIN);
    // The text is compared character by character: same key order, no spaces, and an empty list
    // left in place once the last instrument is unlocked.
    EXPECT_EQ(engine::Prefs::GetString("MBInstrument_Classic"),
              R"({"themeName":"Classic","lockedInstruments":[]})");
    EXPECT_EQ(Card()->iconGamePrize->sprite, "mb_classic_crash") << "the picture of the instrument's place";
}

}  // namespace
