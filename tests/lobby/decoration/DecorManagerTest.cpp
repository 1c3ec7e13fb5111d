// The decoration mode on the tab bar: which chapter a tap on its tab shows, loading the room behind the
// cover, one room at a time, and a room that cannot be loaded.
#include "lobby/decoration/DecorFixture.h"

namespace {

// Drives the decoration mode through taps on the tab bar and checks which room is shown, when the
// loading cover goes, and what is stored. Earlier progress is seeded before Launch, because
// launching already reads the store and opens chapter 0 in it; OpenLobby and OpenDecor then bring
// the mode up. Raising the scene manager's latency keeps a room pending long enough to change
// chapter or leave halfway. Replacement templates are registered before the launch, while
// replacement chapters are handed over after it, once the manager exists.
int Stored(const std::string& key) {
    return engine::Prefs::GetInt(key, 0);
}

TEST_F(DecorTest, TheModeTakesItsTabAndOpensChapterZeroAtCreation) {
    // Locked here and open after Launch, which pins the unlocking to the creation of the mode,
    // before its tab is ever tapped.
    EXPECT_FALSE(LobbyDecorDataManager::IsChapterUnlocked(0));
    Launch();
    EXPECT_TRUE(Manager()->HasChapters());
    EXPECT_TRUE(LobbyModes::IsAvailable(TypeMenu::HOME_DECOR));
    EXPECT_TRUE(LobbyDecorDataManager::IsChapterUnlocked(0));
    EXPECT_FALSE(Manager()->gameObject()->activeSelf());  // hidden until its tab opens
    EXPECT_EQ(Manager()->DataGeneral()->GetChapterInfos().size(), 3u);
}

// The shown chapter and the stored choice are kept apart because they may differ: when the last
// chapter is the unfinished one, chapter 2 is shown while the store still says 0.
struct ChoiceCase {
    const char* name;
    std::function<void()> seed;  // the store before the launch, as the app would have left it
    int shown;
    int storedCurrent;
    int unlockEvents;  // "unlock_chapter" logged by the launch and the opening
};

class ChapterChoiceTest : public DecorTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChapterChoiceTest, OpeningTheTabShowsTheChapterTheRulesChoose) {
    const ChoiceCase& c = GetParam();
    // The launch may unlock a chapter and log it, so the store has to be in place before it.
    c.seed();
    Launch();
    OpenLobby();
    OpenDecor();
    EXPECT_EQ(ShownChapter(), c.shown);
    EXPECT_EQ(Stored("CURRENT_SELECTED_CHAPTER"), c.storedCurrent);
    // A fresh install logs one event, for chapter 0. With chapter 0 already open and complete the
    // one event is for chapter 1, and with all three open there is none.
    EXPECT_EQ(static_cast<int>(back.analytics->Events("unlock_chapter").size()), c.unlockEvents);
    EXPECT_TRUE(LobbyDecorDataManager::IsChapterUnlocked(c.shown));
    EXPECT_EQ(RoomsInContainer(), 1);
    EXPECT_TRUE(Panel()->IsShow());
}

