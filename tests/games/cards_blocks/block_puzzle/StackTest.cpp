// The block puzzle's window layer on the headless clock: the names of the open windows as the back key
// sees them, windows spawned from their templates, and the tutorial hand and the level-start banner
// that the live game spawns.
#include <nlohmann/json.hpp>

#include "BlockPuzzleFixture.h"
#include "engine/core/Scene.h"
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"
#include "games/cards_blocks/block_puzzle/PopupAnimation.h"

namespace {

class StackTest : public BlockPuzzleTest {
protected:
    // The order matters: the scene must be built before its stack manager can be taken, and the
    // windows need that manager's canvas as their parent.
    void SetUp() override {
        BlockPuzzleTest::SetUp();
        Build(GameMode::CLASSIC);
        stack = scene.stack;
        pause = Window("Paused");
        gameOver = Window("GameOver");
        stack->pauseSceen = pause;
        stack->gameOverScreen = gameOver;
    }
    // Made hidden, so that a test opens it through Activate and its name gets onto the stack that
    // way. The name given here is the one the stack will list.
    engine::GameObject* Window(const std::string& name) {
        engine::GameObject* window = engine::ui::CreateUIObject(name, stack->UICanvas.get());
        window->SetActive(false);
        return window;
    }
    // The press and the release each get a frame of their own. Without the release the key would
    // stay down, and a second call would not count as a new press.
    static void Back() {
        engine::Input::InjectKey("Escape", true);
        Frames(1);
        engine::Input::InjectKey("Escape", false);
        Frames(1);
    }
    std::vector<std::string> Names() const { return stack->screenStack; }

    StackManager* stack = nullptr;
    engine::GameObject* pause = nullptr;
    engine::GameObject* gameOver = nullptr;
};

using NameList = std::vector<std::string>;

TEST_F(StackTest, TheBackKeyPausesTheGameplayWindowClosesThePauseAndGameOverAndLeavesOthers) {
    stack->ActivateGamePlay();
    ASSERT_TRUE(stack->gamePlayScreen);
    EXPECT_EQ(stack->gamePlayScreen->name, "GamePlay");
    EXPECT_EQ(Names(), (NameList{"GamePlay"}));

    // The newest name decides what the key does: on "GamePlay" it opens the pause window, on
    // "Paused" it closes that window again.
    Back();
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(Names(), (NameList{"GamePlay", "Paused"}));
    Back();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(Names(), (NameList{"GamePlay"}));

    ExtentionMethods::Activate(gameOver);
    Back();
    EXPECT_FALSE(gameOver->activeSelf());
    EXPECT_EQ(Names(), (NameList{"GamePlay"}));

    // A name the back key does not know: nothing, however often.
    engine::GameObject* banner = stack->SpawnUIScreen("Target-Level");
    ASSERT_NE(banner, nullptr);
    Back();
    Back();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(Names(), (NameList{"GamePlay", "Target-Level"}));
    // Once the banner is gone the gameplay window is newest again.
    engine::Destroy(banner);
    Frames(1);
    EXPECT_EQ(stack->Peek(), "GamePlay");
    Back();
    EXPECT_TRUE(pause->activeSelf());
}

TEST_F(StackTest, TheBackKeyWithNothingOpenDoesNothing) {
    ASSERT_TRUE(Names().empty());
    Back();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(gameOver->activeSelf());
    // An empty stack gives an empty name instead of failing, so the caller needs no check of its
    // own first.
    EXPECT_EQ(stack->Peek(), "");
}

TEST_F(StackTest, ActivatingTwiceKeepsOneNameAndPushAndPopChangeOnlyWhatTheyMust) {
    ExtentionMethods::Activate(pause);
    ExtentionMethods::Activate(pause);
    EXPECT_EQ(Names(), (NameList{"Paused"}));
    // Popping a name that is not there and pushing one that already is both leave the list as it
    // was.
    stack->Pop("GameOver");
    stack->Push("Paused");
    EXPECT_EQ(Names(), (NameList{"Paused"}));
    ExtentionMethods::Deactivate(pause);
    ExtentionMethods::Deactivate(pause);
    EXPECT_TRUE(Names().empty());
    // The gameplay window is made once; taking it away keeps its name.
    stack->ActivateGamePlay();
    // A Ref notices when its object is destroyed, so the check after DeactivateGamePlay can test
    // it where a plain pointer would dangle.
    engine::Ref<engine::GameObject> first = stack->gamePlayScreen;
    stack->ActivateGamePlay();
    EXPECT_EQ(stack->gamePlayScreen.get(), first.get());
    stack->DeactivateGamePlay();
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(Names(), (NameList{"GamePlay"}));
}

TEST_F(StackTest, AMissingTemplateSpawnsNothingAndIsLogged) {
    EXPECT_EQ(stack->SpawnUIScreen("NoSuchWindow"), nullptr);
    EXPECT_TRUE(Logged("no window template 'Prefabs/UIScreens/NoSuchWindow'"));
    EXPECT_TRUE(Names().empty());
    // Without its templates the live game goes on with no hand and no banner.
    engine::Templates::Clear();
    scene.gamePlay->ShowBasicHelp();
    EXPECT_EQ(stack->SpawnUIScreen("Target-Level"), nullptr);
    EXPECT_EQ(scene.board->SpawnTargetBanner(), nullptr);
    EXPECT_TRUE(Names().empty());
}

TEST_F(StackTest, ASpawnedWindowIsNamedAsAskedFillsItsPlaceAndADestroyedOneLeavesTheStack) {
    // Spawning both shows the window and puts its name on the stack; no Activate call is needed.
    engine::GameObject* window = stack->SpawnUIScreen("Help-Classic");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->name, "Help-Classic");
    EXPECT_EQ(window->transform()->parent(), stack->UICanvas.get());
    EXPECT_EQ(window->transform()->localScale().x, 1);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(window->transform()->GetSiblingIndex(), stack->UICanvas->childCount() - 1) << "drawn on top";
    ExtentionMethods::Activate(pause);
    EXPECT_EQ(Names(), (NameList{"Help-Classic", "Paused"}));
    engine::Destroy(window);
    Frames(2);  // gone at the end of the frame; its name the next
    EXPECT_EQ(Names(), (NameList{"Paused"}));
}

