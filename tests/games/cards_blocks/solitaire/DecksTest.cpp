// The beginners' fixed decks: the authoring operations and their log lines, the check every deck passes
// when it is loaded, and the shipped decks, each won by a player who follows the game's own hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SolitaireTable.h"
#include "engine/prefs/Prefs.h"

namespace solitaire_test {
namespace {

// Checks the card order data behind the fixed decks, from editing and validation through loading
// from JSON to playing the shipped decks to a win. The fixture redirects the engine log into a
// list of LogLine, and the editing tests compare that list as a whole, so an extra, missing or
// reordered message fails them. A deck is valid when it has 52 entries whose Order values cover 0
// to 51. The final test turns from data to play, giving a full Table one deck at a time and
// stepping the frame loop.
struct LogLine {
    engine::Log::Level level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class DecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& text) {
            // Messages that begin with "[remote" are dropped, since they would upset the exact
            // comparisons of the log. rfind with position 0 matches at the start of the text only.
            if (text.rfind("[remote", 0) != 0) lines.push_back({level, text});
        });
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { engine::Log::SetSink(nullptr); }
    static constexpr auto kInfo = engine::Log::Level::Info;
    static constexpr auto kError = engine::Log::Level::Error;
    std::vector<LogLine> lines;
};

TEST_F(DecksTest, AFreshDeckListsTheCardsInCreationOrderAndMissesOrderZero) {
    CardDeckDatabase database;
    database.AddNewDeck();
    ASSERT_EQ(database.decks.size(), 1u);
    const std::vector<CardData>& deck = database.decks[0];
    ASSERT_EQ(deck.size(), 52u);
    EXPECT_EQ(deck.front().suit, Suit::Spade);
    EXPECT_EQ(deck.front().type, Type::Ace);
    EXPECT_EQ(deck.back().suit, Suit::Diamond);
    EXPECT_EQ(deck.back().type, Type::King);
    for (const CardData& entry : deck) EXPECT_EQ(entry.Order, -1);
    // With every Order at -1 all 52 values are missing, yet a single line is logged: validation
    // stops at the first gap, counting up from 0.
    database.ValidateDeck(0);
    EXPECT_EQ(lines, (std::vector<LogLine>{{kError, "Deck 0 bị thiếu Order 0!"}}));
}

TEST_F(DecksTest, ValidationReportsAWrongCountADuplicateOrAValidDeck) {
    CardDeckDatabase database;
    database.AddNewDeck();
    for (int i = 0; i < 52; ++i) database.decks[0][i].Order = 51 - i;
    database.decks.push_back(database.decks[0]);
    // The entry removed is the King of Diamonds, which held Order 51 - 51 = 0. The deck now lacks
    // an Order as well as a card, but the log names only the count, because that is checked first.
    database.decks[1].pop_back();
    database.decks.push_back(database.decks[0]);
    // Entry 10 held 51 - 10 = 41 and takes the 40 of entry 11, so 40 now occurs twice and 41 is
    // the missing value that the log reports.
    database.decks[2][10].Order = database.decks[2][11].Order;  // 41 twice, 40 missing
    for (int i = 0; i < 3; ++i) database.ValidateDeck(i);
    database.ValidateDeck(3);
    EXPECT_EQ(lines, (std::vector<LogLine>{
                         {kInfo, "Deck 0 hợp lệ: đủ 52 lá và có đầy đủ Order từ 0 đến 51."},
                         {kError, "Deck 1 không đủ 52 lá bài! Hiện tại có 51 lá."},
                         {kError, "Deck 2 bị thiếu Order 41!"},
                         {kError, "Deck index 3 không hợp lệ!"},
                     }));
}

TEST_F(DecksTest, ReverseTwiceGivesTheDeckBackAndUpdatesChangeTheFirstMatchOnly) {
    CardDeckDatabase database;
    database.AddNewDeck();
    // 7 and 52 have no common factor, so the products modulo 52 give each Order from 0 to 51 once,
    // in a mixed sequence.
    for (int i = 0; i < 52; ++i) database.decks[0][i].Order = (i * 7) % 52;
    const std::vector<int> before = [&] {
        std::vector<int> orders;
        for (const CardData& entry : database.decks[0]) orders.push_back(entry.Order);
        return orders;
    }();
    database.ReverseOrders(0);
    // Reversing maps Order to 51 - Order. Entry 1 held 7 and now holds 44; a second pass gives 51
    // - 44 = 7 again.
    EXPECT_EQ(database.decks[0][1].Order, 51 - 7);
    database.ReverseOrders(0);
    for (int i = 0; i < 52; ++i) EXPECT_EQ(database.decks[0][i].Order, before[i]);

    database.decks[0][5] = CardData(Suit::Heart, Type::Queen);  // the Queen of Hearts twice
    lines.clear();
    database.FindAndUpdateOrder(Type::Queen, Suit::Heart, 33, 0);
    EXPECT_EQ(database.decks[0][5].Order, 33);
    // Index 2 * 13 + 11 is the original Queen of Hearts: two suits of 13 come before Hearts, and
    // Queen is type 11. Its Order is 37 * 7 % 52 = 51, so 33 could only come from the update
    // reaching the second match.
    EXPECT_NE(database.decks[0][2 * 13 + 11].Order, 33);
    database.FindAndUpdateOrder(Type::Queen, Suit::Heart, 1, 4);
    // Removes the last entry, the King of Diamonds, so that the next search finds nothing.
    database.decks[0].pop_back();
    database.FindAndUpdateOrder(Type::King, Suit::Diamond, 1, 0);
    database.ReverseOrders(-1);
    EXPECT_EQ(lines, (std::vector<LogLine>{
                         {kInfo, "Đã cập nhật Order của Queen Heart thành 33 trong Deck 0"},
                         {kError, "Deck index 4 không hợp lệ!"},
                         {kError, "Không tìm thấy lá bài King Diamond trong Deck 0"},
                         {kError, "Deck index -1 không hợp lệ!"},
                     }));
}

