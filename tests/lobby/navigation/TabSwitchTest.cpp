// Switching tabs: the mode left is closed and its music stopped, the mode entered opened; the lobby
// camera follows the mode; the selected tab cannot be tapped again; a mode missing from the build
// keeps its tab disabled and a tap on it changes nothing at all.
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "lobby/navigation/NavigationBarFixture.h"

namespace {

bool MusicPlaying() {
    SoundManager* sound = SoundManager::Instance();
    return sound && sound->bgMusic && sound->bgMusic->isPlaying();
}
// The count covers all the recorded events, so a test that wants the starts caused by one action
// takes the number before and compares the difference.
int MusicStarts() {
    int count = 0;
    for (const auto& event : engine::Audio::Recorded().events)
        if (event.kind == engine::AudioEventKind::STARTED && event.source == "bgMusic") ++count;
    return count;
}

TEST_F(NavigationBarTest, TheLobbyOpensOnTheListTabWithItsLookAndMusic) {
    Launch();
    OpenLobby();
    EXPECT_EQ(Bar()->currentMenu, TypeMenu::LIST_LEVEL);
    EXPECT_EQ(Bar()->currentButton.get(), Tab(TypeMenu::LIST_LEVEL));
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());
    EXPECT_FLOAT_EQ(CameraSize(), NavigationBar::kListCameraSize);
    EXPECT_TRUE(MusicPlaying());

    // The selected tab shows inactiveObject and hides activeObject, the reverse of what the names
    // suggest. Index 1 of the bar's arrays holds the height and sprite of the selected look, index
    // 0 those of the normal one.
    NavBarButton* list = Tab(TypeMenu::LIST_LEVEL);
    EXPECT_FALSE(list->button->interactable()) << "the selected tab";
    EXPECT_TRUE(Shown(list->inactiveObject));
    EXPECT_FALSE(Shown(list->activeObject));
    EXPECT_FLOAT_EQ(list->imgInteract->rectTransform()->size().y, Bar()->arrFloatInteract[1]);
    EXPECT_EQ(list->imgInteract->sprite, Bar()->arrSpriteBtnInteract[1]);
}

TEST_F(NavigationBarTest, ListToDecorationAndBackClosesAndOpensEachSide) {
    StandInMode decor;
    LobbyModes::Register(TypeMenu::HOME_DECOR, decor.Hooks());
    Launch();
    OpenLobby();
    // Drops what the launch and the first lobby opening logged, so the lists compared below hold
    // only the calls made by the tab switches.
    decor.calls.clear();
    const int startsBefore = MusicStarts();

    TapTab(TypeMenu::HOME_DECOR);
    EXPECT_EQ(Bar()->currentMenu, TypeMenu::HOME_DECOR);
    EXPECT_FALSE(Ui()->UIChooseLevel->IsShow()) << "the list closes";
    EXPECT_FLOAT_EQ(CameraSize(), NavigationBar::kDecorCameraSize);
    EXPECT_EQ(decor.calls, std::vector<std::string>{"open"});
    Seconds(1.1);  // the music fades out over one second
    EXPECT_FALSE(MusicPlaying());
    // The list tab is a normal tab again.
    NavBarButton* list = Tab(TypeMenu::LIST_LEVEL);
    EXPECT_TRUE(list->button->interactable());
    EXPECT_TRUE(Shown(list->activeObject));
    EXPECT_FLOAT_EQ(list->imgInteract->rectTransform()->size().y, Bar()->arrFloatInteract[0]);
    EXPECT_EQ(list->imgInteract->sprite, Bar()->arrSpriteBtnInteract[0]);

    TapTab(TypeMenu::LIST_LEVEL);
    EXPECT_EQ(Bar()->currentMenu, TypeMenu::LIST_LEVEL);
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());
    EXPECT_FLOAT_EQ(CameraSize(), NavigationBar::kListCameraSize);
    EXPECT_EQ(decor.calls, (std::vector<std::string>{"open", "close", "list opened"}))
        << "the decoration mode closes, then lets its chapter go";
    EXPECT_TRUE(MusicPlaying());
    // The music is known to have stopped above, so exactly one new start shows that the return
    // restarts it, and does so once.
    EXPECT_EQ(MusicStarts(), startsBefore + 1) << "the lobby music starts again";
}

