// The table's small scene components: views that show in some states, a control's half-opacity and
// click while disabled, and a run of cards dragged with the pointer.
#include <gtest/gtest.h>

#include "SolitaireTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "games/cards_blocks/solitaire/DragAndDropHandler.h"
#include "games/cards_blocks/solitaire/InteractableColor.h"
#include "games/cards_blocks/solitaire/InteractableSfx.h"
#include "games/cards_blocks/solitaire/StateReactor.h"

namespace solitaire_test {
namespace {

// Checks three kinds of small table component on bare objects, without a full table view.
// StateShown stands in for a real view: it hands the reactor a model chosen by the test and
// records each visibility it is told, so the sequence of calls can be compared, not just the last
// one. The control test steps frames between changes because the fade is applied per frame, while
// the drag test calls the handler directly in the order begin, drag, then end or drop.
class StateShown : public StateReactor<Game::State> {
public:
    Models::GameState* model = nullptr;
    std::vector<bool> shown;

protected:
    StateModel<Game::State>* Model() override { return model; }
    void SetVisibility(bool isVisible) override { shown.push_back(isVisible); }
};

TEST(TableComponentsTest, AReactorShowsInItsListedStatesOnly) {
    Models::GameState state;
    auto* reactor = engine::GameObject::Create("HomeAndWin")->AddComponent<StateShown>();
    reactor->model = &state;
    reactor->_visibleInStates = {Game::State::Home, Game::State::Win};
    // The first frame reports the state the model already has, Home, without waiting for a change.
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(reactor->shown, (std::vector<bool>{true})) << "visible at scene start";
    // Each assignment reaches the reactor at once, with no frame between. Dealing and Playing are
    // both unlisted and each records its own false, so repeated values are not merged.
    state.State = Game::State::Dealing;
    state.State = Game::State::Playing;
    state.State = Game::State::Win;
    EXPECT_EQ(reactor->shown, (std::vector<bool>{true, false, false, true}));
    // The state object outlives the reactor here, so a subscription left behind would call into a
    // destroyed component on the next assignment.
    engine::DestroyImmediate(reactor->gameObject());
    state.State = Game::State::Home;  // the subscription went with the scene object
}

TEST(TableComponentsTest, ADisabledControlFadesOnTheNextFrameAndClicksOnlyWhenUsable) {
    engine::GameObject* control = engine::GameObject::Create("Undo");
    auto* image = control->AddComponent<engine::Image>();
    auto* button = control->AddComponent<engine::Button>();
    auto* fade = control->AddComponent<InteractableColor>();
    fade->_image = image;
    RecordingAudio audio;
    auto* click = control->AddComponent<InteractableSfx>();
    click->_audioService = &audio;
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(image->alpha(), 1.f);

    button->SetInteractable(false);
    // The fade doesn't react to the call itself; alpha changes from 1 to 0.5 when the next frame
    // runs.
    EXPECT_EQ(image->alpha(), 1.f);
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(image->alpha(), 0.5f);
    engine::PointerEventData release;
    // The handler is called directly, past any event routing, so it must check for itself whether
    // the button is usable.
    click->OnPointerUp(release);
    EXPECT_TRUE(audio.sfx.empty());

    button->SetInteractable(true);
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(image->alpha(), 1.f);
    click->OnPointerUp(release);
    // Exactly one entry is expected after two releases, which shows that the earlier one was
    // dropped and not queued.
    EXPECT_EQ(audio.sfx, (std::vector<PlayedSound>{{"Click Button", 1.f}}));
}

TEST(TableComponentsTest, ADraggedRunFollowsThePointerAndGoesBackWhenNoPileTakesIt) {
    Table table;
    ASSERT_TRUE(table.ClearTable());
    std::vector<Card*> column = {table.card(Suit::Club, Type::Ace), table.card(Suit::Heart, Type::Ten),
                                 table.card(Suit::Spade, Type::Nine), table.card(Suit::Diamond, Type::Eight)};
    table.Place(table.tableau(2), column, 1);
    // Splitting at the Ten gives the Ten, Nine and Eight. The same split is taken again for each
    // drag, so the cards have to remain in their pile.
    const std::vector<Card*> run = table.tableau(2).SplitAt(column[1]);
    // Positions are copied now because the drag changes them on the cards themselves.
    std::vector<engine::Vector3> before;
    for (const Card* card : run) before.push_back(card->Position);

    DragAndDropHandler drag;
    engine::PointerEventData pointer;
    pointer.position = {0.5f, 1.0f};
    drag.BeginDrag(pointer, table.tableau(2).SplitAt(column[1]));
    for (size_t i = 0; i < run.size(); ++i) {
        // The run is lifted to orders 100, 101 and 102, keeping its inner stacking. The places to
        // restore are 1, 2 and 3, as the Ace below holds 0.
        EXPECT_EQ(run[i]->Order.Value(), 100 + static_cast<int>(i));
        EXPECT_TRUE(run[i]->IsDragged);
        EXPECT_EQ(run[i]->OrderToRestore, static_cast<int>(i) + 1);
    }
    // The pointer goes from (0.5, 1) to (2.5, -1), a shift of (+2, -2). Each card moves by that
    // difference from where it was and doesn't jump to the pointer.
    pointer.position = {2.5f, -1.0f};
    drag.Drag(pointer);
    for (size_t i = 0; i < run.size(); ++i) {
        EXPECT_FLOAT_EQ(run[i]->Position.Value().x, before[i].x + 2);
        EXPECT_FLOAT_EQ(run[i]->Position.Value().y, before[i].y - 2);
    }
    // With no drop before it, ending the drag puts back both the positions and the orders.
    drag.EndDrag();
    for (size_t i = 0; i < run.size(); ++i) {
        EXPECT_EQ(run[i]->Order.Value(), static_cast<int>(i) + 1);
        EXPECT_EQ(run[i]->Position.Value(), before[i]);
        EXPECT_FALSE(run[i]->IsDragged);
    }

    drag.BeginDrag(pointer, table.tableau(2).SplitAt(column[1]));
    // Unlike EndDrag, a drop clears the dragged flag without restoring the order.
    drag.Drop();
    for (const Card* card : run) {
        EXPECT_FALSE(card->IsDragged);
        EXPECT_GE(card->Order.Value(), 100) << "an accepted drop leaves the places to the move";
    }
}

}  // namespace
}  // namespace solitaire_test
