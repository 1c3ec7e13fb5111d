// One Line's hints under the master scene: the per-pack counters and their daily refill, what a hint
// reveals, the video behind the last one, the hint button's pulse, and the presses that come between a
// win and the next level.
#include "core/helpers/Helper.h"
#include "core/level/CameraController.h"
#include "core/level/CameraShake.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/puzzles/one_line/OneLinePlayFixture.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/NetworkReachability.h"
#include "services/ads/AdManager.h"
#include "support/AnalyticsParameters.h"

namespace {

constexpr PackType kPacks[] = {PackType::Beginner, PackType::Medium, PackType::Expert, PackType::Master};

int Hints(PackType pack) {
    return GameDefine::GetAmountHint(pack);
}

}  // namespace

TEST_F(OneLinePlayTest, EachPackStartsWithFourHintsAndANewDayAddsOne) {
    LaunchMaster();
    OpenGame();
    // The lobby camera keeps showing the board: only the shake on its object is switched off.
    EXPECT_TRUE(Game()->mainCamera->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Game()->cameraShake->enabled());
    for (PackType pack : kPacks) EXPECT_EQ(Hints(pack), 4) << ToString(pack);
    const std::string refilled = GameDefine::GetTimeLoginOneLine();
    EXPECT_FALSE(refilled.empty());
    OpenPack(PackType::Medium);
    EXPECT_TRUE(PlayWindow()->objAmountHint->activeSelf());
    EXPECT_FALSE(PlayWindow()->iconVideoHint->activeSelf());
    EXPECT_EQ(PlayWindow()->txtAmountHint->text, "4");

    // Later the same day: no refill.
    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Game()->cameraShake->enabled());
    engine::Clock::SetNow({2026, 12, 28, 23, 59, 0});
    OpenGame();
    EXPECT_EQ(Hints(PackType::Master), 4);
    EXPECT_EQ(GameDefine::GetTimeLoginOneLine(), refilled);

    // The next day, one more in each pack, and the refill's date moves on.
    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    engine::Clock::SetNow({2026, 12, 29, 0, 1, 0});
    OpenGame();
    for (PackType pack : kPacks) EXPECT_EQ(Hints(pack), 5) << ToString(pack);
    EXPECT_NE(GameDefine::GetTimeLoginOneLine(), refilled);
    EXPECT_FALSE(Helper::CheckNewDay(GameDefine::GetTimeLoginOneLine()));
}

TEST_F(OneLinePlayTest, HintsRevealThreeMoreStepsEachAndReplaceThePlayersStroke) {
    Play(PackType::Beginner);
    Tap(3);  // off the solution
    ASSERT_EQ(Stroke(), (std::vector<int>{6, 3}));
    PlayWindow()->ShowHintPoupup();
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7, 8, 5}));
    EXPECT_FALSE(Board()->listBlocks[3]->isFilled());
    EXPECT_EQ(Head(), 5);
    EXPECT_EQ(Hints(PackType::Beginner), 3);
    EXPECT_EQ(PlayWindow()->txtAmountHint->text, "3");
    PlayWindow()->ShowHintPoupup();
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7, 8, 5, 2, 1, 4}));
    EXPECT_EQ(Hints(PackType::Beginner), 2);
    EXPECT_EQ(Hints(PackType::Medium), 4);  // a pack's own counter
    EXPECT_EQ(OneLine::gameState, State::PLAYING);
    // The player goes on from the revealed head.
    Tap(3);
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7, 8, 5, 2, 1, 4, 3}));

    // A four-cell path: one hint wins it, and the won board shows no end marker.
    Board()->StartNewGame();
    ASSERT_TRUE(Board()->BuildBoard("3,3,6,7,8,5"));
    PlayWindow()->ShowHintPoupup();
    EXPECT_EQ(OneLine::gameState, State::WIN);
    for (const auto& cell : Board()->listBlocks) EXPECT_FALSE(cell->objBlockEnd->activeSelf());
    Seconds(3);
    // A five-cell path takes a second hint.
    ASSERT_TRUE(Board()->BuildBoard("3,3,6,7,8,5,2"));
    Board()->Hint();
    EXPECT_EQ(OneLine::gameState, State::PLAYING);
    EXPECT_EQ(Board()->OpenCellsLeft(), 1);
    Board()->Hint();
    EXPECT_EQ(OneLine::gameState, State::WIN);
}