TEST_F(StackTest, AnAnimatedWindowPlaysItsCloseAndStaysUpForItWhileItsNameHasGone) {
    engine::GameObject* window = Window("Popup");
    auto* animation = window->AddComponent<PopupAnimation>();
    engine::GameObject* content = engine::ui::CreateUIObject("Content", window->transform());
    content->AddComponent<engine::Animator>();
    engine::GameObject* backdrop = engine::ui::CreateUIObject("Backdrop", window->transform());
    // The parts are filled in while the window is still hidden, because a window opened without
    // content turns its animation off, as the second half of this test shows.
    animation->WindowContent = content;
    animation->BlackLayImage = backdrop->AddComponent<engine::Image>();
    backdrop->AddComponent<engine::Animator>();
    int shown = 0, closed = 0;
    animation->showPopup.AddListener([&] { ++shown; });
    animation->closePopup.AddListener([&] { ++closed; });
    ExtentionMethods::Activate(window);
    Frames(2);
    EXPECT_TRUE(animation->UseBackgroundFadeEffect && animation->AnimateOnLoad);
    EXPECT_EQ(shown, 1);
    ExtentionMethods::Deactivate(window);
    // The name goes at once, before the closing animation ends, so the back key already acts on
    // the window beneath.
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(closed, 1);
    // The window is still up after 0.15 seconds and hidden after 0.25, so the close has to end
    // between the two.
    Seconds(0.15);
    EXPECT_TRUE(window->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(window->activeSelf());

    // Without content to move the window has no animation: it opens and closes at once.
    engine::GameObject* plain = Window("Plain");
    auto* still = plain->AddComponent<PopupAnimation>();
    ExtentionMethods::Activate(plain);
    Frames(1);
    // With no WindowContent all three effects are switched off, which is why the Deactivate below
    // hides the window in the same call, with no time passing.
    EXPECT_FALSE(still->AnimateOnLoad || still->AnimateOnDestroy || still->UseBackgroundFadeEffect);
    ExtentionMethods::Deactivate(plain);
    EXPECT_FALSE(plain->activeSelf());
}

TEST_F(StackTest, TheTutorialHandIsOneWindowUnderThePlayFieldMovingAlongTheBoardsPath) {
    scene.gamePlay->ShowBasicHelp();
    // The second call must find the hand already there; the single name checked below shows that
    // no second window was made.
    scene.gamePlay->ShowBasicHelp();
    auto* help = scene.gamePlay->gameObject()->GetComponent<InGameHelp>();
    ASSERT_TRUE(help && help->helpObject);
    EXPECT_EQ(help->helpObject->transform()->parent(), scene.gamePlay->transform());
    EXPECT_EQ(Names(), (NameList{"Help-Classic"}));
    EXPECT_TRUE(scene.gamePlay->isHelpOnScreen);
    auto* hand = help->helpObject->GetComponent<HelpClassic>();
    ASSERT_TRUE(hand && hand->hand && hand->paths);
    const HelpHandPaths& paths = *hand->paths;
    ASSERT_GE(paths.boards.size(), 1u);
    EXPECT_EQ(hand->hand->anchoredPosition(), paths.boards[0].front());
    // The hand rests at the first point for holdSeconds before it moves, so this stops it halfway
    // through the move.
    Seconds(paths.holdSeconds + paths.moveSeconds / 2);
    const engine::Vector2 halfway = hand->hand->anchoredPosition();
    EXPECT_NE(halfway, paths.boards[0].front());
    EXPECT_NE(halfway, paths.boards[0].back());
    // The rest of the move and a little more, so that rounding in the frame steps cannot leave the
    // hand just short of its end.
    Seconds(paths.moveSeconds / 2 + 0.05);
    EXPECT_EQ(hand->hand->anchoredPosition(), paths.boards[0].back());
    // Hidden, its name goes; shown again, it starts its path again.
    help->Show(false);
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(help->helpObject->activeSelf());
    help->Show(true);
    EXPECT_EQ(hand->hand->anchoredPosition(), paths.boards[0].front());
    EXPECT_EQ(Names(), (NameList{"Help-Classic"}));
}

TEST_F(StackTest, TheHandPathsAreReadWithTheirFaultsReported) {
    const HelpHandPaths shipped = HelpHandPaths::Load();
    // Paths go with the tutorial boards by index, so there must be exactly one for each board.
    EXPECT_EQ(shipped.boards.size(), scene.gamePlay->dataTutorial.size());
    for (const auto& path : shipped.boards) EXPECT_GE(path.size(), 2u);
    const HelpHandPaths read =
        HelpHandPaths::Read(nlohmann::json::parse(R"({"moveSeconds": 0, "holdSeconds": 0.2,
                                 "boards": [[[0, 0], [30, 40], [30, 100]], [[1, 2]], "x"]})"),
                            "hand.json");
    EXPECT_TRUE(Logged("hand.json: moveSeconds: must be above 0"));
    EXPECT_TRUE(Logged("boards[1]: a path is two or more points"));
    EXPECT_TRUE(Logged("boards[2]"));
    // A value that is refused leaves the default in place, so the hand never gets a move time of
    // 0.
    EXPECT_EQ(read.moveSeconds, HelpHandPaths{}.moveSeconds);
    // A faulty path stays in the list as an empty one. Dropping it would shift the later paths
    // onto the wrong boards.
    ASSERT_EQ(read.boards.size(), 3u);
    EXPECT_TRUE(read.boards[1].empty());
    // By length: half of 110 is 5 past the corner.
    EXPECT_EQ(read.PointAt(0, 0.5f), (engine::Vector2{30, 45}));
    // Progress beyond 1 stops at the last point; an empty path or an index past the end gives (0,
    // 0).
    EXPECT_EQ(read.PointAt(0, 2), (engine::Vector2{30, 100}));
    EXPECT_EQ(read.PointAt(1, 0.5f), (engine::Vector2{0, 0}));
    EXPECT_EQ(read.PointAt(7, 0.5f), (engine::Vector2{0, 0}));
}

