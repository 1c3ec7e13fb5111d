// One tab: its three looks and its background height, animated with an overshoot and landing exactly.
#include "lobby/navigation/NavigationBarFixture.h"

namespace {

// Calls the tab's methods directly, without taps, and reads back what it shows: size, tint, marks
// and whether its button reacts. The height tests step frames while a tween runs; the tests of the
// looks check straight after each call. Sizes are read from the background's own rect, so they
// show what is laid out and not what the tab has noted down.
float Height(const NavBarButton* tab) {
    return tab->imgInteract->rectTransform()->size().y;
}
float Width(const NavBarButton* tab) {
    return tab->imgInteract->rectTransform()->size().x;
}

TEST_F(NavigationBarTest, SetHeightOvershootsOnItsWayAndLandsExactlyKeepingTheWidth) {
    Launch();
    NavBarButton* tab = Tab(TypeMenu::BLIND_BAG);
    const float width = Width(tab);
    const float from = Height(tab);
    const float to = from + 60;
    tab->SetHeight(to);
    float highest = from;
    // Twenty frames are a third of a second, and the tween must be over by then, because the
    // checks after the loop expect the end height and an inactive tween.
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        highest = std::max(highest, Height(tab));
        EXPECT_FLOAT_EQ(tab->tmpHeight, Height(tab));
    }
    EXPECT_GT(highest, to) << "ease out-back goes past the end";
    EXPECT_FLOAT_EQ(Height(tab), to);
    EXPECT_FLOAT_EQ(Width(tab), width);
    EXPECT_FALSE(tab->tweenHeight.IsActive());
}

TEST_F(NavigationBarTest, ANewHeightKillsTheRunningTween) {
    Launch();
    NavBarButton* tab = Tab(TypeMenu::BLIND_BAG);
    const float from = Height(tab);
    tab->SetHeight(from + 100);
    Frames(5);
    // The second target lies 100 below the first, so the final height tells which of the two
    // tweens had the last word.
    tab->SetHeight(from);
    Seconds(NavBarButton::kHeightSeconds + 0.1);
    EXPECT_FLOAT_EQ(Height(tab), from) << "the first tween does not come back to finish";
}

TEST_F(NavigationBarTest, TheLooksOfATab) {
    struct Case {
        const char* name;
        void (*apply)(NavBarButton&);
        bool interactable, active, inactive, locked;
        engine::Color tint;
    };
    const engine::Color white = engine::Color::white();
    // A locked tab still takes taps, since a tap on it has to bring up the lock card; the selected
    // and the mode-missing looks are the ones that refuse them.
    const Case cases[] = {
        {"can be tapped", [](NavBarButton& t) { t.ToggleInteractable(true); }, true, true, false, false,
         white},
        {"selected", [](NavBarButton& t) { t.ToggleInteractable(false); }, false, false, true, false, white},
        {"locked", [](NavBarButton& t) { t.ChangeLockStage(); }, true, false, false, true,
         NavBarButton::kLockedTint},
        {"back to normal", [](NavBarButton& t) { t.BackNormal(); }, true, true, false, false, white},
        {"mode missing", [](NavBarButton& t) { t.ShowUnavailable(); }, false, true, false, false,
         NavBarButton::kUnavailableTint},
    };
    Launch();
    NavBarButton* tab = Tab(TypeMenu::BLIND_BAG);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one tab, so it is reset first; a disabled button or a locked tint would
        // otherwise carry over into the next case.
        tab->ToggleInteractable(true);
        tab->BackNormal();
        c.apply(*tab);
        EXPECT_EQ(tab->button->interactable(), c.interactable);
        EXPECT_EQ(Shown(tab->activeObject), c.active);
        EXPECT_EQ(Shown(tab->inactiveObject), c.inactive);
        EXPECT_EQ(Shown(tab->lockObject), c.locked);
        EXPECT_EQ(tab->imgInteract->color, c.tint);
    }
    // The lock is hidden again by either interactable state.
    tab->ChangeLockStage();
    tab->ToggleInteractable(false);
    EXPECT_FALSE(Shown(tab->lockObject));
}

TEST_F(NavigationBarTest, ATabWithoutALockMarkTakesEveryLook) {
    Launch();
    NavBarButton* tab = Tab(TypeMenu::HOME_DECOR);
    // The rest means something only while this tab has no lock object; if the scene gave it one,
    // the null path would go untested.
    ASSERT_FALSE(tab->lockObject);
    tab->ChangeLockStage();
    EXPECT_FALSE(Shown(tab->activeObject));
    EXPECT_EQ(tab->imgInteract->color, NavBarButton::kLockedTint);
    tab->BackNormal();
    EXPECT_TRUE(Shown(tab->activeObject));
    tab->ChangeImageInteract("nav_tab_other");
    EXPECT_EQ(tab->imgInteract->sprite, "nav_tab_other");
}

}  // namespace
