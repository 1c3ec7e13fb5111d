// The profile window on the real master scene, opened from the top bar: what each avatar and frame cell
// shows by its kind and ownership, what a tap on it does, the name field, and the LEVEL tab with its
// badge and the top bar's dot.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/DrawnSprites.h"
#include "lobby/level_reward/ContentLevel.h"
#include "lobby/popups/LobbyPopupFixture.h"
#include "lobby/popups/LobbyPopups.h"
#include "lobby/profile/ItemChooseAvatar.h"
#include "lobby/profile/ItemChooseFrames.h"
#include "lobby/profile/ProfilePictures.h"
#include "lobby/profile/ProfileVideoPrompt.h"
#include "lobby/profile/UIProfile.h"
#include "lobby/profile/UiChooseAvatar.h"
#include "lobby/top_bar/UiAvatar.h"
#include "lobby/top_bar/UiTop.h"

namespace {

// Runs the launched lobby and reads its expected values from the same tables that the window draws
// from. Tests ask for a kind of item instead of a fixed Id, so the tables can be reordered without
// breaking most of them.
class ProfileWindowTest : public LobbyPopupTest {
protected:
    void SetUp() override {
        LobbyPopupTest::SetUp();
        // Launch comes first, since Window(), Profile() and Top() all reach through Ui().
        Launch({}, false);
        avatars = Window()->dataAvatars;
        frames = Profile()->dataFrames;
    }
    UiChooseAvatar* Window() const { return Ui()->UiChooseAvatar.get(); }
    UIProfile* Profile() const { return Window()->uIProfile.get(); }
    LobbyDecoration::UiTop* Top() const { return Ui()->UiTop.get(); }
    // The ASSERT ends only this helper when the window fails to open; the calling test carries on
    // and fails further down.
    void Open() {
        Tap(Top()->btnAvatar.get());
        Seconds(0.3);  // popped in
        ASSERT_TRUE(Window()->IsShow());
    }
    void Close() { Tap(Window()->btnClose.get()); }
    // Two separate tab strips: this one belongs to the profile and switches between avatars and
    // frames, the next one belongs to the window and leads to the LEVEL tab.
    void OpenFrameTab() { Tap(Profile()->arrButtonTabs[1].buttonChoose.get()); }
    void OpenLevelTab() { Tap(Window()->arrButtonTabs[1].buttonChoose.get()); }
    // Cells are found by item Id, so a cell's place in the list has to equal the Id it shows. at()
    // throws for an Id without a cell rather than reading past the end.
    ItemChooseAvatar* AvatarCell(int id) const { return Profile()->arrAvatars.at(id).get(); }
    ItemChooseFrames* FrameCell(int id) const { return Profile()->arrFrames.at(id).get(); }
    // A negative price means that any price will do. When nothing matches, the failure is recorded
    // but the test goes on with Id 0, so further failures after "no such avatar" may only be its
    // echo.
    int FirstAvatar(TypeAvatarUnlock kind, int price = -1) const {
        for (const auto& record : avatars->arrDataAvatars)
            if (record.typeUnlock == kind && (price < 0 || record.numberOfStar == price)) return record.Id;
        ADD_FAILURE() << "no such avatar";
        return 0;
    }
    // The skip counter is touched only for frames of the right kind, because && stops before it
    // otherwise. With skip 1, the first match lowers it to 0 and is passed over, and the second is
    // returned.
    int FirstFrame(TypeFrameUnlock kind, int skip = 0) const {
        for (const auto& record : frames->arrDataFrames)
            if (record.typeUnlock == kind && skip-- == 0) return record.Id;
        ADD_FAILURE() << "no such frame";
        return 0;
    }
    // Gives an empty string while the toast is hidden, whatever text it last showed, so comparing
    // with "" means that no notice is up.
    std::string Toast() const {
        UiPopupNoti* toast = Ui()->uiPopupNoti.get();
        return toast->IsShow() ? toast->txtDisplay->text : std::string{};
    }
    // A missing object counts as hidden. It looks at the object's own flag and not at its parents,
    // so a mark inside a closed tab can still count as shown.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    // One number per spend event, in the order of the events, so a purchase that is reported twice
    // shows up as two entries.
    std::vector<int> SpendVolumes() const {
        std::vector<int> volumes;
        for (const auto& record : Events("spend")) volumes.push_back(IntParameter(record, "volume"));
        return volumes;
    }
    std::shared_ptr<D_Avatars> avatars;
    std::shared_ptr<D_Frames> frames;
};

// ---------------- drawing ----------------

struct AvatarLook {
    // The kind, owned and equipped set up the case; the four flags after them say which marks the
    // cell must then show.
    const char* name;
    TypeAvatarUnlock kind;
    bool owned, equipped;
    bool chosen, video, star, lock;
};
class AvatarDrawingTest : public ProfileWindowTest, public ::testing::WithParamInterface<AvatarLook> {};

TEST_P(AvatarDrawingTest, TheMarksFollowTheKindAndOwnership) {
    const AvatarLook c = GetParam();
    const int id = c.kind == TypeAvatarUnlock::FREE ? 0 : FirstAvatar(c.kind);
    if (c.owned) Data()->SetAvatarUnlocked(id);
    if (!c.owned && id == 0) engine::Prefs::SetInt("_AVATAR_0_UNLOCKED", 0);  // a store from before the grant
    // When the tested avatar must not be equipped, another one takes its place: avatar 1 if the
    // tested one is 0, otherwise avatar 0. This has to happen before Open(), which draws the
    // cells.
    Data()->SetEquippedAvatar(c.equipped ? id : (id == 0 ? 1 : 0));
    Open();
    ItemChooseAvatar* cell = AvatarCell(id);
    EXPECT_EQ(cell->icon->sprite, avatars->GetIcon(id));
    EXPECT_EQ(cell->bgIcon->sprite, avatars->arrDataAvatars[id].backgroundSprite);
    EXPECT_EQ(Shown(cell->chosenHolder), c.chosen);
    EXPECT_EQ(Shown(cell->videoHolder), c.video);
    EXPECT_EQ(Shown(cell->starHolder), c.star);
    EXPECT_EQ(Shown(cell->lockHolder), c.lock);
    // The price is compared only where the star mark shows, since its text means nothing in the
    // other looks.
    if (c.star) {
        EXPECT_EQ(cell->txtPriceStar->text, std::to_string(avatars->arrDataAvatars[id].numberOfStar));
    }
}
// Owning an avatar clears its video, star and lock marks, as "OwnedVideo" beside "Video" shows.
// Not owned, each kind has exactly one mark, and FREE shares the lock with GIFT and BUNDLE.
INSTANTIATE_TEST_SUITE_P(
    Cases, AvatarDrawingTest,
    ::testing::Values(
        AvatarLook{"OwnedEquipped", TypeAvatarUnlock::STAR, true, true, true, false, false, false},
        AvatarLook{"OwnedNotEquipped", TypeAvatarUnlock::GIFT, true, false, false, false, false, false},
        AvatarLook{"OwnedVideo", TypeAvatarUnlock::VIDEO, true, false, false, false, false, false},
        AvatarLook{"Video", TypeAvatarUnlock::VIDEO, false, false, false, true, false, false},
        AvatarLook{"Star", TypeAvatarUnlock::STAR, false, false, false, false, true, false},
        AvatarLook{"Gift", TypeAvatarUnlock::GIFT, false, false, false, false, false, true},
        AvatarLook{"Bundle", TypeAvatarUnlock::BUNDLE, false, false, false, false, false, true},
        AvatarLook{"FreeNotOwned", TypeAvatarUnlock::FREE, false, false, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Like AvatarLook, with one more result: drawing the tab can itself make a frame owned, so
// ownership is stated both before and after.
struct FrameLook {
    const char* name;
    TypeFrameUnlock kind;
    int skip;  // the nth frame of the kind
    bool owned, equipped;
    bool chosen, lock;
    bool ownedAfterDrawing;
};
class FrameDrawingTest : public ProfileWindowTest, public ::testing::WithParamInterface<FrameLook> {};

TEST_P(FrameDrawingTest, TheMarksFollowTheKindAndOwnership) {
    const FrameLook c = GetParam();
    const int id = FirstFrame(c.kind, c.skip);
    if (c.owned) Data()->SetFramesUnlocked(id);
    if (c.equipped) Data()->SetEquippedFrames(id);
    Open();
    // Opening the window draws only the avatars. Without this step the frame cell would not have
    // been drawn yet.
    OpenFrameTab();
    ItemChooseFrames* cell = FrameCell(id);
    EXPECT_EQ(cell->icon->sprite, frames->GetIcon(id));
    EXPECT_EQ(Shown(cell->chosenHolder), c.chosen);
    EXPECT_EQ(cell->iconLockHolder->gameObject()->activeSelf(), c.lock);
    EXPECT_EQ(Data()->IsFramesUnlocked(id), c.ownedAfterDrawing);
    // The picture and the size of the lock matter only where the lock is visible.
    if (!c.lock) return;
    const auto* rect = cell->iconLockHolder->rectTransform();
    // A gift frame has a lock picture of its own, and the holder must take that picture's size.
    // The other locked kind, STAR, keeps one shared picture.
    if (c.kind == TypeFrameUnlock::GIFT) {
        EXPECT_EQ(cell->iconLockHolder->sprite, frames->GetIconFrameLock(id));
        EXPECT_EQ(rect->sizeDelta(), engine::DrawnSprites::Size(frames->GetIconFrameLock(id)))
            << "native size";
    } else {
        EXPECT_EQ(cell->iconLockHolder->sprite, ProfilePictures::kStarLock)
            << "the picture it was built with";
    }
}
// Video and bundle frames show no mark at all while not owned, unlike the avatars of those kinds.
// "SecondFreeOwnedWhenDrawn" uses skip 1 and is the one row where ownership changes from false to
// true by drawing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameDrawingTest,
    ::testing::Values(FrameLook{"FirstFreeEquipped", TypeFrameUnlock::FREE, 0, true, true, true, false, true},
                      FrameLook{"OwnedGift", TypeFrameUnlock::GIFT, 0, true, false, false, false, true},
                      FrameLook{"Gift", TypeFrameUnlock::GIFT, 0, false, false, false, true, false},
                      FrameLook{"Star", TypeFrameUnlock::STAR, 0, false, false, false, true, false},
                      FrameLook{"Video", TypeFrameUnlock::VIDEO, 0, false, false, false, false, false},
                      FrameLook{"Bundle", TypeFrameUnlock::BUNDLE, 0, false, false, false, false, false},
                      FrameLook{"SecondFreeOwnedWhenDrawn", TypeFrameUnlock::FREE, 1, false, false, false,
                                false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileWindowTest, TheSecondFreeFrameIsOwnedTheFirstTimeTheFrameTabIsDrawnAndChosenNextTime) {
    const int id = FirstFrame(TypeFrameUnlock::FREE, 1);
    Open();
    // Has to be checked before the frame tab opens, because drawing that tab is what grants the
    // frame.
    EXPECT_FALSE(Data()->IsFramesUnlocked(id)) << "the avatar tab draws no frame";
    OpenFrameTab();
    // Reads the stored key itself, to show that the grant is written to the preferences and not
    // just kept by the cell.
    EXPECT_EQ(engine::Prefs::GetInt("_FRAME_" + std::to_string(id) + "_UNLOCKED"), 1);
    EXPECT_FALSE(FrameCell(id)->iconLockHolder->gameObject()->activeSelf());
    // Calls the handler directly, as many tests here do. It skips the input path, so the cell does
    // not have to be in view.
    FrameCell(id)->OnClickBtnChoose();
    EXPECT_EQ(Data()->GetEquippedFrames(), id);
    EXPECT_TRUE(Shown(FrameCell(id)->chosenHolder));
    EXPECT_EQ(Profile()->uiAvatar->imgFrame->sprite, frames->GetFrame(id));
}

TEST_F(ProfileWindowTest, CellsWithoutARecordHide) {
    // Works on a copy, because the fixture's avatars points to the loaded table and shortening
    // that would change it for its other users as well. The copy is put in place before Open(), so
    // the drawing sees three records and cells 0 to 2 stay.
    Profile()->dataAvatars = std::make_shared<D_Avatars>(*avatars);
    Profile()->dataAvatars->arrDataAvatars.resize(3);
    Open();
    for (int i = 0; i < static_cast<int>(Profile()->arrAvatars.size()); ++i)
        EXPECT_EQ(AvatarCell(i)->gameObject()->activeSelf(), i < 3) << i;
}

// ---------------- taps ----------------

TEST_F(ProfileWindowTest, AnOwnedAvatarTappedIsEquippedAndThePreviewAndTopBarFollow) {
    // A gift avatar starts out locked, so after the grant the tap must equip it without any
    // notice. The empty toast below confirms that.
    const int id = FirstAvatar(TypeAvatarUnlock::GIFT);
    Data()->SetAvatarUnlocked(id);
    Open();
    Tap(AvatarCell(id)->btnChoose.get());  // the first row, through the input
    EXPECT_EQ(Data()->GetEquippedAvatar(), id);
    EXPECT_TRUE(Shown(AvatarCell(id)->chosenHolder));
    // The previous choice has to lose its mark too, which takes a redraw of the other cells and
    // not just of the tapped one.
    EXPECT_FALSE(Shown(AvatarCell(0)->chosenHolder));
    EXPECT_EQ(Profile()->uiAvatar->imgAvatar->sprite, avatars->GetIcon(id));
    EXPECT_EQ(Profile()->uiAvatar->imgBgAvatar->sprite, avatars->arrDataAvatars[id].backgroundSprite);
    EXPECT_EQ(Toast(), "");
    Close();
    EXPECT_FALSE(Window()->IsShow());
    EXPECT_EQ(Top()->uiAvatar->imgAvatar->sprite, avatars->GetIcon(id));
    EXPECT_GE(Clicks(), 3) << "the avatar button, the cell and the close button click";
}

// The frame tab's version of the test above. Equipping redraws the profile, and that redraw must
// not throw the player back to the avatar tab.
TEST_F(ProfileWindowTest, AnOwnedFrameTappedIsEquipped) {
    const int id = FirstFrame(TypeFrameUnlock::GIFT);
    Data()->SetFramesUnlocked(id);
    Open();
    OpenFrameTab();
    Tap(FrameCell(id)->btnChoose.get());
    EXPECT_EQ(Data()->GetEquippedFrames(), id);
    EXPECT_EQ(Profile()->uiAvatar->imgFrame->sprite, frames->GetFrame(id));
    EXPECT_EQ(Profile()->uiAvatar->imgMaskFrame->sprite, frames->GetMask(id));
    EXPECT_TRUE(Profile()->arrContents[1]->activeSelf()) << "the frame tab stays";
}

TEST_F(ProfileWindowTest, TooFewStarsForAStarAvatarShowTheNoticeAndSpendNothing) {
    const int id = FirstAvatar(TypeAvatarUnlock::STAR, 30);
    // One star short of the price of 30, the closest balance that must still be refused.
    Data()->SetStar(29, false);
    Open();
    // Counts how often the cell announces a choice. The listener is added after Open(), so drawing
    // the window does not count.
    int redraws = 0;
    AvatarCell(id)->OnItemChosen.AddListener([&] { ++redraws; });
    AvatarCell(id)->OnClickBtnChoose();
    EXPECT_EQ(Toast(), "NOT ENOUGH STAMPS!!!");
    EXPECT_EQ(Data()->GetStar(), 29);
    EXPECT_EQ(Data()->GetTotalStampSpend(), 0);
    EXPECT_FALSE(Data()->IsAvatarUnlocked(id));
    EXPECT_EQ(redraws, 0) << "the profile does not redraw";
    EXPECT_TRUE(Events("spend").empty());
}

TEST_F(ProfileWindowTest, EnoughStarsBuyAStarAvatarWithTheCountDown) {
    const int id = FirstAvatar(TypeAvatarUnlock::STAR, 30);
    Data()->SetStar(30, false);
    // A starting total other than zero tells the two event values apart: the volume is this
    // purchase, 30, and the total is 12 + 30 = 42.
    Data()->SetTotalStampSpend(12);  // spent before
    Open();
    AvatarCell(id)->OnClickBtnChoose();
    EXPECT_EQ(Data()->GetStar(), 0);
    EXPECT_EQ(Data()->GetTotalStampSpend(), 42);
    EXPECT_TRUE(Data()->IsAvatarUnlocked(id));
    EXPECT_EQ(Data()->GetEquippedAvatar(), id);
    EXPECT_TRUE(Shown(AvatarCell(id)->chosenHolder)) << "redrawn";
    EXPECT_FALSE(Shown(AvatarCell(id)->starHolder));
    const auto spends = Events("spend");
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(IntParameter(spends[0], "volume"), 30);
    EXPECT_EQ(TextParameter(spends[0], "position"), "unlock_avater");
    EXPECT_EQ(IntParameter(spends[0], "total"), 42);
    // The balance is already 0 here while the text still lags behind. Checking before any time
    // passes is what shows the count down; half a second later it must have arrived.
    EXPECT_NE(Top()->txtStarsTop->text, "0") << "the top counter counts down";
    Seconds(0.5);
    EXPECT_EQ(Top()->txtStarsTop->text, "0");
}

TEST_F(ProfileWindowTest, AStarFrameIsBoughtTheSameWay) {
    const int id = FirstFrame(TypeFrameUnlock::STAR);
    const int price = frames->arrDataFrames[id].numberOfStar;
    // Three stars more than the price, so the test sees the exact price taken and not the balance
    // emptied. The price comes from the table, which keeps the test valid when it is changed
    // there.
    Data()->SetStar(price + 3, false);
    Open();
    OpenFrameTab();
    FrameCell(id)->OnClickBtnChoose();
    EXPECT_EQ(Data()->GetStar(), 3);
    EXPECT_TRUE(Data()->IsFramesUnlocked(id));
    EXPECT_EQ(Data()->GetEquippedFrames(), id);
    EXPECT_EQ(SpendVolumes(), (std::vector<int>{price}));
    EXPECT_TRUE(Profile()->arrContents[1]->activeSelf());
}

TEST_F(ProfileWindowTest, AVideoAvatarWatchedToTheEndIsOwnedEquippedAndRedrawn) {
    const int id = FirstAvatar(TypeAvatarUnlock::VIDEO);
    Open();
    AvatarCell(id)->OnClickBtnChoose();
    // The tap only asks for the video. Ownership must wait for the reward, so it is checked on
    // both sides of WatchVideo.
    EXPECT_EQ(RewardRequests("_video_reward_unlock_avatar"), 1);
    EXPECT_FALSE(Data()->IsAvatarUnlocked(id)) << "nothing before the reward";
    WatchVideo(true);
    EXPECT_TRUE(Data()->IsAvatarUnlocked(id));
    EXPECT_EQ(Data()->GetEquippedAvatar(), id);
    EXPECT_TRUE(Shown(AvatarCell(id)->chosenHolder));
    EXPECT_FALSE(Shown(AvatarCell(id)->videoHolder));
    EXPECT_EQ(Profile()->uiAvatar->imgAvatar->sprite, avatars->GetIcon(id));
    // The top bar follows at once, while the window is still open.
    EXPECT_EQ(Top()->uiAvatar->imgAvatar->sprite, avatars->GetIcon(id));
}

// A video that ends without its reward must leave everything as it was: not owned, avatar 0 still
// equipped and the video mark still on the cell.
TEST_F(ProfileWindowTest, AVideoClosedEarlyGivesNothing) {
    const int id = FirstAvatar(TypeAvatarUnlock::VIDEO);
    Open();
    AvatarCell(id)->OnClickBtnChoose();
    WatchVideo(false);
    EXPECT_FALSE(Data()->IsAvatarUnlocked(id));
    EXPECT_EQ(Data()->GetEquippedAvatar(), 0);
    EXPECT_TRUE(Shown(AvatarCell(id)->videoHolder));
}

TEST_F(ProfileWindowTest, AVideoThatPaysAfterTheWindowClosedStillGivesTheItem) {
    const int id = FirstFrame(TypeFrameUnlock::VIDEO);
    Open();
    OpenFrameTab();
    // The frame's tap brings up its question first, and the pause lets that pop in before its
    // button is tapped.
    Tap(FrameCell(id)->btnChoose.get());
    Seconds(0.3);
    Tap(FrameCell(id)->videoPrompt->btnWatch.get());
    // Closes the window by code, without the close button. The reward then arrives while the
    // window is hidden and has to reach the stored data and the top bar all the same.
    Window()->Show(false, false);  // gone before the video pays (the back key under the ad, say)
    WatchVideo(true);
    EXPECT_TRUE(Data()->IsFramesUnlocked(id));
    EXPECT_EQ(Data()->GetEquippedFrames(), id);
    EXPECT_EQ(Top()->uiAvatar->imgFrame->sprite, frames->GetFrame(id)) << "the top bar shows it";
}

// A frame cell shows no video mark, so its tap asks first: no thanks starts nothing, and only the
// player's yes starts the video.
TEST_F(ProfileWindowTest, AVideoFrameAsksBeforeItsVideoAndOnlyAYesStartsIt) {
    const int id = FirstFrame(TypeFrameUnlock::VIDEO);
    Open();
    OpenFrameTab();
    ProfileVideoPrompt* prompt = FrameCell(id)->videoPrompt.get();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->IsShow());
    // Lets the test see that declining announces nothing, while a paid video does.
    int redraws = 0;
    FrameCell(id)->OnItemChosen.AddListener([&] { ++redraws; });

    Tap(FrameCell(id)->btnChoose.get());
    Seconds(0.3);
    EXPECT_TRUE(prompt->IsShow());
    // Avatar and frame videos share this placement name, so the count covers both. It must stay 0
    // until the player agrees.
    EXPECT_EQ(RewardRequests("_video_reward_unlock_avatar"), 0) << "no video before the answer";
    Tap(prompt->btnNoThanks.get());
    Seconds(0.3);
    EXPECT_FALSE(prompt->IsShow());
    EXPECT_EQ(RewardRequests("_video_reward_unlock_avatar"), 0);
    EXPECT_FALSE(Data()->IsFramesUnlocked(id));
    EXPECT_EQ(redraws, 0);

    Tap(FrameCell(id)->btnChoose.get());
    Seconds(0.3);
    Tap(prompt->btnWatch.get());
    // The question closes as soon as the video is asked for and does not wait for the reward.
    EXPECT_FALSE(prompt->IsShow());
    EXPECT_EQ(RewardRequests("_video_reward_unlock_avatar"), 1);
    EXPECT_FALSE(Data()->IsFramesUnlocked(id)) << "nothing before the reward";
    WatchVideo(true);
    EXPECT_TRUE(Data()->IsFramesUnlocked(id));
    EXPECT_EQ(Data()->GetEquippedFrames(), id);
    // At least one, since the test cares that the cell was redrawn and not how many times.
    EXPECT_GE(redraws, 1);

    // Owned now: a tap equips it again without asking.
    Data()->SetEquippedFrames(0);
    // Frame 0 was equipped just before, so this tap has a visible effect. The request count must
    // stay at the 1 from the earlier video.
    Tap(FrameCell(id)->btnChoose.get());
    Seconds(0.3);
    EXPECT_FALSE(prompt->IsShow());
    EXPECT_EQ(Data()->GetEquippedFrames(), id);
    EXPECT_EQ(RewardRequests("_video_reward_unlock_avatar"), 1);
}

// The kind is used for avatars and frames alike; the flag says which table and which tab the case
// goes through.
struct NoticeCase {
    const char* name;
    bool avatar;
    TypeAvatarUnlock kind;
};
class NoticeTest : public ProfileWindowTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeTest, AGiftSaysHowItIsEarnedAndTheOthersWaitForAPatch) {
    const NoticeCase c = GetParam();
    int id = 0;
    std::string text;
    if (c.avatar) {
        id = c.kind == TypeAvatarUnlock::FREE ? 0 : FirstAvatar(c.kind);
        // Only the free avatar needs its ownership taken away. It has to be done before Open(), so
        // the cell is drawn as locked.
        if (id == 0) engine::Prefs::SetInt("_AVATAR_0_UNLOCKED", 0);
        text = avatars->arrDataAvatars[id].unlockConditionText;
    } else {
        id = FirstFrame(c.kind);
        text = frames->arrDataFrames[id].unlockConditionText;
    }
    Open();
    int redraws = 0;
    if (c.avatar) {
        AvatarCell(id)->OnItemChosen.AddListener([&] { ++redraws; });
        AvatarCell(id)->OnClickBtnChoose();
        EXPECT_FALSE(Data()->IsAvatarUnlocked(id));
    } else {
        OpenFrameTab();
        FrameCell(id)->OnItemChosen.AddListener([&] { ++redraws; });
        FrameCell(id)->OnClickBtnChoose();
        EXPECT_FALSE(Data()->IsFramesUnlocked(id));
    }
    // The notice shows the table's text in capitals: "Reach level 2" appears as "REACH LEVEL 2".
    // The cast to unsigned char matters because toupper is undefined for negative values. It works
    // byte by byte, so it is meant for plain ASCII texts.
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return std::toupper(ch); });
    EXPECT_EQ(Toast(), c.kind == TypeAvatarUnlock::GIFT ? upper : "CAN BE UNLOCKED IN UPCOMING PATCH!");
    // A notice still announces the choice once, unlike the refusal for too few stars, which
    // announces nothing.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(RewardRequests("_video_reward_unlock_avatar"), 0);
}
// STAR and VIDEO are left out because a tap on those leads to a purchase or a video, which have
// tests of their own.
INSTANTIATE_TEST_SUITE_P(Cases, NoticeTest,
                         ::testing::Values(NoticeCase{"GiftAvatar", true, TypeAvatarUnlock::GIFT},
                                           NoticeCase{"GiftFrame", false, TypeAvatarUnlock::GIFT},
                                           NoticeCase{"FreeAvatar", true, TypeAvatarUnlock::FREE},
                                           NoticeCase{"BundleAvatar", true, TypeAvatarUnlock::BUNDLE},
                                           NoticeCase{"BundleFrame", false, TypeAvatarUnlock::BUNDLE}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------- the name ----------------

TEST_F(ProfileWindowTest, TheNameTakesEightCodePointsAndIsStoredWhenTheEditEnds) {
    Data()->SetNameUser("Zoé");
    Open();
    engine::InputField* field = Profile()->inputFieldName.get();
    EXPECT_EQ(field->text(), "Zoé");
    Tap(field);
    ASSERT_TRUE(field->isFocused());
    // "Zoé" holds three characters, so five of the seven typed ones fit. The result, "Zoélëna!",
    // is eight characters but ten bytes in UTF-8, so a limit counted in bytes would cut it too
    // early.
    engine::Input::InjectText("lëna!!x");  // "Zoélëna!!x": the 9th and 10th are refused
    // Injected text is picked up during a frame, so one has to run before the field is read.
    Frames(1);
    EXPECT_EQ(field->text(), "Zoélëna!");
    EXPECT_EQ(Data()->GetNameUser(), "Zoé") << "stored only when the edit ends";
    // A line break stands for Return, which ends the edit and with it stores the name.
    engine::Input::InjectText("\n");
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Data()->GetNameUser(), "Zoélëna!");
    EXPECT_EQ(engine::Prefs::GetString("nameUser"), "Zoélëna!");
}

// The default name is one character longer than a player may type: it shows whole, is not stored
// again when the player only looks at it, and what is typed is held to eight characters.
struct NameCase {
    const char* name;
    const char* stored;  // before the window opens; none: the default
    const char* typed;   // into the focused field, Return included
    const char* shown;   // in the field after the edit
    const char* kept;    // nameUser after the edit; none: never stored
};

class NameEditTest : public ProfileWindowTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameEditTest, TheNameShowsWholeAndOnlyAChangedOneIsStored) {
    const NameCase& c = GetParam();
    if (c.stored) Data()->SetNameUser(c.stored);
    Open();
    engine::InputField* field = Profile()->inputFieldName.get();
    // The default has nine characters and must appear uncut although typing stops at eight.
    EXPECT_EQ(field->text(), c.stored ? c.stored : "Player123");
    Tap(field);
    ASSERT_TRUE(field->isFocused());
    engine::Input::InjectText(c.typed);
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), c.shown);
    // The fallback "none" keeps a missing key from looking like a stored name. Where no name is
    // expected, the key itself must be absent, which proves that looking at the default did not
    // write it.
    if (c.kept) {
        EXPECT_EQ(engine::Prefs::GetString("nameUser", "none"), c.kept);
    } else {
        EXPECT_FALSE(engine::Prefs::HasKey("nameUser")) << engine::Prefs::GetString("nameUser");
    }
    // Opening again fills the field from what was stored, so the name is checked after a round
    // trip and not only in the field that was just edited.
    Close();
    Open();
    EXPECT_EQ(field->text(), c.kept ? c.kept : "Player123");
}

