// The table's views over the real models: the camera fitted to tall screens, the cards and the music
// held back until the table leaves its home screen, input only while playing, no automatic move under
// a flying card, the stock's single clicks, the bound controls and the leaderboard's rows.
#include <gtest/gtest.h>

#include "SolitaireTable.h"
#include "engine/physics/ColliderInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/cards_blocks/solitaire/GamePresenter.h"
#include "games/cards_blocks/solitaire/PilePresenter.h"
#include "games/cards_blocks/solitaire/TablePresenters.h"

namespace solitaire_test {
namespace {

// Runs the table's presenters over the real game models, with recording doubles for sound and card
// spawning. TableView composes the scene under an inactive holder, so a test can hang further
// views below it before Start wakes everything and steps one frame; Deal then starts a match and
// waits until it is playable. From there tests change a model and read the view, or press a
// control and read the model. The leaderboard and canvas tests need no camera or piles and build
// smaller scenes of their own.
constexpr int kCardLayer = 8;

// A table view over its own pile views, composed by hand as the scene's installer does it.
class TableView {
public:
    explicit TableView(float cameraSize = 7) : solitaire(audio, spawner, &random) {
        // The layer name is registered before the presenter wakes, so a lookup by that name finds
        // bit 8.
        engine::Physics2D::SetLayerName(kCardLayer, GamePresenter::kLayerInteractable);
        holder = engine::GameObject::Create("Solitaire");
        // Switched off before children are added, so no view wakes while its references are still
        // missing.
        holder->SetActive(false);
        engine::GameObject* cameraObject = engine::GameObject::Create("TableCamera", holder->transform());
        // The camera stands back from the piles, which all lie at z = 0.
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = cameraSize;
        raycaster = cameraObject->AddComponent<engine::ColliderRaycaster2D>();
        engine::GameObject* tableObject = engine::GameObject::Create("Table", holder->transform());
        presenter = tableObject->AddComponent<GamePresenter>();
        presenter->Camera = camera;
        presenter->_cardRaycaster = raycaster;
        presenter->_pileStock = Pile("Stock", Pile::PileType::Stock, {-3, 3, 0}, solitaire.stock);
        presenter->_pileWaste = Pile("Waste", Pile::PileType::Waste, {-2, 3, 0}, solitaire.waste);
        // The four foundations share the top row with stock and waste, at x = 0 to 3.
        for (int i = 0; i < 4; ++i)
            presenter->_pileFoundations.emplace_back(Pile("Foundation", Pile::PileType::Foundation,
                                                          {static_cast<float>(i), 3, 0},
                                                          solitaire.foundations[i]));
        // The seven columns are centred: i - 3 runs from -3 to 3, below the top row at y = 1.5.
        for (int i = 0; i < 7; ++i)
            presenter->_pileTableaus.emplace_back(Pile("Tableau", Pile::PileType::Tableau,
                                                       {static_cast<float>(i) - 3, 1.5f, 0},
                                                       solitaire.tableaus[i]));
        presenter->Inject({.audioService = &audio,
                           .game = &solitaire.game,
                           .gameState = &solitaire.gameState,
                           .pointsService = &solitaire.pointsService,
                           .movesService = &solitaire.movesService});
        // The game model is no scene component, so its routines are given the presenter as owner.
        // This has to come before a match starts.
        solitaire.game.SetRoutineOwner(presenter);
    }
    // The body runs before the members are destroyed, so the views go while the models they point
    // to still exist.
    ~TableView() {
        if (holder) engine::DestroyImmediate(holder.get());
        // Hint lights are looked up after the holder is gone and destroyed one by one where the
        // reference still gives an object.
        for (const auto& card : spawner.cards)
            if (engine::GameObject* light = card->objLightHint.get()) engine::DestroyImmediate(light);
    }

    // The scene starts: the views wake and start with their references in place.
    void Start() {
        holder->SetActive(true);
        engine::Runtime::StepFrames(1);
    }
    // The result tells whether play was reached within the limit of 600, so callers assert it
    // instead of carrying on with a half-dealt table.
    bool Deal() {
        solitaire.game.NewMatch();
        return engine::Runtime::StepUntil(
            [this] { return solitaire.gameState.State.Value() == Game::State::Playing; }, 600);
    }
    // -1 has all bits set, so the camera draws all layers.
    bool CardsShown() const { return camera->cullingMask == -1; }