// Sets the flags of the three shipped chapters in the store, so neither the launch nor the opening
// has a chapter left to unlock.
void UnlockAll() {
    for (int chapter = 0; chapter < 3; ++chapter)
        engine::Prefs::SetInt("LB_CHAPTER_" + std::to_string(chapter) + "_UNLOCK_STATUS", 1);
}
// A chapter counts as complete only when all its ids are marked, so callers pass its full number
// of objects: 7, 8 and 9 for the three shipped ones.
void Built(int chapter, int objects) {
    for (int id = 0; id < objects; ++id) LobbyDecorDataManager::SetObjectUnlocked(chapter, id);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterChoiceTest,
    ::testing::Values(ChoiceCase{"FreshInstall", [] {}, 0, 0, 1},
                      // Chapter 0 complete and chapter 1 still locked (as after an update that added it).
                      ChoiceCase{"LatestCompleteNextLocked",
                                 [] {
                                     engine::Prefs::SetInt("LB_CHAPTER_0_UNLOCK_STATUS", 1);
                                     // All seven objects of chapter 0 are built and chapter 1 has
                                     // no flag, so opening the mode must unlock chapter 1, store
                                     // it as current and show it.
                                     Built(0, 7);
                                 },
                                 1, 1, 1},
                      ChoiceCase{"AllOpenLastIncomplete",
                                 [] {
                                     UnlockAll();
                                     Built(0, 7);
                                     Built(1, 8);
                                     // The unfinished chapter 2 wins over this choice, which is
                                     // left in the store unchanged.
                                     LobbyDecorDataManager::SetCurrentChapter(0);
                                 },
                                 2, 0, 0},
                      ChoiceCase{"AllOpenAllCompleteTheStoredChoice",
                                 [] {
                                     UnlockAll();
                                     Built(0, 7);
                                     Built(1, 8);
                                     Built(2, 9);
                                     // With nothing left to build anywhere, the stored choice
                                     // decides.
                                     LobbyDecorDataManager::SetCurrentChapter(1);
                                 },
                                 1, 1, 0},
                      ChoiceCase{"AStoredChoiceOutsideTheListShowsTheLast",
                                 [] {
                                     UnlockAll();
                                     Built(0, 7);
                                     Built(1, 8);
                                     Built(2, 9);
                                     // The last index is 2, so 7 cannot be shown. Chapter 2 takes
                                     // its place, and the bad value is not written over.
                                     LobbyDecorDataManager::SetCurrentChapter(7);
                                 },
                                 2, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecorTest, AStoredChoiceOutsideTheListKeepsTheChapterShownBefore) {
    UnlockAll();
    Built(0, 7);
    Built(1, 8);
    Built(2, 9);
    LobbyDecorDataManager::SetCurrentChapter(0);
    Launch();
    OpenLobby();
    OpenDecor();
    ASSERT_EQ(ShownChapter(), 0);
    TapTab(TypeMenu::LIST_LEVEL);
    // The room of chapter 0 is let go on leaving the tab, so the manager must remember its number
    // without the room. With no chapter shown earlier in the run, an index outside the list gives
    // the last chapter instead.
    LobbyDecorDataManager::SetCurrentChapter(-3);
    OpenDecor();
    EXPECT_EQ(ShownChapter(), 0);
}

TEST_F(DecorTest, ARoomShowsExactlyItsBuiltObjectsWithEveryPartAndNoAnimation) {
    LobbyDecorDataManager::SetObjectUnlocked(0, 0);
    // Object 1 is left out between 0 and 2, so a room that showed the first two objects by count
    // would fail.
    LobbyDecorDataManager::SetObjectUnlocked(0, 2);
    Launch();
    OpenLobby();
    OpenDecor();
    ChapterController* room = Manager()->Chapter();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->ArrObjects().size(), 7u);
    for (int id = 0; id < 7; ++id) {
        SCOPED_TRACE(id);
        ChapterObject* object = room->GetObject(id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Id(), id);
        const bool built = id == 0 || id == 2;
        EXPECT_EQ(object->gameObject()->activeSelf(), built);
        // The parts are checked one by one as well: a built object must not keep a part hidden or
        // fading from the build animation.
        for (const auto& part : object->arrObjects) {
            EXPECT_EQ(part->gameObject()->activeSelf(), built);
            EXPECT_FALSE(engine::Tweens::IsTweening(part->transform()));
            if (part->spriteRenderer) {
                EXPECT_FLOAT_EQ(part->spriteRenderer->color.a, 1.f);
            }
        }
    }
    // Full scale in the first look shows that the object did not pop in.
    EXPECT_FLOAT_EQ(room->GetObject(0)->arrObjects[0]->transform()->localScale().x, 1.f);
    // With seven objects, 7 is the first id past the end and gives null.
    EXPECT_EQ(room->GetObject(7), nullptr);
    EXPECT_EQ(room->transform()->localPosition().x, 0.f);
}

TEST_F(DecorTest, TheCoverStaysUpAtLeastHalfASecondAndTheMusicStarts) {
    Launch();
    OpenLobby();
    TapTab(TypeMenu::HOME_DECOR);
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return Manager()->Chapter() != nullptr; }, 120));
    // Taken when the room arrives, not at the tap, because the half second of the cover is
    // measured from here.
    const double arrived = engine::Time::time;
    EXPECT_TRUE(CoverUp());
    ASSERT_TRUE(engine::Runtime::StepUntil([this] { return !CoverUp(); }, 120));
    // The small allowance covers rounding in the summed frame times.
    EXPECT_GE(engine::Time::time - arrived, 0.5 - 1e-6);
    EXPECT_TRUE(Panel()->IsShow());
    ASSERT_TRUE(Sound()->bgMusic);
    EXPECT_TRUE(Sound()->bgMusic->isPlaying());
}

