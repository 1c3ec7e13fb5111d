// The real solitaire scene under the real master scene, opened as its lobby tile opens it: a shipped
// beginner's deck played by its hints through the play-out, the card firework, the statistics panel
// and the shared win screen, which quiets the firework.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../arcade/tap_correct/TapCorrectFixture.h"
#include "SolitaireTable.h"
#include "engine/ui/DrawnSprites.h"
#include "games/cards_blocks/solitaire/ButtonDecorManagers.h"
#include "games/cards_blocks/solitaire/CardArt.h"
#include "games/cards_blocks/solitaire/CardPresenter.h"
#include "games/cards_blocks/solitaire/DataSolitaire.h"
#include "games/cards_blocks/solitaire/GameInstaller.h"
#include "games/cards_blocks/solitaire/SolitaireScenes.h"
#include "games/cards_blocks/solitaire/UIHighscoreSoli.h"

namespace {

// Runs the solitaire inside the launched master scene instead of on a hand-built table. Each test
// launches the master, enters the level through PlayNormal, and then reaches the live objects
// through the installer or SolitaireManager::Ins, which are there only once the scene is open.
// Progress is driven by stepping frames and seconds, and results are read from card models, stored
// preferences, analytics events and the recorded audio. SetUp therefore registers the scenes and
// starts audio recording before a test launches anything.
class SolitaireSceneWinTest : public TapCorrectTest {
protected:
    void SetUp() override {
        TapCorrectTest::SetUp();
        RegisterSolitaireScenes();
        engine::Audio::InitRecording();
    }
    static GameInstaller* Installer() {
        const auto all = engine::FindObjectsOfType<GameInstaller>(true);
        return all.empty() ? nullptr : all.front();
    }
    static int VisibleCards() {
        int visible = 0;
        // An empty view slot counts as not visible, so this can be called whatever state the views
        // are in.
        for (const auto& suit : SolitaireManager::Ins->Cards)
            for (const auto& view : suit) visible += view && view->card().IsVisible.Value();
        return visible;
    }
    static int BurstSounds() {
        int count = 0;
        // Counts the started clips whose name begins with "firework_", leaving out the move sound,
        // so a card that is merely flying adds nothing.
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.clip.rfind("firework_", 0) == 0 &&
                event.clip != "firework_move")
                ++count;
        return count;
    }
};

// The blind bag shows the decor's items as prizes before the solitaire was ever opened, and the card
// backs and face styles look the same in the bag, in the decor panel and on the table.
TEST_F(SolitaireSceneWinTest, TheDecorsPicturesExistWithTheGameAndShowTheCardsOwnArt) {
    const std::shared_ptr<DataSolitaire> data = LoadDataSolitaire();
    ASSERT_NE(data, nullptr);
    std::vector<std::string> items = data->spritesBGBtn;
    items.insert(items.end(), data->spritesCardBack.begin(), data->spritesCardBack.end());
    items.insert(items.end(), data->spritesCardFaceIcon.begin(), data->spritesCardFaceIcon.end());
    for (const std::string& sprite : items) EXPECT_TRUE(engine::DrawnSprites::Has(sprite)) << sprite;
    // Read before the master is launched, so the art must be registered without the scene. It is
    // the reference size for the last card back and the last face icon below.
    const engine::Vector2 cardArt = engine::DrawnSprites::Size(data->spritesCardBack[0]);

    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_KLONDLIKE_SOLI);
    ASSERT_NE(Installer(), nullptr);
    for (const std::string& sprite : {data->spritesCardBack.back(), data->spritesCardFaceIcon.back()}) {
        EXPECT_TRUE(CardArt::Knows(sprite)) << sprite;
        const engine::Vector2 size = engine::DrawnSprites::Size(sprite);
        EXPECT_FLOAT_EQ(size.x, cardArt.x) << sprite << ": the card art, not a flat swatch";
        EXPECT_FLOAT_EQ(size.y, cardArt.y) << sprite;
    }
}