    // Members are built in the order of declaration, and the engine's constructor receives the
    // generator, audio and spawner. They must stay above it.
    engine::Rng random{7};
    RecordingAudio audio;
    RecordingSpawner spawner;
    SolitaireEngine solitaire;
    engine::Ref<engine::GameObject> holder;
    engine::Camera* camera = nullptr;
    engine::ColliderRaycaster2D* raycaster = nullptr;
    GamePresenter* presenter = nullptr;

private:
    // Inside this class the helper's name hides the model class, hence ::Pile for the parameter.
    // Pile::PileType still works because the lookup before :: skips functions.
    PilePresenter* Pile(const char* name, Pile::PileType type, engine::Vector3 position, ::Pile& model) {
        engine::GameObject* object = engine::GameObject::Create(name, holder->transform());
        object->transform()->SetPosition(position);
        auto* view = object->AddComponent<PilePresenter>();
        view->Type = type;
        // Type and model are set under the inactive holder, so both are present when the view
        // wakes.
        view->Inject(&solitaire.game, &model);
        return view;
    }
};

TEST(TablePresentersTest, TheCameraWidensOnlyForScreensTallerThanTheLayout) {
    struct Case {
        int width, height;
        float factor;
    };
    // The limit is a height of 2200 at width 1080: 2400 / 2200 = 1.0909 widens the view, 2200
    // itself gives exactly 1, and 1920 would give 0.87 but is held at 1.
    for (const Case& c : {Case{1080, 2400, 1.0909f}, Case{1080, 1920, 1.f}, Case{1080, 2200, 1.f}}) {
        // The size is set before the view starts, because the camera is fitted during start-up.
        engine::Screen::SetSize(c.width, c.height);
        TableView view(7);
        view.Start();
        // Dividing by the starting size of 7 leaves just the factor.
        EXPECT_NEAR(view.camera->orthographicSize / 7, c.factor, 0.001f) << c.width << " x " << c.height;
    }
}

TEST(TablePresentersTest, EntryKeepsTheCardsHiddenAndQuietUntilTheTableLeavesHome) {
    TableView view;
    view.Start();
    EXPECT_EQ(view.spawner.spawnAllCount, 1) << "the game model took the piles and spawned the cards";
    EXPECT_EQ(view.solitaire.game.PileStock, &view.solitaire.stock);
    EXPECT_EQ(view.solitaire.stock.Position, (engine::Vector3{-3, 3, 0})) << "the pile view placed its pile";
    EXPECT_FALSE(view.CardsShown());
    // A mask other than -1 could still include the cards, so their own bit, 1 << 8, is checked as
    // well.
    EXPECT_EQ(view.camera->cullingMask & (1 << kCardLayer), 0);
    EXPECT_TRUE(view.audio.music.empty());
    EXPECT_FALSE(view.raycaster->enabled());

    // No frame is stepped before the next checks: cards and music follow the state change
    // directly.
    view.solitaire.game.NewMatch();
    EXPECT_TRUE(view.CardsShown());
    EXPECT_EQ(view.audio.music, (std::vector<PlayedSound>{{"Music", 0.3333f}}));
    EXPECT_FALSE(view.raycaster->enabled()) << "no input while dealing";
    ASSERT_TRUE(engine::Runtime::StepUntil(
        [&view] { return view.solitaire.gameState.State.Value() == Game::State::Playing; }, 600));
    EXPECT_TRUE(view.raycaster->enabled());

    // The pause takes away input alone. Cards stay visible and the music list keeps its single
    // entry, so the track is not started again.
    view.solitaire.gamePopup.MatchCommand.Execute();
    EXPECT_FALSE(view.raycaster->enabled()) << "paused under the popup";
    EXPECT_TRUE(view.CardsShown());
    EXPECT_EQ(view.audio.music.size(), 1u);
    // The match is continued first because going home is not available while a popup is open.
    view.solitaire.game.ContinueCommand.Execute();
    view.solitaire.gameControls.HomeCommand.Execute();
    EXPECT_FALSE(view.CardsShown());
    EXPECT_EQ(view.audio.stopMusicCount, 1);
    EXPECT_FALSE(view.raycaster->enabled());
}

TEST(TablePresentersTest, NoAutomaticMoveStartsWhileACardStillFlies) {
    TableView view;
    view.Start();
    ASSERT_TRUE(view.Deal());
    Game& game = view.solitaire.game;
    // A lone Ace on a column goes up by itself once the player has begun.
    for (Pile* pile : game.PileFoundations) pile->Reset();
    for (Pile* pile : game.PileTableaus) pile->Reset();
    view.solitaire.stock.Reset();
    view.solitaire.waste.Reset();
    // The first saved card has to be an Ace, since an empty foundation accepts nothing else.
    Card* ace = game.CardsSave[0];
    view.solitaire.tableaus[0].AddCard(ace);
    ace->IsFaceUp = true;
    // The other 51 cards go to the stock, so the whole deck still lies in piles.
    for (int i = 1; i < 52; ++i) view.solitaire.stock.AddCard(game.CardsSave[i]);
    game.StartGame();
    // The card marked as flying lies in the stock and has nothing to do with the Ace. The hold
    // therefore has to look at cards beyond the one about to move.
    Card* flying = game.CardsSave[5];
    flying->isMoveDone = false;
    engine::Runtime::StepFrames(5);
    EXPECT_EQ(ace->Pile, &view.solitaire.tableaus[0]) << "held while a card flies";
    flying->isMoveDone = true;
    // Clearing the flag is all it takes to release the move. The null check covers a moment in
    // which the card belongs to no pile.
    ASSERT_TRUE(engine::Runtime::StepUntil([ace] { return ace->Pile && ace->Pile->IsFoundation(); }, 120));
}

TEST(TablePresentersTest, TheEmptyStockTakesSingleClicksOnly) {
    TableView view;
    view.Start();
    ASSERT_TRUE(view.Deal());
    Game& game = view.solitaire.game;
    while (view.solitaire.stock.HasCards()) game.DrawCard();
    // The stock has been drawn empty, so this is the number of cards a refill must bring back.
    // Were it zero, the size checks below would prove nothing.
    const size_t waste = view.solitaire.waste.Cards.size();
    ASSERT_GT(waste, 0u);
    PilePresenter* stock = view.presenter->_pileStock.get();
    engine::PointerEventData click;
    click.clickCount = 1;
    // A single click on the empty stock turns the whole waste back into it.
    stock->OnPointerClick(click);
    EXPECT_EQ(view.solitaire.stock.Cards.size(), waste);
    EXPECT_FALSE(view.solitaire.waste.HasCards());
    click.clickCount = 2;  // the second press of the double click
    // The error count is taken before the click because a refused draw would leave the stock
    // unchanged too; the sound tells refusing and ignoring apart. A draw that went through would
    // leave one card fewer.
    const size_t errors = view.audio.Count(Audio::SfxError);
    stock->OnPointerClick(click);
    EXPECT_EQ(view.solitaire.stock.Cards.size(), waste);
    EXPECT_EQ(view.audio.Count(Audio::SfxError), errors) << "ignored, not refused";

    click.clickCount = 1;  // another pile ignores clicks
    // The waste has the same presenter type, so the click must be filtered by the pile's Type.
    view.presenter->_pileWaste->OnPointerClick(click);
    EXPECT_EQ(view.solitaire.stock.Cards.size(), waste);
}

TEST(TablePresentersTest, BoundControlsRunTheirCommandsAndFollowWhetherTheyCan) {
    TableView view;
    // The bar hangs under the inactive holder, so its presenter doesn't wake before the buttons
    // and models are assigned, and it is destroyed together with the table.
    engine::GameObject* bar = engine::GameObject::Create("Controls", view.holder->transform());
    auto* controls = bar->AddComponent<GameControlsPresenter>();
    auto button = [bar](const char* name) {
        return engine::GameObject::Create(name, bar->transform())->AddComponent<engine::Button>();
    };
    controls->_buttonHome = button("Home");
    controls->_buttonMatch = button("Match");
    controls->_buttonUndo = button("Undo");
    controls->_buttonHint = button("Hint");
    controls->_gameControls = &view.solitaire.gameControls;
    controls->_gamePopup = &view.solitaire.gamePopup;
    engine::GameObject* info = engine::GameObject::Create("Info", view.holder->transform());
    auto* infoView = info->AddComponent<GameInfoPresenter>();
    infoView->_labelPoints =
        engine::GameObject::Create("Points", info->transform())->AddComponent<engine::Text>();
    infoView->_labelMoves =
        engine::GameObject::Create("Moves", info->transform())->AddComponent<engine::Text>();
    infoView->_pointsService = &view.solitaire.pointsService;
    infoView->_movesService = &view.solitaire.movesService;
    view.Start();
    EXPECT_FALSE(controls->_buttonHome->interactable()) << "home screen: nothing to go home from";
    EXPECT_FALSE(controls->_buttonHint->interactable());
    ASSERT_TRUE(view.Deal());
    EXPECT_TRUE(controls->_buttonHome->interactable());
    EXPECT_TRUE(controls->_buttonHint->interactable());
    EXPECT_FALSE(controls->_buttonUndo->interactable()) << "nothing to undo yet";
    // Drawing is the first undoable move. The undo button and the label follow the models without
    // a frame being stepped.
    view.solitaire.game.DrawCard();
    EXPECT_TRUE(controls->_buttonUndo->interactable());
    EXPECT_EQ(infoView->_labelMoves->text, "1");

    // The press goes through the button's own event, which checks the binding as well as the
    // command. Moves go from 1 to 2 rather than back to 0.
    controls->_buttonUndo->onClick.Invoke();
    EXPECT_EQ(infoView->_labelMoves->text, "2") << "an undo counts as a move";
    // The label is compared with the service, so this check holds whatever the scoring rules give.
    EXPECT_EQ(infoView->_labelPoints->text, std::to_string(view.solitaire.pointsService.Points.Value()));
    controls->_buttonHint->onClick.Invoke();
    EXPECT_FALSE(controls->_buttonHint->interactable()) << "no second hint while one runs";
    // The match popup can be opened even while the hint is still running.
    controls->_buttonMatch->onClick.Invoke();
    EXPECT_EQ(view.solitaire.gamePopup.State.Value(), Game::Popup::Match);
    EXPECT_FALSE(controls->_buttonHome->interactable());
}

TEST(TablePresentersTest, TheOptionsTogglesWriteBackAndTheRestartNoteFollows) {
    TableView view;
    engine::GameObject* object = engine::GameObject::Create("Options", view.holder->transform());
    auto* popup = object->AddComponent<PopupOptionsPresenter>();
    popup->_toggleDraw =
        engine::GameObject::Create("Draw", object->transform())->AddComponent<engine::Toggle>();
    popup->_toggleAudio =
        engine::GameObject::Create("Audio", object->transform())->AddComponent<engine::Toggle>();
    popup->_labelRestart = engine::GameObject::Create("Restart", object->transform());
    popup->_options = &view.solitaire.options;
    view.Start();
    // These first values are read from the options model: draw one, sound on.
    EXPECT_FALSE(popup->_toggleDraw->isOn());
    EXPECT_TRUE(popup->_toggleAudio->isOn());
    EXPECT_FALSE(popup->_labelRestart->activeSelf());
    ASSERT_TRUE(view.Deal());
    // The draw toggle is changed in the view and read in the model; the audio option below goes
    // the other way. Together they cover both directions of the binding.
    popup->_toggleDraw->SetIsOn(true);
    EXPECT_TRUE(view.solitaire.options.DrawThree.Value());
    EXPECT_TRUE(popup->_labelRestart->activeSelf()) << "the deal on the table was made for draw one";
    view.solitaire.options.AudioEnabled = false;
    EXPECT_FALSE(popup->_toggleAudio->isOn());
}

// Gives the popup three rows and an empty note over the leaderboard of a complete table. No frame
// is stepped in SetUp, so each test can clear the list before the popup's first frame.
class LeaderboardRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* object = engine::ui::CreateUIObject("Leaderboard");
        popup = object->AddComponent<PopupLeaderboardPresenter>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* row = engine::ui::CreateUIObject("Row", object->transform());
            auto* item = row->AddComponent<LeaderboardItemPresenter>();
            item->_label = row->AddComponent<engine::Text>();
            // A row's place in this list is its rank, so the rows have to be added from top to
            // bottom.
            popup->_itemPresenters.emplace_back(item);
        }
        popup->_labelEmpty = engine::GameObject::Create("Empty", object->transform());
        popup->_leaderboard = &table.solitaire->leaderboard;
    }
    Table table;
    PopupLeaderboardPresenter* popup = nullptr;
};