TEST_F(NavigationBarTest, TheFirstVisitToTheDecorationMarksItsPopupSeen) {
    StandInMode decor;
    LobbyModes::Register(TypeMenu::HOME_DECOR, decor.Hooks());
    Launch();
    OpenLobby();
    // The key must be missing beforehand, or the 1 read after the tap would not prove that this
    // visit wrote it.
    ASSERT_FALSE(engine::Prefs::HasKey("_IS_SHOW_POP_UP_MODE_STORY"));
    TapTab(TypeMenu::HOME_DECOR);
    EXPECT_EQ(engine::Prefs::GetInt("_IS_SHOW_POP_UP_MODE_STORY", 0), 1);
    EXPECT_TRUE(LobbyDecorDataManager::IsShowPopupModeStory());
}

TEST_F(NavigationBarTest, TappingTheSelectedTabAgainDoesNothing) {
    StandInMode decor;
    LobbyModes::Register(TypeMenu::HOME_DECOR, decor.Hooks());
    Launch();
    OpenLobby();
    const int opens = Bar()->listOpenCount;
    // The count of list openings would rise if the tap on the list tab ran the opening again, even
    // though the screen would look the same.
    TapTab(TypeMenu::LIST_LEVEL);
    EXPECT_EQ(Bar()->listOpenCount, opens);
    TapTab(TypeMenu::HOME_DECOR);
    TapTab(TypeMenu::HOME_DECOR);
    EXPECT_EQ(decor.CountOf("open"), 1);
    EXPECT_EQ(decor.CountOf("close"), 0);
}

// The decoration tab's hand points the way while the tutorial is not done and a star can be spent.
TEST_F(NavigationBarTest, TheDecorationHandFollowsTheTutorialAndTheStars) {
    struct Case {
        bool tutorialDone;
        int stars;
        bool handShown;
    };
    for (const Case& c : {Case{false, 1, true}, Case{false, 0, false}, Case{true, 5, false}}) {
        SCOPED_TRACE("done " + std::to_string(c.tutorialDone) + ", stars " + std::to_string(c.stars));
        // All rows run inside one test body, so the fixture is rebuilt by hand for each of them
        // and stars or tutorial state do not carry over. The calls stay paired: the TearDown here
        // ends the previous SetUp, and the framework's own TearDown ends the last one.
        TearDown();
        SetUp();
        StandInMode decor;
        LobbyModes::Register(TypeMenu::HOME_DECOR, decor.Hooks());
        if (c.tutorialDone) DecorTutorialManager::SetTutorialDone();
        Launch();
        SetStars(c.stars);
        OpenLobby();
        EXPECT_EQ(Shown(Bar()->decorTutHand), c.handShown);
        TapTab(TypeMenu::HOME_DECOR);
        EXPECT_FALSE(Shown(Bar()->decorTutHand)) << "leaving the list takes the hand away";
    }
}

