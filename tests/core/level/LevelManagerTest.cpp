// The scene controller base in a loaded mini-game: the first result stands, one delayed end follows it,
// and the game machine's in-game and end-game actions run on the real controller.
#include "core/game_manager/GameFlowFixture.h"

namespace {

// The same number registers the game, loads it and appears in the "level 14" event expected below.
constexpr int kGame = 14;

class LevelManagerTest : public GameFlowTest {
protected:
    // The game is registered before the master is launched and the load requested. Settle must
    // succeed before the instance is read, since the controller comes with the loaded scene. A
    // failed ASSERT here makes GoogleTest skip the test body, so tests can use `level` without
    // checking it.
    void SetUp() override {
        GameFlowTest::SetUp();
        RegisterGame(kGame);
        ASSERT_NE(LaunchMaster(), nullptr);
        Game()->LoadAddressbleLevel(kGame);
        ASSERT_TRUE(Settle());
        level = LevelManager::Instance();
        ASSERT_NE(level, nullptr);
        endGameEntries = 0;
        // Counting starts only after loading, so `endGameEntries` holds just the entries a test
        // causes itself.
        Game()->GameStateController->endGameAction()->Entered.AddListener([this] { ++endGameEntries; });
    }
    LevelManager* level = nullptr;
    int endGameEntries = 0;
};

TEST_F(LevelManagerTest, TheFirstResultStandsAndEndsTheLevelOnceHalfASecondLater) {
    const int displayBefore = Game()->DataLevel()->GetDisplayLevel();
    level->EndGame(LevelResult::Win);
    // The second request arrives while the first one's delay is still running. It leaves the
    // result at Win, schedules nothing and only writes the message checked below.
    level->EndGame(LevelResult::Lose);
    EXPECT_EQ(level->Result(), LevelResult::Win);
    EXPECT_TRUE(
        Logged("Level has already ended with result $Win but another request for result $Lose is still "
               "being sent!"));

    // The two steps bracket the half second: nothing at 0.45 s, the end state by 0.55 s.
    engine::Runtime::StepSeconds(0.45);
    EXPECT_EQ(endGameEntries, 0);
    engine::Runtime::StepSeconds(0.1);
    EXPECT_EQ(endGameEntries, 1);
    EXPECT_EQ(Game()->GameStateController->CurrentGameState, GameState::END_GAME);
    EXPECT_EQ(Game()->DataLevel()->GetDisplayLevel(), displayBefore + 1);  // a win advances the record

    // The end-game interstitial follows 0.4 s after the state change.
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitial"), 0);
    // This brings the clock to 1.0 s after the win, past the expected 0.5 + 0.4 = 0.9 s for the
    // interstitial.
    engine::Runtime::StepSeconds(0.45);
    EXPECT_EQ(TalmorAdManager::recordedCalls.back(),
              (TalmorAdManager::RecordedCall{"ShowInterstitial", "inter_end_game_win"}));
    // Two idle seconds would expose a second end or a second interstitial left behind by the
    // rejected Lose.
    engine::Runtime::StepSeconds(2);
    EXPECT_EQ(endGameEntries, 1);
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitial"), 1);
}

TEST_F(LevelManagerTest, ALoseEndsWithTheLoseInterstitialAndNoAdvance) {
    const int displayBefore = Game()->DataLevel()->GetDisplayLevel();
    level->EndGame(LevelResult::Lose);
    // One second covers both delays, 0.5 s to the end state and 0.4 s more to the interstitial.
    engine::Runtime::StepSeconds(1.0);
    EXPECT_EQ(endGameEntries, 1);
    EXPECT_EQ(Game()->DataLevel()->GetDisplayLevel(), displayBefore);
    EXPECT_EQ(TalmorAdManager::recordedCalls.back(),
              (TalmorAdManager::RecordedCall{"ShowInterstitial", "inter_end_game_lose"}));
}

TEST_F(LevelManagerTest, ReviveAcceptsAnotherResult) {
    level->EndGame(LevelResult::Lose);
    engine::Runtime::StepSeconds(1);
    // Revive puts the result back to NotDecided. Without that, the Win below would be turned away
    // as the Lose is in the first test.
    Game()->Revive();
    EXPECT_EQ(level->Result(), LevelResult::NotDecided);
    level->EndGame(LevelResult::Win);
    EXPECT_EQ(level->Result(), LevelResult::Win);
    engine::Runtime::StepSeconds(1);
    // One entry for the Lose and one for the Win: the end state can be entered again after a
    // revive.
    EXPECT_EQ(endGameEntries, 2);
}

TEST_F(LevelManagerTest, StartLevelEntersInGameAndStartsTheScenesLevel) {
    // Events recorded while the fixture loaded the game are dropped, so the comparison below sees
    // only what StartLevel causes.
    FlowEvents().clear();
    Game()->StartLevel();
    EXPECT_EQ(Game()->GameStateController->CurrentGameState, GameState::IN_GAME);
    EXPECT_EQ(FlowEvents(), std::vector<std::string>{"level 14"});
    // Leaving the in-game state fades the music out; the end state follows.
    Game()->EndLevel(LevelResult::NotDecided);
    // No time has been stepped: EndLevel on the game enters the end state at once, while EndGame
    // on the level waits half a second first.
    EXPECT_EQ(endGameEntries, 1);
    engine::Runtime::StepSeconds(1);
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitial"), 0);  // no result, no interstitial
}

TEST_F(LevelManagerTest, TheStaticInstanceIsTheLastCreatedAndClearsWithItsScene) {
    struct Other : LevelManager {
        void StartLevel() override {}
    };
    auto* other = engine::GameObject::Create("Other")->AddComponent<Other>();
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(LevelManager::Instance(), other);
    engine::Destroy(other->gameObject());
    engine::Runtime::StepFrames(1);
    // Destroying the newest controller leaves null. The instance does not fall back to the
    // fixture's `level`, which held it before.
    EXPECT_EQ(LevelManager::Instance(), nullptr);
}

}  // namespace