TEST_F(LeaderboardRowsTest, AnEmptyLeaderboardHidesEveryRowAndShowsItsNote) {
    // Clearing first makes the result independent of scores the table already holds.
    table.solitaire->leaderboard.Items.Clear();
    engine::Runtime::StepFrames(1);
    // The rows were created active, so it is the popup that has to hide them.
    for (const auto& row : popup->_itemPresenters) EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_TRUE(popup->_labelEmpty->activeSelf());
}

TEST_F(LeaderboardRowsTest, EachScoreFillsARowInItsRankAndTheRestStayHidden) {
    table.solitaire->leaderboard.Items.Clear();
    engine::Runtime::StepFrames(1);
    // Scores are added after the first frame and appear without another one, so the popup follows
    // changes to the list. They arrive highest first, so this doesn't test sorting.
    table.solitaire->leaderboard.Items.Add({.Points = 1210, .Date = "09:30 12/28/2026"});
    table.solitaire->leaderboard.Items.Add({.Points = 640, .Date = "10:05 12/28/2026"});
    // Rank is the index plus one: item 0 becomes #1. The points are wrapped in a colour tag, so
    // the comparison covers the markup too.
    EXPECT_EQ(popup->_itemPresenters[0]->_label->text, "#1 <color=#00FF80>1210</color> - 09:30 12/28/2026");
    EXPECT_EQ(popup->_itemPresenters[1]->_label->text, "#2 <color=#00FF80>640</color> - 10:05 12/28/2026");
    EXPECT_TRUE(popup->_itemPresenters[1]->gameObject()->activeSelf());
    // Two scores for three rows leave the last one hidden, while the note disappears as soon as
    // the list has an entry.
    EXPECT_FALSE(popup->_itemPresenters[2]->gameObject()->activeSelf());
    EXPECT_FALSE(popup->_labelEmpty->activeSelf());
}

