// The block puzzle's coins and sound player: the balance and its counter, the settings stored inverted,
// the music's fade, silence with sound off, and the player leaving with its scene.
#include "BlockPuzzleFixture.h"
#include "games/cards_blocks/block_puzzle/CurrencyManager.h"

namespace {

// Each test builds an endless-mode scene and then works on its coin manager, its counter or its
// audio player directly, stepping frames to watch values change over time. The balance is the
// stored truth and the counter text only follows it, so tests that start a count first let the
// opening one finish. Settings are checked both in the preferences and in what the player does.
class CoinsAndSoundTest : public BlockPuzzleTest {
protected:
    // The base set-up has to run first, since Build needs the environment it prepares.
    void SetUp() override {
        BlockPuzzleTest::SetUp();
        Build(GameMode::CLASSIC);
    }
    CoinBalance& Counter() const { return *scene.coins->CoinBalance; }
    std::string Shown() const { return Counter().txtCoinBalance->text; }
};

TEST_F(CoinsAndSoundTest, AFreshInstallShowsOneHundredAndStoresNothing) {
    EXPECT_EQ(scene.coins->GetCoinBalance(), 100);
    EXPECT_TRUE(Counter().gameObject()->activeSelf()) << "the rules show the counter";
    Frames(60);
    EXPECT_EQ(Shown(), "100");
    // The 100 is a default that is read, not written: the key appears only once the balance
    // changes.
    EXPECT_FALSE(engine::Prefs::HasKey(CurrencyManager::kBalanceKey));
}

TEST_F(CoinsAndSoundTest, CountingFromZeroToOneHundredWritesEveryOtherNumberThenOneHundred) {
    Frames(60);
    Counter().txtCoinBalance->text = "0";
    Counter().OnCoinBalanceUpdated(100);
    std::vector<std::string> shown;
    // The text is read before each frame, so the first entry, 2, is already there when the update
    // call returns. 2 to 98 in steps of two gives 49 entries, and two frames of 100 make 51.
    for (int frame = 0; frame < 51; ++frame) {
        shown.push_back(Shown());
        Frames(1);
    }
    std::vector<std::string> expected;
    for (int n = 2; n <= 98; n += 2) expected.push_back(std::to_string(n));
    expected.push_back("100");
    expected.push_back("100");
    EXPECT_EQ(shown, expected);
}

TEST_F(CoinsAndSoundTest, CountingFromOneHundredToNinetyNineHoldsOneHundredThenShowsNinetyNine) {
    Frames(60);
    Counter().OnCoinBalanceUpdated(99);
    // A drop of one coin has no number between to show, so the old value stands for 49 frames and
    // the new one appears after the last of them.
    for (int frame = 0; frame < 49; ++frame) {
        EXPECT_EQ(Shown(), "100") << frame;
        Frames(1);
    }
    EXPECT_EQ(Shown(), "99");
}

TEST_F(CoinsAndSoundTest, ACounterTextWithAThousandsCommaReadsAsItsNumber) {
    EXPECT_EQ(CoinBalance::ReadShown("1,250"), 1250);
    EXPECT_EQ(CoinBalance::ReadShown("12,345,678"), 12345678);
    // Text without a number and empty text both read as 0, so a count can start from them.
    EXPECT_EQ(CoinBalance::ReadShown("coins"), 0);
    EXPECT_EQ(CoinBalance::ReadShown(""), 0);
}

TEST_F(CoinsAndSoundTest, ASpendLargerThanTheBalanceChangesNothing) {
    // 101 is one more than the balance of 100: the spend is refused whole and nothing is written.
    // Spending 40 then leaves 60 and creates the key.
    EXPECT_FALSE(scene.coins->deductBalance(101));
    EXPECT_EQ(scene.coins->GetCoinBalance(), 100);
    EXPECT_FALSE(engine::Prefs::HasKey(CurrencyManager::kBalanceKey));
    EXPECT_TRUE(scene.coins->deductBalance(40));
    EXPECT_EQ(engine::Prefs::GetInt(CurrencyManager::kBalanceKey, 0), 60);
}

TEST_F(CoinsAndSoundTest, AddedCoinsArriveAfterHalfASecondAndTheCounterSettlesOnThem) {
    scene.coins->StartRoutine(scene.coins->AddCoinAnimation(25));
    // The coins are added between 0.5 and 0.6 s, and the counter then needs its own time to run up
    // to 125.
    Seconds(0.5);
    EXPECT_EQ(scene.coins->GetCoinBalance(), 100);
    Seconds(0.1);
    EXPECT_EQ(scene.coins->GetCoinBalance(), 125);
    Seconds(1.2);
    EXPECT_EQ(Shown(), "125");
}

TEST_F(CoinsAndSoundTest, MusicOffStoresOneAndPausesAndOnRestartsItWithItsFade) {
    Seconds(1.1);
    ASSERT_TRUE(scene.audio->soundMusic->isPlaying()) << "the lobby loop starts a second after the scene";
    scene.audio->ToggleMusicStatus();
    // The key holds "off", so 1 means muted. Both reads use a default unlike the expected value,
    // so a missing key would fail the test.
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kMusicKey, 0), 1);
    EXPECT_FALSE(scene.audio->soundMusic->isPlaying());
    scene.audio->ToggleMusicStatus();
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kMusicKey, 1), 0);
    EXPECT_TRUE(scene.audio->soundMusic->isPlaying());
    // The restart begins silent and climbs to 0.5 within 0.6 s.
    EXPECT_FLOAT_EQ(scene.audio->soundMusic->volume(), 0);
    Seconds(0.6);
    EXPECT_NEAR(scene.audio->soundMusic->volume(), 0.5f, 1e-3f);
}

TEST_F(CoinsAndSoundTest, WithSoundOffNoEffectPlays) {
    scene.audio->ToggleSoundStatus();
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kSoundKey, 0), 1);
    // Taken after the toggle, so only the three calls below can change the count.
    const size_t before = scene.audio->played.size();
    scene.audio->PlayButtonClickSound();
    scene.audio->PlayGameWinSound();
    scene.audio->PlaySound("line_clear_1");
    EXPECT_EQ(scene.audio->played.size(), before);
}

TEST_F(CoinsAndSoundTest, TheAppsOwnSettingsSilenceThePlayerToo) {
    auto* data = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    // Gives the new component a frame to start before its settings are changed.
    Frames(1);
    data->SetSoundSetting(false);
    data->SetMusicSetting(false);
    scene.audio->PlayButtonClickSound();
    EXPECT_TRUE(scene.audio->played.empty());
    // Long enough to pass the one-second delay after which the lobby loop would otherwise start.
    Seconds(1.1);
    EXPECT_FALSE(scene.audio->soundMusic->isPlaying());
}

TEST_F(CoinsAndSoundTest, LeavingTheSceneStopsTheMusic) {
    Seconds(1.1);
    ASSERT_TRUE(scene.audio->soundMusic->isPlaying());
    engine::Destroy(scene.root);
    // Destruction takes effect with the following frames; after that the static Instance no longer
    // points at a player.
    Frames(2);
    EXPECT_EQ(AudioManager::Instance.get(), nullptr);
}

}  // namespace
