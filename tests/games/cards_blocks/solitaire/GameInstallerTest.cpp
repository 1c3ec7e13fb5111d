// The solitaire scene's composition, loaded alone: one set of models per scene, a pile of its own for
// every pile view, one game for every view, the card pool made in advance, and everything let go with
// the scene.
#include <gtest/gtest.h>

#include <set>

#include "core/LevelName.h"
#include "core/catalogue/ListLevels.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "games/cards_blocks/solitaire/GameInstaller.h"
#include "games/cards_blocks/solitaire/GamePresenter.h"
#include "games/cards_blocks/solitaire/PilePresenter.h"
#include "games/cards_blocks/solitaire/SolitaireScenes.h"
#include "games/cards_blocks/solitaire/TablePresenters.h"

namespace {

// Loads the real solitaire scene by its key and inspects the objects that its installer has put
// together. The fixture gathers components by walking from the runtime's root objects, so it sees
// what is in the loaded scene and not what the installer claims. The tests compare the views'
// links with the installer's models, run commands on those models, and at the end unload the scene
// through the handle kept from loading.
class GameInstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Audio is switched to its recording form before the scene loads, so it is ready when the
        // scene's own objects start.
        engine::Audio::InitRecording();
        RegisterSolitaireScenes();
        scene = engine::SceneManager::LoadSceneAsync(SceneKeyOf(LEVEL_NAME::LVL_KLONDLIKE_SOLI),
                                                     engine::LoadSceneMode::Single);
        // Loading is asynchronous. These frames let it finish before the installer is looked up.
        engine::Runtime::StepFrames(3);
        installer = Find<GameInstaller>();
        ASSERT_NE(installer, nullptr);
    }
    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> found;
        for (engine::GameObject* root : engine::Runtime::Roots())
            for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
        return found;
    }
    template <class T>
    static T* Find() {
        const std::vector<T*> all = All<T>();
        // Gives null when nothing is found. The unload test relies on this to show that the
        // installer is gone.
        return all.empty() ? nullptr : all.front();
    }
    int LiveCardViews() const { return static_cast<int>(All<CardPresenter>().size()); }
    static size_t ObjectCount() {
        std::vector<engine::GameObject*> all;
        engine::detail::AllObjects(true, all);
        return all.size();
    }

    // Kept because the scene's id, needed to unload it, is read from this handle.
    engine::AsyncOperationHandle scene;
    GameInstaller* installer = nullptr;
};

TEST_F(GameInstallerTest, EveryPileViewHasAPileOfItsOwnAndEveryViewTheOneGame) {
    const std::vector<PilePresenter*> piles = All<PilePresenter>();
    ASSERT_EQ(piles.size(), 13u);
    // A set drops repeats, so 13 entries from 13 views mean that no two share a pile: one stock,
    // one waste, four foundations and seven tableaus.
    std::set<const Pile*> distinct;
    for (const PilePresenter* view : piles) distinct.insert(view->Pile());
    EXPECT_EQ(distinct.size(), 13u);
    EXPECT_EQ(installer->piles().size(), 13u);

    Game& game = installer->solitaire()->game;
    EXPECT_EQ(game.PileStock, Find<GamePresenter>()->_pileStock->Pile()) << "the table view gave its piles";
    ASSERT_EQ(game.PileTableaus.size(), 7u);
    ASSERT_EQ(game.Cards.size(), 52u);
    for (const CardPresenter* view : All<CardPresenter>()) {
        // The pool may also hold views that are not in use, so only spawned ones are checked for
        // their link to the game.
        if (view->IsSpawned()) {
            EXPECT_EQ(view->references().game, &game);
        }
    }
    EXPECT_EQ(Find<HomePresenter>()->_game, &game);
    EXPECT_EQ(Find<PopupMatchPresenter>()->_game, &game);
    EXPECT_EQ(installer->cardFactory()->MadeCount(), 52) << "the pool made its views in advance";
    // The same test by set size: a card listed twice in the game would leave fewer than 52
    // entries.
    std::set<const Card*> models;
    for (const Card* card : game.Cards) models.insert(card);
    EXPECT_EQ(models.size(), 52u) << "each card view has its own card";
}

TEST_F(GameInstallerTest, TheSceneStartsAtHomeWithTheCardsHiddenAndTheTablesCameraInCharge) {
    SolitaireEngine& s = *installer->solitaire();
    EXPECT_EQ(s.gameState.State.Value(), Game::State::Home);
    GamePresenter* table = Find<GamePresenter>();
    ASSERT_NE(table->Camera.get(), nullptr);
    EXPECT_EQ(engine::Camera::main(), table->Camera.get());
    // A mask of -1 has all bits set and draws every layer. At home some layer is therefore left
    // out, and starting a match brings it back.
    EXPECT_NE(table->Camera->cullingMask, -1);
    EXPECT_EQ(installer->audioService()->music(), nullptr) << "nothing starts the music at entry";
    s.game.NewMatchCommand.Execute();
    // No frame is stepped after the command, so the camera and the music have to change within the
    // call itself.
    EXPECT_EQ(table->Camera->cullingMask, -1);
    ASSERT_NE(installer->audioService()->music(), nullptr);
    EXPECT_EQ(installer->audioService()->music()->gameObject()->sceneId(), table->gameObject()->sceneId())
        << "the music belongs to the solitaire scene";
}

TEST_F(GameInstallerTest, ADisposedModelNoLongerRunsItsCommands) {
    SolitaireEngine& s = *installer->solitaire();
    // The command object can still be called after its model is disposed, but what it used to
    // trigger must no longer happen.
    s.gamePopup.Dispose();
    s.gamePopup.OptionsCommand.Execute();
    EXPECT_EQ(s.gamePopup.State.Value(), Game::Popup::None) << "the options did not open";
    s.game.Dispose();
    s.game.NewMatchCommand.Execute();
    // Gives a deal that had wrongly started two frames in which to show itself.
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(s.gameState.State.Value(), Game::State::Home) << "no deal started";
}

TEST_F(GameInstallerTest, ManyDealsAndHintsLeaveTheSceneObjectsLevelAndTheSceneTakesThemAway) {
    SolitaireEngine& s = *installer->solitaire();
    // Starts a match and tells whether play was reached within 600 frames, so a stalled deal fails
    // the assertion around it.
    auto deal = [&s] {
        s.game.NewMatchCommand.Execute();
        return engine::Runtime::StepUntil([&s] { return s.gameState.State.Value() == Game::State::Playing; },
                                          600);
    };
    ASSERT_TRUE(deal());
    s.gameControls.HintCommand.Execute();
    engine::Runtime::StepSeconds(3);
    // Counted only after one full deal and hint, because objects made on first use would otherwise
    // look like growth.
    const size_t objects = ObjectCount();
    for (int round = 0; round < 4; ++round) {
        s.gameControls.HomeCommand.Execute();
        ASSERT_TRUE(deal());
        s.gameControls.HintCommand.Execute();
        // Three seconds outlast the hint, so its copies are gone and its command is free before
        // the next round.
        engine::Runtime::StepSeconds(3);
    }
    // The count has to match exactly: a single object left behind per round would make it four too
    // high.
    EXPECT_EQ(ObjectCount(), objects);

    engine::SceneManager::UnloadSceneAsync(scene->sceneId());
    // Unloading takes effect over the next frames, so the checks for leftovers wait for them.
    engine::Runtime::StepFrames(3);
    EXPECT_EQ(Find<GameInstaller>(), nullptr);
    EXPECT_EQ(LiveCardViews(), 0);
}

}  // namespace