// In "DefaultShortenedThenFull", one backspace takes "Player123" down to the eight of "Player12",
// so x and y are both refused. In "DefaultReplaced", nine backspaces empty the field and the ten
// typed characters are cut to "Abcdéfgh". "Maximilian" shows that a stored name over the limit is
// not shortened just by being looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameEditTest,
    ::testing::Values(NameCase{"DefaultLookedAt", nullptr, "\n", "Player123", nullptr},
                      NameCase{"DefaultTypedOnIsRefused", nullptr, "xyz\n", "Player123", nullptr},
                      NameCase{"DefaultShortenedThenFull", nullptr, "\bxy\n", "Player12", "Player12"},
                      NameCase{"DefaultReplaced", nullptr, "\b\b\b\b\b\b\b\b\bAbcdéfghij\n", "Abcdéfgh",
                               "Abcdéfgh"},
                      NameCase{"ShortNameGrowsToEight", "Zoé", "lëna!!x\n", "Zoélëna!", "Zoélëna!"},
                      NameCase{"LongStoredNameKept", "Maximilian", "\n", "Maximilian", "Maximilian"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty name is a value of its own, different from no name at all: the key exists afterwards,
// and the next opening shows an empty field rather than the default.
TEST_F(ProfileWindowTest, AnEmptyNameIsStoredAsTyped) {
    Data()->SetNameUser("Al");
    Open();
    engine::InputField* field = Profile()->inputFieldName.get();
    Tap(field);
    engine::Input::InjectText("\b\b\n");
    Frames(1);
    EXPECT_EQ(Data()->GetNameUser(), "");
    EXPECT_TRUE(engine::Prefs::HasKey("nameUser"));
    Close();
    Open();
    EXPECT_EQ(field->text(), "");
}

// ---------------- tabs, badge and dot ----------------

TEST_F(ProfileWindowTest, AFreshInstallShowsTheBadgesUntilTheLevelTabIsOpened) {
    // The dot is worked out when the avatar is toggled on, so each change in this test is followed
    // by such a call or by closing the window.
    Top()->ToggleTopAvatar(true);
    EXPECT_TRUE(Top()->notiAvatar->activeSelf()) << "a fresh install";
    EXPECT_TRUE(Window()->IsCanUnlockAvatar());
    Open();
    EXPECT_TRUE(Shown(Window()->notiLevel));
    OpenLevelTab();
    // Opening the tab stores the mark at once, yet the badge stays up until the window is next
    // opened, as checked below. The two must not be expected to change together.
    EXPECT_EQ(engine::Prefs::GetInt("FIRST_TIME_CHECK_LEVEL"), 1);
    EXPECT_TRUE(Window()->arrContents[1]->activeSelf());
    EXPECT_FALSE(Window()->arrContents[0]->activeSelf());
    EXPECT_TRUE(Shown(Window()->arrButtonTabs[1].arrVisuals[1])) << "the LEVEL tab looks current";
    EXPECT_FALSE(Shown(Window()->arrButtonTabs[1].arrVisuals[0]));
    EXPECT_TRUE(Shown(Window()->notiLevel)) << "the badge goes at the next opening";
    Close();
    EXPECT_FALSE(Top()->notiAvatar->activeSelf()) << "no star avatar is affordable with 0 stars";
    Open();
    EXPECT_FALSE(Shown(Window()->notiLevel));
    EXPECT_TRUE(Window()->arrContents[1]->activeSelf()) << "the window keeps its tab";
    // The window remembers its LEVEL tab between openings, while the profile inside it goes back
    // to its avatars each time.
    EXPECT_EQ(Window()->CurrentTab(), LobbyDecoration::TabType::LEVEL);
    Close();

    // Afterwards the dot follows the cheapest star avatar the balance pays.
    int cheapest = 1000;
    // Starts at 1000, well above the 60 stars that the tables test allows as a price, so the first
    // star avatar replaces it.
    for (const auto& record : avatars->arrDataAvatars)
        if (record.typeUnlock == TypeAvatarUnlock::STAR) cheapest = std::min(cheapest, record.numberOfStar);
    // Tries both sides of the limit: one star less leaves the dot off, the exact price turns it
    // on.
    for (int balance : {cheapest - 1, cheapest}) {
        Data()->SetStar(balance, false);
        Top()->ToggleTopAvatar(true);
        EXPECT_EQ(Top()->notiAvatar->activeSelf(), balance >= cheapest) << balance;
    }
    // The balance still equals the cheapest price here, so every star avatar at that price is
    // marked as owned. One left out would keep the dot on.
    for (const auto& record : avatars->arrDataAvatars)
        if (record.typeUnlock == TypeAvatarUnlock::STAR && record.numberOfStar <= cheapest)
            Data()->SetAvatarUnlocked(record.Id);
    Top()->ToggleTopAvatar(true);
    EXPECT_FALSE(Top()->notiAvatar->activeSelf()) << "an owned one is no reason";
}

TEST_F(ProfileWindowTest, EveryOpeningRedrawsTheProfileOnItsAvatarTab) {
    Open();
    OpenFrameTab();
    EXPECT_TRUE(Profile()->arrContents[1]->activeSelf());
    Close();
    // Changed while the window is closed, so the new name can only appear if the next opening
    // reads it afresh.
    Data()->SetNameUser("Kim");
    Open();
    EXPECT_TRUE(Profile()->arrContents[0]->activeSelf());
    EXPECT_FALSE(Profile()->arrContents[1]->activeSelf());
    // In a tab's arrVisuals, entry 1 is the look of the current tab and entry 0 the look of the
    // others.
    EXPECT_TRUE(Shown(Profile()->arrButtonTabs[0].arrVisuals[1]));
    EXPECT_EQ(Profile()->inputFieldName->text(), "Kim");
}

TEST_F(ProfileWindowTest, TheLevelTabShowsTheRoadWithItsReceivedMarks) {
    Open();
    OpenLevelTab();
    ContentLevel* road = Window()->contentLevel.get();
    ASSERT_NE(road, nullptr);
    int shown = 0;
    // The road may hold empty places and hidden nodes; both are skipped, and the count afterwards
    // makes sure the loop checked something.
    for (const auto& node : road->arrItems)
        if (node && node->gameObject()->activeSelf()) {
            ++shown;
            EXPECT_FALSE(node->unlockedObject->activeSelf()) << "a fresh install received nothing";
        }
    EXPECT_GT(shown, 0);
    // Also takes the parents into account, so it proves that the tab holding the road is open and
    // not just that the road's own flag is set.
    EXPECT_TRUE(road->gameObject()->activeInHierarchy());
}

TEST_F(ProfileWindowTest, ClosingShowsTheTopBarAvatarAgain) {
    Top()->ToggleTopAvatar(false);  // as a game hides it
    // Opened by code and not with Open(), because the avatar button that Open() taps has just been
    // hidden.
    Window()->Show(true, true);
    Seconds(0.3);
    Close();
    // Closing has to bring back both the object and the flag that records it; one without the
    // other would leave the top bar out of step.
    EXPECT_TRUE(Top()->objAvatar->activeSelf());
    EXPECT_TRUE(Top()->isTopAvatarShown);
}

}  // namespace