TEST(TablePresentersTest, AStateCanvasShowsInItsStatesAndAPopupCanvasAlsoLeavesTheScene) {
    Models::GameState state;
    // The popup model is built on the game state, so the state must be declared first and outlive
    // it.
    GamePopup popup(state);
    engine::GameObject* screen = engine::ui::CreateUIObject("HomeAndWin");
    auto* canvas = screen->AddComponent<engine::Canvas>();
    auto* reactor = screen->AddComponent<GameStatePresenter>();
    reactor->_canvas = canvas;
    reactor->_model = &state;
    reactor->_visibleInStates = {Game::State::Home, Game::State::Win};
    engine::GameObject* popupObject = engine::ui::CreateUIObject("Options");
    auto* popupCanvas = popupObject->AddComponent<engine::Canvas>();
    auto* popupReactor = popupObject->AddComponent<GamePopupPresenter>();
    popupReactor->_canvas = popupCanvas;
    popupReactor->_model = &popup;
    popupReactor->_visibleInStates = {Game::Popup::Options};
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(canvas->enabled()) << "home at the scene's start";
    // The popup reactor switches off the very object it sits on, unlike the state reactor, which
    // touches just its canvas.
    EXPECT_FALSE(popupObject->activeSelf());

    state.State = Game::State::Playing;
    EXPECT_FALSE(canvas->enabled());
    EXPECT_TRUE(screen->activeSelf()) << "the object stays";
    // The popup's object is inactive at this point, so its reactor must stay subscribed while
    // switched off or it could never show itself again.
    popup.OptionsCommand.Execute();
    EXPECT_TRUE(popupObject->activeSelf());
    EXPECT_TRUE(popupCanvas->enabled());
    // Win is listed, so the canvas that was disabled for Playing comes back at once.
    state.State = Game::State::Win;
    EXPECT_TRUE(canvas->enabled());
}

}  // namespace
}  // namespace solitaire_test