// Without a registered mode its tab stays greyed and silent, whatever the player has.
TEST_F(NavigationBarTest, AMissingModeKeepsItsTabDisabledAndATapChangesNothing) {
    // Level 6 is past display level 4, where the blind-bag tab opens, so the disabled tab below
    // comes from the missing mode and not from the level.
    SetDisplayLevel(6);
    Launch();
    LobbyModes::Unregister(TypeMenu::BLIND_BAG);  // as in a build without the blind bags
    SetStars(500);
    OpenLobby();
    // The hand and both badges are asked for explicitly, with 500 stars in hand, so the hidden
    // state checked below holds against direct requests too.
    Bar()->ToggleTutHand(true);  // as the decoration tutorial would ask
    Bar()->CheckNotiBlindBag();
    Bar()->CheckNotiStory();

    for (TypeMenu menu : {TypeMenu::HOME_DECOR, TypeMenu::BLIND_BAG}) {
        SCOPED_TRACE(static_cast<int>(menu));
        NavBarButton* tab = Tab(menu);
        EXPECT_FALSE(tab->button->interactable());
        EXPECT_EQ(tab->imgInteract->color, NavBarButton::kUnavailableTint);
        // The lock stays hidden because an unavailable tab is marked by its tint alone, which
        // keeps it apart from one that waits for a level.
        EXPECT_FALSE(Shown(tab->lockObject));
    }
    EXPECT_FALSE(Shown(Bar()->decorTutHand));
    EXPECT_FALSE(Shown(Bar()->blindBagTutHand));
    EXPECT_FALSE(Shown(Bar()->notiBlindBag));
    EXPECT_FALSE(Shown(Bar()->notiStory));

    // Taken after all the set-up, so the comparison at the end covers only what the taps and
    // direct calls might store.
    const auto prefsBefore = StoredPrefs();
    const int opens = Bar()->listOpenCount;
    TapTab(TypeMenu::HOME_DECOR);
    TapTab(TypeMenu::BLIND_BAG);
    // A button that is not interactable may stop the tap before the bar hears of it; the direct
    // call checks that the handler refuses as well.
    Bar()->OnClickBtnNavBar(TypeMenu::HOME_DECOR);  // nor does a call from code
    Bar()->OnClickBtnNavBar(TypeMenu::BLIND_BAG);
    // Longer than the one-second fade, so music still playing afterwards means that no fade-out
    // was started.
    Seconds(1.1);
    EXPECT_EQ(Bar()->currentMenu, TypeMenu::LIST_LEVEL);
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());
    EXPECT_EQ(Bar()->listOpenCount, opens);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FLOAT_EQ(CameraSize(), NavigationBar::kListCameraSize);
    EXPECT_FALSE(Shown(Bar()->cardNotiLockBlindBag));
    EXPECT_EQ(StoredPrefs(), prefsBefore) << "no one-time flag is spent";
    EXPECT_FALSE(engine::Prefs::HasKey("_IS_SHOW_POP_UP_MODE_STORY"));
}

// A mode that registers later gets its tab at the next lobby opening.
TEST_F(NavigationBarTest, AModeRegisteredLaterWorksFromTheNextLobbyOpening) {
    // The lowest display level at which the blind-bag tab is open, so registration is the only
    // thing it still lacks.
    SetDisplayLevel(4);
    Launch();
    OpenLobby();
    ASSERT_FALSE(Tab(TypeMenu::HOME_DECOR)->button->interactable());
    StandInMode decor, bags;
    LobbyModes::Register(TypeMenu::HOME_DECOR, decor.Hooks());
    LobbyModes::Register(TypeMenu::BLIND_BAG, bags.Hooks());

    // Registering alone is not relied on to change the tabs: the first opening found no decoration
    // mode, and this second one brings the tabs up to date.
    OpenLobby();
    decor.calls.clear();
    for (TypeMenu menu : {TypeMenu::HOME_DECOR, TypeMenu::BLIND_BAG}) {
        SCOPED_TRACE(static_cast<int>(menu));
        EXPECT_TRUE(Tab(menu)->button->interactable());
        EXPECT_EQ(Tab(menu)->imgInteract->color, engine::Color::white());
    }
    TapTab(TypeMenu::BLIND_BAG);
    EXPECT_EQ(bags.calls, std::vector<std::string>{"open"});
    TapTab(TypeMenu::HOME_DECOR);
    // Switching straight between two modes, without passing through the list, must still close the
    // one being left.
    EXPECT_EQ(bags.calls, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(decor.calls, std::vector<std::string>{"open"});
}

}  // namespace
