// The blind-bag tab: locked below display level 4 (a tap shows the lock card), open from then on at the
// next lobby opening; its badge and tutorial hand follow the free video, the stars and the level.
#include "engine/driver/CoreSteps.h"
#include "lobby/navigation/NavigationBarFixture.h"

namespace {

TEST_F(NavigationBarTest, TheBlindBagTabIsLockedAtLevelThreeAndOpensAtFourAfterTheLobbyReopens) {
    StandInMode bags;
    SetDisplayLevel(3);
    Launch();
    LobbyModes::Register(TypeMenu::BLIND_BAG, bags.Hooks());  // in place of the real screen
    OpenLobby();

    NavBarButton* tab = Tab(TypeMenu::BLIND_BAG);
    EXPECT_TRUE(Shown(tab->lockObject));
    EXPECT_FALSE(Shown(tab->activeObject));
    EXPECT_FALSE(Shown(tab->inactiveObject));
    EXPECT_EQ(tab->imgInteract->color, NavBarButton::kLockedTint);
    ASSERT_FALSE(Shown(Bar()->cardNotiLockBlindBag));

    TapTab(TypeMenu::BLIND_BAG);
    EXPECT_TRUE(Shown(Bar()->cardNotiLockBlindBag));
    EXPECT_EQ(Anchored(engine::ui::GetRectTransform(Bar()->cardNotiLockBlindBag.get())),
              NavigationBar::kLockCardPosition);
    EXPECT_TRUE(bags.calls.empty()) << "the screen stays closed";
    EXPECT_EQ(Bar()->currentMenu, TypeMenu::LIST_LEVEL);
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());

    // The card's own control closes it.
    Tap(engine::FindByPathSuffix("cardNotiLockBlindBag/btnClose", true));
    EXPECT_FALSE(Shown(Bar()->cardNotiLockBlindBag));

    SetDisplayLevel(4);
    TapTab(TypeMenu::BLIND_BAG);
    EXPECT_TRUE(bags.calls.empty()) << "the lock holds until the lobby opens again";
    EXPECT_TRUE(Shown(Bar()->cardNotiLockBlindBag));
    Tap(engine::FindByPathSuffix("cardNotiLockBlindBag/btnClose", true));

    OpenLobby();
    EXPECT_FALSE(Shown(tab->lockObject));
    EXPECT_TRUE(Shown(tab->activeObject));
    EXPECT_EQ(tab->imgInteract->color, engine::Color::white());
    TapTab(TypeMenu::BLIND_BAG);
    EXPECT_EQ(bags.calls, std::vector<std::string>{"open"});
    EXPECT_EQ(Bar()->currentMenu, TypeMenu::BLIND_BAG);
    EXPECT_FALSE(Shown(Bar()->cardNotiLockBlindBag)) << "an open tab shows no card";
    EXPECT_FALSE(Ui()->UIChooseLevel->IsShow());
}

TEST_F(NavigationBarTest, OpeningTheBlindBagScreenHidesItsHand) {
    StandInMode bags;
    SetDisplayLevel(4);
    Launch();
    LobbyModes::Register(TypeMenu::BLIND_BAG, bags.Hooks());  // in place of the real screen
    SetStars(bags.price);
    OpenLobby();
    ASSERT_TRUE(Shown(Bar()->blindBagTutHand));
    TapTab(TypeMenu::BLIND_BAG);
    EXPECT_FALSE(Shown(Bar()->blindBagTutHand));
    Bar()->CheckNotiBlindBag();
    EXPECT_FALSE(Shown(Bar()->blindBagTutHand)) << "not while the screen is open";
}

// The badge: today's free video not taken, or a bag affordable. The hand: all of screen closed,
// decoration hand hidden, the blind-bag tutorial not seen, a bag affordable and display level 4.
TEST_F(NavigationBarTest, TheBlindBagBadgeAndHandRules) {
    struct Case {
        const char* name;
        int videosToday;
        int stars;
        int displayLevel;
        int firstTutorialSeen;
        bool screenOpen;
        bool decorHand;
        bool badge;
        bool hand;
    };
    const Case cases[] = {
        {"all hold", 0, 10, 4, 0, false, false, true, true},
        {"video taken, stars enough", 1, 10, 4, 0, false, false, true, true},
        {"video taken, a star short", 1, 9, 4, 0, false, false, false, false},
        {"free video left, no stars", 0, 0, 4, 0, false, false, true, false},
        {"negative count is no video taken", -2, 0, 4, 0, false, false, true, false},
        {"level three", 1, 10, 3, 0, false, false, true, false},
        {"tutorial seen", 1, 10, 4, 1, false, false, true, false},
        {"screen open", 1, 10, 4, 0, true, false, true, false},
        {"decoration hand shown", 1, 10, 5, 0, false, true, true, false},
    };
    StandInMode bags;
    Launch();
    LobbyModes::Register(TypeMenu::BLIND_BAG, bags.Hooks());  // in place of the real screen
    OpenLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::SetInt("ClicksTodayVidBB", c.videosToday);
        engine::Prefs::SetInt("FirstTutBlindBox", c.firstTutorialSeen);
        SetStars(c.stars);
        SetDisplayLevel(c.displayLevel);
        bags.isOpen = c.screenOpen;
        Bar()->decorTutHand->SetActive(c.decorHand);
        Bar()->CheckNotiBlindBag();
        EXPECT_EQ(Shown(Bar()->notiBlindBag), c.badge);
        EXPECT_EQ(Shown(Bar()->blindBagTutHand), c.hand);
    }
}

TEST_F(NavigationBarTest, ABagWithoutAPriceIsNeverAffordable) {
    StandInMode bags;
    LobbyModeHooks hooks = bags.Hooks();
    hooks.price = nullptr;
    SetDisplayLevel(4);
    Launch();
    LobbyModes::Register(TypeMenu::BLIND_BAG, hooks);  // in place of the real screen
    SetStars(1000);
    engine::Prefs::SetInt("ClicksTodayVidBB", 1);
    OpenLobby();
    EXPECT_FALSE(Shown(Bar()->notiBlindBag));
    EXPECT_FALSE(Shown(Bar()->blindBagTutHand));
}

}  // namespace
