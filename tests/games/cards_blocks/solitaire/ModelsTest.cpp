// The screen state and the popups, the HUD and options commands and when each can run, and the
// leaderboard with its stored form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SolitaireTable.h"
#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"

namespace solitaire_test {
namespace {

using State = Game::State;
using Popup = Game::Popup;

// Each test gets its own fixture object and so its own Table. The helpers read through that table
// on every call, so a check made after a command sees the state the command left.
class ModelsTest : public ::testing::Test {
protected:
    SolitaireEngine& s() { return *table.solitaire; }
    State state() { return table.state(); }
    Popup popup() { return s().gamePopup.State.Value(); }
    // Runs the engine until the deal has ended, with 600 as the limit handed to StepUntil. The
    // result tells whether Playing was reached, and tests that go on to use the table assert it so
    // that they stop early.
    bool StepToPlaying() {
        return engine::Runtime::StepUntil([this] { return state() == State::Playing; }, 600);
    }
    // Which of the models' commands can run now, in a fixed order.
    std::vector<bool> Executable() {
        // The expected rows in the test below are matched by position, so a command added or moved
        // here shifts the columns of all of them.
        return {s().gamePopup.OptionsCommand.CanExecute.Value(),
                s().gamePopup.LeaderboardCommand.CanExecute.Value(),
                s().gamePopup.MatchCommand.CanExecute.Value(),
                s().gameControls.HomeCommand.CanExecute.Value(),
                s().gameControls.UndoCommand.CanExecute.Value(),
                s().gameControls.HintCommand.CanExecute.Value(),
                s().game.ContinueCommand.CanExecute.Value(),
                s().options.CloseCommand.CanExecute.Value(),
                s().leaderboard.CloseCommand.CanExecute.Value()};
    }
    Table table;
};

// Takes the same snapshot of the commands at home, during the deal and in play, so a change to any
// command's condition shows up as one differing column.
TEST_F(ModelsTest, TheSceneStartsAtHomeAndNothingButThePopupsRunsWhileDealing) {
    EXPECT_EQ(state(), State::Home);
    EXPECT_EQ(popup(), Popup::None);
    //                                   options leader match home  undo   hint   contin close  close
    EXPECT_EQ(Executable(), (std::vector<bool>{true, true, false, false, false, false, false, false, false}));
    table.game().NewMatchCommand.Execute();
    EXPECT_EQ(state(), State::Dealing);
    // While the cards are being dealt the seventh entry, ContinueCommand, is the only true one.
    // The popups that could be opened from home are off until play begins.
    EXPECT_EQ(Executable(),
              (std::vector<bool>{false, false, false, false, false, false, true, false, false}));
    ASSERT_TRUE(StepToPlaying());
    // Undo is the one play command still off, because nothing has been moved yet. The draw that
    // follows gives it something to take back.
    EXPECT_EQ(Executable(), (std::vector<bool>{true, true, true, true, false, true, true, false, false}));
    table.game().DrawCard();
    EXPECT_TRUE(s().gameControls.UndoCommand.CanExecute.Value());
}

// Walks one table through a chain of commands. A popup opened at home leaves the state at Home,
// while one opened in play turns Playing into Paused, and closing it returns to the state from
// before.
TEST_F(ModelsTest, TheStateMovesAsTheTableSays) {
    struct Step {
        const char* what;
        std::function<void()> act;
        State state;
        Popup popup;
    };
    // The order of the rows matters: each starts from the state and popup that the row before it
    // left. "continue from home", for instance, works on the match that the "home" row walked away
    // from. The last row does not step the engine, so it ends in Dealing.
    const std::vector<Step> steps = {
        {"options from home", [&] { s().gamePopup.OptionsCommand.Execute(); }, State::Home, Popup::Options},
        {"closed", [&] { s().options.CloseCommand.Execute(); }, State::Home, Popup::None},
        {"leaderboard from home", [&] { s().gamePopup.LeaderboardCommand.Execute(); }, State::Home,
         Popup::Leaderboard},
        {"closed", [&] { s().leaderboard.CloseCommand.Execute(); }, State::Home, Popup::None},
        {"a new match", [&] { s().game.NewMatchCommand.Execute(), StepToPlaying(); }, State::Playing,
         Popup::None},
        {"the match popup", [&] { s().gamePopup.MatchCommand.Execute(); }, State::Paused, Popup::Match},
        {"continue", [&] { s().game.ContinueCommand.Execute(); }, State::Playing, Popup::None},
        {"the leaderboard", [&] { s().gamePopup.LeaderboardCommand.Execute(); }, State::Paused,
         Popup::Leaderboard},
        {"closed", [&] { s().leaderboard.CloseCommand.Execute(); }, State::Playing, Popup::None},
        {"options", [&] { s().gamePopup.OptionsCommand.Execute(); }, State::Paused, Popup::Options},
        {"closed unchanged", [&] { s().options.CloseCommand.Execute(); }, State::Playing, Popup::None},
        {"home", [&] { s().gameControls.HomeCommand.Execute(); }, State::Home, Popup::None},
        {"continue from home", [&] { s().game.ContinueCommand.Execute(); }, State::Playing, Popup::None},
        {"restart from the match popup",
         [&] { s().gamePopup.MatchCommand.Execute(), s().game.RestartCommand.Execute(); }, State::Dealing,
         Popup::None},
    };
    // The checks are EXPECTs, so a failing row does not stop the later ones. Since the rows build
    // on each other, the first label reported is the one to look at.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(state(), step.state) << step.what;
        EXPECT_EQ(popup(), step.popup) << step.what;
    }
}

// The new mode takes effect when the options close: that starts a new deal by itself, with the
// same card order, and clears RestartNeeded.
TEST_F(ModelsTest, SwitchingDrawThreeDuringAMatchDealsTheSameOrderAgainInTheNewMode) {
    engine::Prefs::SetInt("LevelSoli", 10);
    ASSERT_TRUE(table.Deal());
    // A copy, so the order survives the second deal. It holds Card pointers, so the later
    // comparison asks for the very same objects in the same order.
    const std::vector<Card*> dealt = table.game().Cards;
    table.game().DrawCard();
    s().gamePopup.OptionsCommand.Execute();
    // Changing the option only marks the restart as needed. The match stays paused under the popup
    // until CloseCommand runs.
    s().options.DrawThree = true;
    EXPECT_TRUE(s().options.RestartNeeded.Value());
    s().options.CloseCommand.Execute();
    EXPECT_FALSE(s().options.RestartNeeded.Value());
    EXPECT_EQ(state(), State::Dealing);
    ASSERT_TRUE(StepToPlaying());
    EXPECT_EQ(table.game().Cards, dealt);
    table.game().DrawCard();
    // Exactly three also shows that the single card drawn before the switch did not stay on the
    // waste, which would have made four.
    EXPECT_EQ(table.waste().Cards.size(), 3u);
}

// Closing the options at home deals nothing, so the paused match would still be in the old draw
// mode. It can no longer be continued, and the next deal makes Continue available again.
TEST_F(ModelsTest, SwitchingDrawThreeAtHomeTakesAwayContinueUntilANewMatch) {
    ASSERT_TRUE(table.Deal());
    s().gameControls.HomeCommand.Execute();
    EXPECT_TRUE(s().game.ContinueCommand.CanExecute.Value());
    s().gamePopup.OptionsCommand.Execute();
    s().options.DrawThree = true;
    s().options.CloseCommand.Execute();
    EXPECT_EQ(state(), State::Home);
    EXPECT_EQ(popup(), Popup::None);
    EXPECT_FALSE(s().game.ContinueCommand.CanExecute.Value());
    ASSERT_TRUE(table.Deal());
    EXPECT_TRUE(s().game.ContinueCommand.CanExecute.Value());
}

// With no match dealt there is nothing to restart, so the same change that asks for a restart
// during a match does not ask for one here.
TEST_F(ModelsTest, DrawModeChangesBeforeAnyDealNeedNoRestart) {
    s().options.DrawThree = true;
    EXPECT_FALSE(s().options.RestartNeeded.Value());
}

TEST_F(ModelsTest, SoundFollowsTheOptionFromTheStartAndTheMusicWaitsForTheTable) {
    EXPECT_EQ(table.audio.volume, 1.f);
    EXPECT_TRUE(table.audio.music.empty()) << "the home screen is quiet";
    s().options.AudioEnabled = false;
    // Switching the sound off does two things: it sets the volume to 0 and stops the music, even
    // though none has been started yet.
    EXPECT_EQ(table.audio.volume, 0.f);
    EXPECT_EQ(table.audio.stopMusicCount, 1);
    s().options.AudioEnabled = true;
    EXPECT_EQ(table.audio.volume, 1.f);
    EXPECT_TRUE(table.audio.music.empty()) << "switched on at home: the table starts it later";

    ASSERT_TRUE(table.Deal());
    // With a match on the table, switching back on starts the music as well as restoring the
    // volume. The whole list is compared, so a second start left in it would fail the test.
    s().options.AudioEnabled = false;
    s().options.AudioEnabled = true;
    EXPECT_EQ(table.audio.music, (std::vector<PlayedSound>{{"Music", 0.3333f}}));
}

// Undo does not give the move back. The draw counts one and its undo another, which makes 2.
TEST_F(ModelsTest, UndoCountsAMoveAndIsOffOnAnEmptyStack) {
    ASSERT_TRUE(table.Deal());
    table.game().DrawCard();
    ASSERT_TRUE(s().gameControls.UndoCommand.Execute());
    EXPECT_EQ(s().movesService.Moves.Value(), 2);
    EXPECT_FALSE(s().gameControls.UndoCommand.CanExecute.Value());
    // With nothing left to undo, Execute returns false and the counter stays at 2, so a refused
    // command costs no move.
    EXPECT_FALSE(s().gameControls.UndoCommand.Execute());
    EXPECT_EQ(s().movesService.Moves.Value(), 2);
}

// After Dispose the command object can still be executed, but HomeCommand no longer reaches the
// game, which therefore stays in Playing.
TEST_F(ModelsTest, DisposingAModelEndsItsCommandSubscriptions) {
    ASSERT_TRUE(table.Deal());
    s().gameControls.Dispose();
    s().gameControls.HomeCommand.Execute();
    EXPECT_EQ(state(), State::Playing);
}

// ---------------- the leaderboard ----------------

std::string StoredBoard(int entries) {
    // Writes the stored form by hand, so loading is tested without relying on Save. Points rise
    // from 100 in steps of 10, which puts the worst entry first, the reverse of the board's own
    // order.
    std::string json = "{\"Items\":[";
    for (int i = 0; i < entries; ++i) {
        if (i) json += ",";
        // Doubled braces are how fmt writes a literal brace. Entry 3 becomes Points 130 with the
        // date "10:03 12/14/2026".
        json += fmt::format("{{\"Points\":{},\"Date\":\"10:{:02} 12/14/2026\"}}", 100 + i * 10, i);
    }
    return json + "]}";
}

// Loading keeps all twelve entries, and the cut to nine happens on Add. The points 100 to 210 plus
// the new 135 make thirteen; eight of the old ones, 210 down to 140, lie above 135, so it takes
// the ninth place and 130 to 100 drop out.
TEST_F(ModelsTest, AStoredBoardOfTwelveLoadsWholeAndTheNextAddKeepsTheBestNine) {
    engine::Prefs::SetString("Leaderboard", StoredBoard(12));
    Leaderboard& board = s().leaderboard;
    board.Load();
    ASSERT_EQ(board.Items.Count.Value(), 12);
    board.Add({135, "09:00 12/14/2026"});
    ASSERT_EQ(board.Items.Count.Value(), 9);
    EXPECT_EQ(board.Items[0].Points, 210);
    EXPECT_EQ(board.Items[8].Points, 135);
    // Compares neighbours: a result of 0 or more means the earlier entry ranks at least as high as
    // the next.
    for (int i = 1; i < 9; ++i) EXPECT_GE(board.Items[i - 1].CompareTo(board.Items[i]), 0);
}

// Dates are compared as text, not as moments in time. "10:30 12/13/2026" ranks above "09:15
// 12/14/2026" although it is a day older, because '1' is greater than '0'. An identical entry is
// not merged, so four adds give four items.
TEST_F(ModelsTest, EqualPointsAreOrderedByTheDateTextGreatestFirst) {
    Leaderboard& board = s().leaderboard;
    board.Add({50, "09:15 12/14/2026"});
    board.Add({50, "10:30 12/13/2026"});
    board.Add({50, "09:15 12/14/2026"});
    board.Add({70, "01:00 01/01/2026"});
    ASSERT_EQ(board.Items.Count.Value(), 4);
    EXPECT_EQ(board.Items[0], (Leaderboard::Item{70, "01:00 01/01/2026"}));
    EXPECT_EQ(board.Items[1].Date, "10:30 12/13/2026");
    EXPECT_EQ(board.Items[2].Date, "09:15 12/14/2026");
    EXPECT_EQ(Leaderboard::Compare({5, "a"}, {5, "b"}), -1);
    EXPECT_EQ(Leaderboard::Compare({6, "a"}, {5, "b"}), 1);
    EXPECT_EQ(Leaderboard::Compare({5, "a"}, {5, "a"}), 0);
}

TEST_F(ModelsTest, TheBoardIsStoredAsCompactJsonInFieldOrder) {
    Leaderboard& board = s().leaderboard;
    board.Add({120, "10:00 12/14/2026"});
    board.Add({80, "09:59 12/14/2026"});
    board.Save();
    // The text is compared whole, so spaces, field order and entry order are all part of the
    // stored format.
    EXPECT_EQ(
        engine::Prefs::GetString("Leaderboard"),
        R"({"Items":[{"Points":120,"Date":"10:00 12/14/2026"},{"Points":80,"Date":"09:59 12/14/2026"}]})");
    Leaderboard::Data empty;
    s().storageService.Save("Leaderboard", &empty);
    EXPECT_EQ(engine::Prefs::GetString("Leaderboard"), R"({"Items":[]})");
    s().storageService.Save("", &empty);
    // Null data writes nothing: the text saved before is neither cleared nor replaced.
    s().storageService.Save<Leaderboard::Data>("Leaderboard", nullptr);
    EXPECT_EQ(engine::Prefs::GetString("Leaderboard"), R"({"Items":[]})");
}

TEST_F(ModelsTest, AddingTheMatchsPointsStoresThemWithTheLocalTime) {
    // Fixes the clock so that the text is predictable. Month 3 and day 7 differ, which shows that
    // the month comes first, and the single digits show the padding with zeros: "09:05
    // 03/07/2026".
    engine::Clock::SetNow({2026, 3, 7, 9, 5, 0});
    table.solitaire->pointsService.Set(45);
    table.game().AddPointsAndSaveLeaderboard();
    EXPECT_EQ(engine::Prefs::GetString("Leaderboard"),
              R"({"Items":[{"Points":45,"Date":"09:05 03/07/2026"}]})");
}

TEST_F(ModelsTest, StoredTextThatIsNoBoardGivesAnEmptyBoardAndStaysUntilTheNextSave) {
    // Each text fails at a different depth: no JSON at all, an array as the root, Items that is no
    // array, Points that is no number, and an entry that is no object.
    const std::vector<std::string> texts = {"not json", "[1,2]", R"({"Items":{"Points":3}})",
                                            R"({"Items":[{"Points":"many","Date":"x"}]})",
                                            R"({"Items":[7]})"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        engine::Prefs::SetString("Leaderboard", text);
        std::vector<std::string> errors;
        // The sink holds a reference to the local errors vector, so it has to be taken off again
        // before the vector goes out of scope at the end of the pass.
        engine::Log::SetSink([&errors](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Error) errors.push_back(line);
        });
        Leaderboard& board = s().leaderboard;
        board.UpdateLeaderboard(nullptr);
        board.Load();
        engine::Log::SetSink(nullptr);
        EXPECT_EQ(board.Items.Count.Value(), 0);
        EXPECT_EQ(errors.size(), 1u);
        // A failed load leaves the stored text as it was, and only a later Save replaces it.
        EXPECT_EQ(engine::Prefs::GetString("Leaderboard"), text);
    }
    // An object without Items also loads as an empty board. The Save that follows then writes the
    // full empty form.
    engine::Prefs::SetString("Leaderboard", "{}");
    s().leaderboard.Load();
    EXPECT_EQ(s().leaderboard.Items.Count.Value(), 0);
    s().leaderboard.Save();
    EXPECT_EQ(engine::Prefs::GetString("Leaderboard"), R"({"Items":[]})");
}

}  // namespace
}  // namespace solitaire_test