TEST_F(StackTest, ALevelStartShowsItsGoalBannerUnderTheBoardForTwoSeconds) {
    // The scene was built as a classic game, so the mode has to change before the level is loaded.
    scene.controller->gameMode = GameMode::ADVANCE;
    scene.board->LoadDataLevel();
    engine::Transform* banner = scene.board->transform()->Find("Target-Level");
    ASSERT_NE(banner, nullptr);
    auto* shown = banner->gameObject()->GetComponent<TargetPopup>();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->shownTarget);
    EXPECT_EQ(shown->shownTarget->targetBlocks, scene.gamePlay->targetLevel()->targetBlocks);
    EXPECT_EQ(stack->Peek(), "Target-Level");
    // The banner's name is newest and means nothing to the back key, so the game cannot be paused
    // through it.
    Back();
    EXPECT_FALSE(pause->activeSelf());
    // The two frames spent in Back count toward the banner's two seconds as well, and the margins
    // of 0.1 around that time leave room for them.
    Seconds(1.9);
    EXPECT_NE(scene.board->transform()->Find("Target-Level"), nullptr);
    Seconds(0.2);
    EXPECT_EQ(scene.board->transform()->Find("Target-Level"), nullptr);
    // No gameplay window was opened in this test, so the stack is empty once the banner's name has
    // gone.
    EXPECT_EQ(stack->Peek(), "");
}

}  // namespace