// Builds one deck as JSON in creation order, taking each card from its position: i = 37 gives 37 /
// 13 = 2, Heart, and 37 % 13 = 11, Queen. A shorter list of orders gives a deck with fewer cards.
nlohmann::json DeckJson(const std::vector<int>& orders) {
    static const char* const suits[] = {"Spade", "Club", "Heart", "Diamond"};
    nlohmann::json deck = nlohmann::json::array();
    for (size_t i = 0; i < orders.size(); ++i)
        deck.push_back({{"suit", suits[i / 13 % 4]},
                        {"type", TypeName(static_cast<Type>(i % 13))},
                        {"Order", orders[i]}});
    return deck;
}

TEST_F(DecksTest, ADeckThatCannotBeDealtIsReportedWithItsFileAndIndexAndLeftOut) {
    std::vector<int> good(52), duplicate(52), outside(52);
    for (int i = 0; i < 52; ++i) good[i] = duplicate[i] = outside[i] = i;
    // Position 3 repeats the 4, which leaves 3 missing. Below, position 0 gets 52, beyond the last
    // valid Order, which shows up as a missing 0.
    duplicate[3] = 4;
    outside[0] = 52;
    std::vector<int> short_deck(good.begin(), good.end() - 1);
    const nlohmann::json json = {{"decks",
                                  {DeckJson(duplicate), DeckJson(good), DeckJson(short_deck),
                                   DeckJson(outside), "not a deck", nlohmann::json::array()}}};
    const CardDeckDatabase database = CardDeckDatabase::FromJson(json, "decks.json");
    // Just the good deck survives. It was at index 1 in the file and is now at 0, while the error
    // lines keep the index from the file so that the faulty entry can be found there.
    ASSERT_EQ(database.decks.size(), 1u);
    EXPECT_EQ(database.decks[0][7].Order, 7);
    std::vector<std::string> errors;
    for (const LogLine& line : lines)
        if (line.level == kError) errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "decks.json: deck 0 is left out: Deck 0 bị thiếu Order 3!",
                          "decks.json: deck 2 is left out: Deck 2 không đủ 52 lá bài! Hiện tại có 51 lá.",
                          "decks.json: deck 3 is left out: Deck 3 bị thiếu Order 0!",
                          "decks.json: deck 4 is left out: Deck 4 không đủ 52 lá bài! Hiện tại có 0 lá.",
                          "decks.json: deck 5 is left out: Deck 5 không đủ 52 lá bài! Hiện tại có 0 lá.",
                      }));
}

TEST_F(DecksTest, EveryShippedDeckIsValid) {
    const CardDeckDatabase database = CardDeckDatabase::Load();
    EXPECT_GE(database.decks.size(), 8u);
    for (const LogLine& line : lines) EXPECT_NE(line.level, kError) << line.text;
    for (int i = 0; i < static_cast<int>(database.decks.size()); ++i)
        EXPECT_FALSE(CardDeckDatabase::DeckProblem(database.decks[i], i).has_value()) << i;
}

// Deals deck `index` to a beginner and plays it in draw-one mode on the frame loop: automatic moves come
// as the game makes them, and whenever the table is still the player does what the hint says.
TEST_F(DecksTest, EveryShippedDeckIsWonByFollowingTheHints) {
    const CardDeckDatabase shipped = CardDeckDatabase::Load();
    for (int index = 0; index < static_cast<int>(shipped.decks.size()); ++index) {
        SCOPED_TRACE(::testing::Message() << "deck " << index);
        // Prefs outlive a Table, so the level is put back to 0 for each deck instead of carrying
        // over whatever the previous game stored.
        engine::Prefs::SetInt("LevelSoli", 0);
        Table table(static_cast<uint64_t>(index) + 1);
        // With a single deck in the database the deal has no other to pick, and numRd is checked
        // to be 0 before play starts.
        table.shell->deckDatabase.decks = {shipped.decks[index]};
        ASSERT_TRUE(table.Deal());
        ASSERT_EQ(table.game().numRd, 0);
        table.game().StartGame();
        int actions = 0;
        // The limit of 1000 counts the player's actions, so hints that go round in circles end the
        // loop and fail the Win check below with the count in its message.
        while (table.state() == Game::State::Playing && actions < 1000) {
            const int movesBefore = table.solitaire->movesService.Moves.Value();
            engine::Runtime::StepFrames(1);
            // The frame just stepped may have finished the game, and then there is no hint left to
            // ask for.
            if (table.state() != Game::State::Playing) break;
            if (table.solitaire->movesService.Moves.Value() != movesBefore) continue;  // an automatic move
            ASSERT_TRUE(ActOnHint(table.game(), table.solitaire->hintService)) << "the hints ran out";
            ++actions;
        }
        ASSERT_EQ(table.state(), Game::State::Win) << actions << " actions";
        // The shell counts the win some time after the state changes, so frames are stepped until
        // it does, up to the limit of 600.
        ASSERT_TRUE(engine::Runtime::StepUntil([&table] { return table.shell->gameWinCount == 1; }, 600));
        for (int f = 0; f < 4; ++f) EXPECT_EQ(table.foundation(f).Cards.size(), 13u);
    }
}

}  // namespace
}  // namespace solitaire_test