TEST_F(OneLinePlayTest, WithNoHintLeftTheButtonAsksForAVideoAndOnlyAWatchedOneGivesTheHint) {
    engine::Prefs::SetInt("HintsBeginner", 0);
    engine::Prefs::SetString("TimeLoginOneLine", engine::Clock::Now().ToString());  // refilled today
    Play(PackType::Beginner);
    TalmorAdManager::Init();
    EXPECT_FALSE(PlayWindow()->objAmountHint->activeSelf());
    EXPECT_TRUE(PlayWindow()->iconVideoHint->activeSelf());

    // No network: nothing plays and nothing is given.
    platform::Network::SetReachable(false);
    PlayWindow()->ShowHintPoupup();
    EXPECT_EQ(TalmorAdManager::recordedCalls.back().operation, "ShowAdsReward");
    EXPECT_EQ(TalmorAdManager::recordedCalls.back().argument.rfind("video_hint_oneline", 0), 0u);
    Seconds(1);
    EXPECT_EQ(Stroke(), std::vector<int>{6});
    platform::Network::SetReachable(true);

    const auto videoReady = [] {
        auto* mediation = AdManager::Instance().Mediation();
        return mediation && mediation->IsLoadRewardedAd();
    };
    const auto watch = [](double seconds) {
        ASSERT_TRUE(
            engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 600));
        engine::Runtime::StepSeconds(seconds);
        ASSERT_TRUE(platform::MediationSdk::CloseShowingAd());
        engine::Runtime::StepFrames(2);
    };
    // A video closed early gives nothing.
    ASSERT_TRUE(engine::Runtime::StepUntil(videoReady, 600));
    PlayWindow()->ShowHintPoupup();
    watch(2);
    EXPECT_EQ(Stroke(), std::vector<int>{6});
    EXPECT_EQ(Hints(PackType::Beginner), 0);

    // A video watched to the end gives the hint; the counter stays at 0.
    ASSERT_TRUE(engine::Runtime::StepUntil(videoReady, 600));
    PlayWindow()->ShowHintPoupup();
    watch(6);
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7, 8, 5}));
    EXPECT_EQ(Hints(PackType::Beginner), 0);
    EXPECT_TRUE(PlayWindow()->iconVideoHint->activeSelf());
    EXPECT_EQ(OneLine::gameState, State::PLAYING);
}

TEST_F(OneLinePlayTest, AHintPressBetweenTheWinAndTheNextLevelDoesNothing) {
    Play(PackType::Beginner);
    ASSERT_TRUE(test_support::StartAnalyticsService());
    back.analytics->records.clear();
    Taps({7, 8, 5, 2, 1, 4, 3, 0});
    ASSERT_EQ(OneLine::gameState, State::WIN);
    PlayWindow()->ShowHintPoupup();
    EXPECT_EQ(OneLine::gameState, State::WIN);
    EXPECT_EQ(Hints(PackType::Beginner), 4);
    EXPECT_TRUE(Board()->listBlocks[0]->objBlockEnd->activeSelf());  // the solved stroke stays as drawn
    Seconds(0.3);
    PlayWindow()->ShowHintPoupup();  // under the overlay, before the advance
    Seconds(3);
    EXPECT_EQ(OneLine::currentLevel, 2);
    EXPECT_EQ(engine::Prefs::GetInt("levelBeginner", 0), 2);
    EXPECT_EQ(back.analytics->Events("level_win").size(), 1u);
    EXPECT_EQ(Hints(PackType::Beginner), 4);
}

TEST_F(OneLinePlayTest, NextOnTheOverlayAdvancesOnceAndStoresTheLevel) {
    Play(PackType::Beginner);
    Taps({7, 8, 5, 2, 1, 4, 3, 0});
    Seconds(0.6);
    ASSERT_TRUE(Shown(WindowName::GW_NEXT_PUZZLE));
    WindowManager::GetWindowByName(WindowName::GW_NEXT_PUZZLE)->obj->GetComponent<PopupWin>()->Next();
    EXPECT_EQ(OneLine::currentLevel, 2);
    EXPECT_EQ(engine::Prefs::GetInt("levelBeginner", 0), 2);
    EXPECT_EQ(OneLine::gameState, State::PLAYING);
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitialInGame"), 1);
    Seconds(3);
    EXPECT_EQ(OneLine::currentLevel, 2);  // the due advance went with the press
    EXPECT_EQ(PlayWindow()->tGamePackAndLevel->text, "LEVEL 2");
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitialInGame"), 1);
}

TEST_F(OneLinePlayTest, TheHintButtonPulsesAfterFiveIdleSecondsAndAPressStopsItAtTheNextOddStep) {
    Play(PackType::Beginner);
    engine::TweenAnimation* pulse = PlayWindow()->TweenHints.get();
    const float idle = Board()->timeShowHints;  // since the level started
    ASSERT_LT(idle, 4.5f);
    Seconds(4.8 - idle);
    EXPECT_FALSE(pulse->IsPlaying());
    Seconds(0.4);
    EXPECT_TRUE(pulse->IsPlaying());
    EXPECT_TRUE(Board()->isPlayingHints);
    Seconds(1);  // some steps played
    // A press anywhere (here on the top bar, away from the board and the buttons) is held.
    engine::Input::InjectPointer({540, 1800}, true);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(Board()->isPauseHints);
    ASSERT_TRUE(engine::Runtime::StepUntil([pulse] { return !pulse->IsPlaying(); }, 120));
    EXPECT_EQ(Board()->step % 2, 1) << Board()->step;
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1);
    Seconds(6);
    EXPECT_FALSE(pulse->IsPlaying()) << "no pulse while the press is held";
    // Released: a new idle period, and a new pulse after it.
    engine::Input::InjectPointer({540, 1800}, false);
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(Board()->step, 0);
    Seconds(5.3);
    EXPECT_TRUE(pulse->IsPlaying());
}