TEST_F(SolitaireSceneWinTest, AShippedDeckPlayedByItsHintsEndsOnTheSharedWinScreen) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_KLONDLIKE_SOLI);
    GameInstaller* installer = Installer();
    ASSERT_NE(installer, nullptr);
    SolitaireEngine& solitaire = *installer->solitaire();
    ::Game& game = solitaire.game;
    SolitaireManager* shell = SolitaireManager::Ins.get();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->game, &game);

    game.NewMatch();
    ASSERT_TRUE(engine::Runtime::StepUntil(
        [&] { return solitaire.gameState.State.Value() == ::Game::State::Playing; }, 900));
    // The hints are only expected to win on a shipped deck, so the run stops here if the match was
    // dealt in another way.
    ASSERT_NE(game.numRd, -1) << "a beginner gets a shipped deck";
    shell->solitaireUIOut->OnClickBtnCloseTut();
    game.StartGame();

    int actions = 0;
    // An action is given only after a frame that began with no card in flight and in which the
    // move count did not change. Otherwise the loop just steps on, so the game's automatic moves
    // finish before the next hint is asked for. The limit of 1500 counts actions, not frames, and
    // stops hints that go round in circles.
    while (solitaire.gameState.State.Value() == ::Game::State::Playing && actions < 1500) {
        const int movesBefore = solitaire.movesService.Moves.Value();
        bool flying = false;
        for (const Card* card : game.Cards) flying |= !card->isMoveDone;
        Frames(1);
        // The frame just stepped may have won the match, and then there is no hint left to ask
        // for.
        if (solitaire.gameState.State.Value() != ::Game::State::Playing) break;
        if (flying || solitaire.movesService.Moves.Value() != movesBefore) continue;
        ASSERT_TRUE(solitaire_test::ActOnHint(game, solitaire.hintService)) << "the hints ran out";
        ++actions;
    }
    ASSERT_EQ(solitaire.gameState.State.Value(), ::Game::State::Win) << actions << " actions";
    ASSERT_TRUE(engine::Runtime::StepUntil([shell] { return shell->gameWinCount == 1; }, 900));
    EXPECT_EQ(engine::Prefs::GetInt(SolitaireManager::LevelSoli), 1);
    EXPECT_EQ(Events("level_win").size(), 1u);
    EXPECT_FALSE(shell->solitaireUIOut->IsTimerRunning());

    UIHighscoreSoli* panel = shell->solitaireUIOut->uIHighscoreSoli.get();
    // The background and the emoji appear about one second after the win, so 1.1 seconds is just
    // past that point.
    Seconds(1.1);
    EXPECT_TRUE(shell->solitaireUIOut->objBGFirework->activeSelf());
    EXPECT_TRUE(Ui()->UIEmoji->IsShow());
    // This makes 5.1 seconds since the win, just past the moment the statistics panel opens.
    Seconds(4);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(panel->textScoreCurrent->text, std::to_string(solitaire.pointsService.Points.Value()));
    EXPECT_EQ(engine::Prefs::GetInt(UIHighscoreSoli::BEST_SCORE_KEY), solitaire.pointsService.Points.Value());
    EXPECT_GT(VisibleCards(), 0) << "the firework is still running";

    // Pressed twice in a row, as an impatient player would; the win screen must still be showing
    // afterwards.
    panel->okButton->onClick.Invoke();
    panel->okButton->onClick.Invoke();
    ASSERT_TRUE(shell->uiWin->IsShow());
    Seconds(1.2);  // the cards in the air land
    // These baselines are taken after the flying cards have landed. Taken earlier, a late landing
    // would change the counts and look like a new launch.
    const int left = VisibleCards(), bursts = BurstSounds();
    EXPECT_GT(left, 0);
    EXPECT_GT(bursts, 0) << "the landed cards burst with a sound";
    // Cards are still left to launch, so a firework that went on would change the counts within
    // these three seconds.
    Seconds(3);
    EXPECT_EQ(VisibleCards(), left) << "no card launches once the win screen is open";
    EXPECT_EQ(BurstSounds(), bursts) << "and no burst sounds";
}

TEST_F(SolitaireSceneWinTest, AFaceStyleAndABackGoOnAll52CardsNowAndAtTheNextEntry) {
    ASSERT_NE(LaunchMaster(), nullptr);
    // Stored before the level is entered, so that the panels find both items unlocked when they
    // are built.
    engine::Prefs::SetInt("LockSoliFace1", 1);  // as the blind bag stores them
    engine::Prefs::SetInt("LockSoliBack3", 1);
    PlayNormal(LEVEL_NAME::LVL_KLONDLIKE_SOLI);
    auto faces = engine::FindObjectsOfType<ButtonCardFaceManager>(true);
    auto backs = engine::FindObjectsOfType<ButtonCardBackManager>(true);
    ASSERT_EQ(faces.size(), 1u);
    ASSERT_EQ(backs.size(), 1u);
    faces.front()->ChangeCardBack(1);
    backs.front()->ChangeCardBack(3);
    // ASSERT_NE returns from the enclosing function, so this lambda must return void, and a
    // failure leaves the lambda but not the test.
    auto expectAll = [](int face, int back) {
        int views = 0;
        for (const auto& suit : SolitaireManager::Ins->Cards)
            for (const auto& view : suit) {
                ASSERT_NE(view.get(), nullptr);
                EXPECT_EQ(view->faceStyle(), face) << view->card().ToString();
                EXPECT_EQ(view->backIndex(), back) << view->card().ToString();
                ++views;
            }
        // Without this count, a table with no views would pass because the loops would check
        // nothing.
        EXPECT_EQ(views, 52);
    };
    expectAll(1, 3);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentSoliCardFace"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentSoliCardBack"), 3);

    GoHome();
    // Nothing is chosen on the second visit, so both looks have to come from what the first one
    // left behind.
    PlayNormal(LEVEL_NAME::LVL_KLONDLIKE_SOLI);
    expectAll(1, 3);
}

}  // namespace