TEST_F(DecorTest, TwoQuickChapterChangesLeaveOnlyTheLastAskedFor) {
    UnlockAll();
    Launch();
    OpenLobby();
    OpenDecor();
    ASSERT_EQ(ShownChapter(), 2);
    // Back to back in one frame.
    Manager()->ChangeChapter(0, nullptr);
    // No frame runs between the two calls, so the first request is replaced before it can bring in
    // a room.
    Manager()->ChangeChapter(1, nullptr);
    Seconds(2);
    EXPECT_EQ(ShownChapter(), 1);
    EXPECT_EQ(RoomsInContainer(), 1);
    EXPECT_FALSE(CoverUp());

    // The second asked for while the first room is already on its way.
    engine::SceneManager::latencyFrames = 20;
    Manager()->ChangeChapter(0, nullptr);
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return engine::SceneManager::PendingCount() > 0; }, 60));
    Manager()->ChangeChapter(2, nullptr);
    Seconds(3);
    EXPECT_EQ(ShownChapter(), 2);
    // The count matters as well as the shown index: a late room of chapter 0 could sit in the
    // container beside the right one.
    EXPECT_EQ(RoomsInContainer(), 1);
    EXPECT_FALSE(CoverUp());
}

TEST_F(DecorTest, LeavingForTheListLetsTheRoomGoAndARoomStillOnItsWayIsDropped) {
    Launch();
    OpenLobby();
    OpenDecor();
    ASSERT_EQ(RoomsInContainer(), 1);
    TapTab(TypeMenu::LIST_LEVEL);
    Frames(2);
    EXPECT_EQ(RoomsInContainer(), 0);
    EXPECT_EQ(Manager()->Chapter(), nullptr);
    EXPECT_FALSE(Manager()->gameObject()->activeSelf());
    EXPECT_FALSE(Panel()->IsShow());

    // A long delay, so that the player can leave before the room arrives.
    engine::SceneManager::latencyFrames = 40;
    TapTab(TypeMenu::HOME_DECOR);
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return engine::SceneManager::PendingCount() > 0; }, 60));
    // The bar's handler is called directly, in the same frame in which the load was seen pending,
    // so the room cannot slip in first.
    Bar()->OnClickBtnNavBar(TypeMenu::LIST_LEVEL);
    Seconds(2);
    EXPECT_EQ(RoomsInContainer(), 0);
    EXPECT_FALSE(CoverUp());
    EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(DecorTest, ARoomThatCannotLoadIsLoggedClosesTheCoverAndReturnsToTheList) {
    std::vector<std::string> logged;
    // A template that builds no room in place of the first chapter's.
    engine::Templates::Register("decor_room_bedroom", [](engine::GameObject&) {});
    Launch();
    OpenLobby();
    // Lines of every level are kept, so the check does not depend on the level of the message.
    engine::Log::SetSink([&logged](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    OpenDecor();
    Seconds(1);
    engine::Log::SetSink(nullptr);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Failed to load asset."), logged.end());
    EXPECT_FALSE(CoverUp());
    // A failed load must not leave the player on an empty tab: the bar itself goes back to the
    // list.
    EXPECT_EQ(Bar()->currentMenu, TypeMenu::LIST_LEVEL);
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());
    EXPECT_EQ(RoomsInContainer(), 0);
    EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(DecorTest, ATimedStepRunsOnTheManagerAndIsDroppedWhenTheModeHides) {
    Launch();
    OpenLobby();
    OpenDecor();
    int calls = 0;
    Manager()->DelayedCall(0.5f, [&calls] { ++calls; });
    Seconds(0.4);
    EXPECT_EQ(calls, 0);
    // That makes 0.6 seconds in all, past the delay of 0.5, while the first check at 0.4 was still
    // short of it.
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
    Manager()->DelayedCall(0.5f, [&calls] { ++calls; });
    // Leaving hides the manager with this second call still waiting. A full second later the count
    // is still 1, so the call was dropped and not merely put off.
    TapTab(TypeMenu::LIST_LEVEL);
    Seconds(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

// Searches depth first, starting with the object itself, and returns the first match or null.
// Inactive objects are visited too, which is how the glow of an unbuilt lamp can be found.
engine::GameObject* FindBelow(engine::Transform* at, const std::string& name) {
    if (at->gameObject()->name == name) return at->gameObject();
    for (int i = 0; i < at->childCount(); ++i)
        if (engine::GameObject* found = FindBelow(at->GetChild(i), name)) return found;
    return nullptr;
}
// Needs a loaded room, so call it only after the mode has been opened.
engine::GameObject* FindInRoom(const std::string& name) {
    return FindBelow(DecorManager::Instance->Chapter()->transform(), name);
}

TEST_F(DecorTest, APressOnTheRoomsCatMakesItHopWithItsSound) {
    Launch();
    OpenLobby();
    OpenDecor();
    engine::GameObject* body = FindInRoom("ch0_cat_body");
    ASSERT_NE(body, nullptr);
    auto* animator = body->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("touchFactor"), 1.f);
    engine::Camera* camera = Game()->mainCamera->GetCamera();
    const engine::Vector3 cat = body->transform()->position();
    // The point is 0.2 above the origin of the body, turned into screen coordinates because that
    // is what the pointer takes.
    const engine::Vector3 screen = camera->WorldToScreenPoint({cat.x, cat.y + 0.2f, 0});
    engine::Input::InjectPointer({screen.x, screen.y}, true);
    Frames(2);
    // The press is held for two frames and then released, and the state is read one frame later,
    // while the hop is still running.
    engine::Input::InjectPointer({screen.x, screen.y}, false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Touch"));
    Seconds(0.2);
    EXPECT_GT(body->transform()->localPosition().y, 0.3f);  // in the air
    // The hop is over within this second, and the cat must be back at its resting height.
    Seconds(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(body->transform()->localPosition().y, 0.f, 1e-3);

    // The lamp is not built: its glow takes no press.
    engine::GameObject* glow = FindInRoom("ch0_lamp_light");
    // The glow is found but inactive, so the check below is about its state and not about a wrong
    // name.
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->activeInHierarchy());
}

}  // namespace

namespace {

// A chapter finished in a run that closed before its gift was prepared: the mode grants what the gift
// would have, once, when it opens.
TEST_F(DecorTest, OpeningTheModeGrantsTheMissedRewardsOfCompletedChapters) {
    Launch();
    auto done = MakeChapter(0, {1, 1}, {{0, 1}});
    // The gift has three cells, filled in this order: the frame takes the first, the star the
    // second and avatar 7 the third. Avatar 8 is the fourth and gets none, so the star uses up a
    // cell although the mode does not grant it.
    done->arrRewards = {{LobbyDecoration::TypeReward::FRAME, 2, 1},
                        {LobbyDecoration::TypeReward::STAR, 5, 5},
                        {LobbyDecoration::TypeReward::AVATAR, 7, 1},
                        {LobbyDecoration::TypeReward::AVATAR, 8, 1}};
    auto open = MakeChapter(1, {1, 1}, {{0}, {1}});
    open->arrRewards = {{LobbyDecoration::TypeReward::AVATAR, 9, 1}};
    UseChapters({done, open});
    // Has to follow UseChapters, because the object ids are read from the chapters the manager
    // holds.
    CompleteChapter(0);
    LobbyDecorDataManager::SetChapterUnlocked(1);
    // One of two objects is built, so chapter 1 is open but incomplete: its avatar 9 is held back,
    // and it is the chapter the mode shows.
    LobbyDecorDataManager::SetObjectUnlocked(1, 0);
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    // Checked before the mode opens, so the unlocked frame below can only come from the opening.
    ASSERT_FALSE(data->IsFramesUnlocked(2));
    OpenLobby();
    OpenDecor();
    EXPECT_TRUE(data->IsFramesUnlocked(2));
    EXPECT_TRUE(data->IsAvatarUnlocked(7));
    EXPECT_FALSE(data->IsAvatarUnlocked(8)) << "past the gift's three cells";
    EXPECT_FALSE(data->IsAvatarUnlocked(9)) << "its chapter is not complete";
    EXPECT_EQ(data->GetStar(), 0) << "a star reward is not the mode's to give";
    // A second opening passes over the same completed chapter again, with its rewards already
    // granted.
    TapTab(TypeMenu::LIST_LEVEL);
    OpenDecor();
    EXPECT_TRUE(data->IsFramesUnlocked(2));
    EXPECT_EQ(ShownChapter(), 1);
}

}  // namespace
