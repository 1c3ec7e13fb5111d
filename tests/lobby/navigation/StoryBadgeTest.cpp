// The story badge on the list tab: something of the chapter being decorated can be bought with the
// stars in hand; once every chapter is open, the last chapter alone decides.
#include "lobby/navigation/NavigationBarFixture.h"

namespace {

// Table and single-scene checks of the badge on the list tab, built from hand-made chapters. Each
// test puts its chapters in a StandInMode, registers that mode's hooks for HOME_DECOR before the
// launch, and sets the star count. The badge is then recomputed, either by calling CheckNotiStory
// directly or by opening the lobby again, and the visibility of notiStory is compared with the
// expected value.
StoryChapter Chapter(bool isUnlocked, std::vector<StoryObject> objects) {
    return StoryChapter{isUnlocked, std::move(objects)};
}

TEST_F(NavigationBarTest, TheStoryBadgeRules) {
    struct Case {
        const char* name;
        std::vector<StoryChapter> chapters;
        int stars;
        bool badge;
    };
    // The owned object costs as little as the cheap one, so only the ownership flag can keep it
    // from counting: with 10 stars, {owned, dear} shows no badge although 5 would be affordable.
    const StoryObject cheap{5, false}, dear{50, false}, owned{5, true};
    const std::vector<Case> cases = {
        {"latest open chapter has an affordable object",
         {Chapter(true, {owned}), Chapter(true, {dear, cheap}), Chapter(false, {cheap})},
         5,
         true},
        {"latest open chapter too dear, an earlier one cheap",
         {Chapter(true, {cheap}), Chapter(true, {dear}), Chapter(false, {cheap})},
         5,
         false},
        {"owned objects cannot be bought again",
         {Chapter(true, {owned, dear}), Chapter(false, {})},
         10,
         false},
        {"a locked chapter after an open one is not looked at",
         {Chapter(true, {dear}), Chapter(false, {cheap})},
         5,
         false},
        {"all open: the last chapter has something affordable",
         {Chapter(true, {dear}), Chapter(true, {owned, cheap})},
         5,
         true},
        {"all open: the last chapter is complete",
         {Chapter(true, {cheap}), Chapter(true, {owned})},
         100,
         false},
        {"all open: the last chapter too dear", {Chapter(true, {cheap}), Chapter(true, {dear})}, 49, false},
        {"no chapter open", {Chapter(false, {cheap})}, 100, false},
        {"no chapters", {}, 100, false},
    };
    StandInMode decor;
    LobbyModes::Register(TypeMenu::HOME_DECOR, decor.Hooks());
    Launch();
    OpenLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lobby is opened once for the whole table, so chapters and stars are replaced first
        // and the check is called by hand to refresh the badge.
        decor.chapters = c.chapters;
        SetStars(c.stars);
        Bar()->CheckNotiStory();
        EXPECT_EQ(Shown(Bar()->notiStory), c.badge);
    }
}

TEST_F(NavigationBarTest, OpeningTheListSetsTheStoryBadge) {
    StandInMode decor;
    decor.chapters = {Chapter(true, {StoryObject{3, false}})};
    LobbyModes::Register(TypeMenu::HOME_DECOR, decor.Hooks());
    Launch();
    SetStars(3);
    OpenLobby();
    EXPECT_TRUE(Shown(Bar()->notiStory));
    // One star below the price of 3: the badge shown by the first opening has to be taken away by
    // the second.
    SetStars(2);
    OpenLobby();
    EXPECT_FALSE(Shown(Bar()->notiStory));
}

}  // namespace
