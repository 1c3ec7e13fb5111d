// Starting a match: which order the cards are dealt in (a seeded shuffle or a beginner's fixed deck),
// how the deal lays them out and how long its steps wait, the tutorial after a scene's first deal, and
// no second deal while one runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SolitaireTable.h"
#include "engine/prefs/Prefs.h"

namespace solitaire_test {
namespace {

// Runs whole deals on the headless frame loop and compares the card order with one worked out
// separately. Each test stores the player's level in Prefs and builds a seeded Table, then lets it
// deal, because level and seed together decide between a fixed deck and a shuffle. The expected
// order comes from a second generator with the same seed, so these tests also pin how many random
// draws the game makes before it shuffles or picks a deck. The frame length here turns counted
// frames into seconds.
constexpr double kFrame = engine::Runtime::kHeadlessFrame;

// Returns a copy, so an order taken before a restart can still be compared after it.
std::vector<Card*> DealtOrder(Table& table) {
    return table.game().Cards;
}

// The deal order a fixed deck gives: entry i puts the i-th created card at its Order.
std::vector<Card*> OrderOfDeck(Table& table, const std::vector<CardData>& deck) {
    // Slots start out null, and each Order has to lie in 0 to 51. A deck that misses a position
    // leaves a null there, which then fails the comparison.
    std::vector<Card*> order(52);
    for (size_t i = 0; i < deck.size(); ++i) order[deck[i].Order] = table.game().CardsSave[i];
    return order;
}

// Replays the shuffle from the creation order in CardsSave. The generator must be in the state the
// game's own had when its shuffle began. The swaps run from index 51 down to 1, each with a
// partner from 0 to i inclusive, so changing the direction or the range gives another order for
// the same seed.
std::vector<Card*> ShuffledBy(Table& table, engine::Rng probe) {
    std::vector<Card*> cards = table.game().CardsSave;
    for (int i = 51; i >= 1; --i) std::swap(cards[i], cards[probe.Range(0, i + 1)]);
    return cards;
}

TEST(GameDealTest, TheSameSeedDealsTheSameOrderAndRestartDealsItAgain) {
    engine::Prefs::SetInt("LevelSoli", 9);
    // Cards of two tables are different objects, so the runs are compared by suit and type rather
    // than by pointer.
    std::vector<Card::Suits> suits[2];
    std::vector<Card::Types> types[2];
    for (int run = 0; run < 2; ++run) {
        Table table(42);
        ASSERT_TRUE(table.Deal());
        for (const Card* card : table.game().Cards) {
            suits[run].push_back(card->Suit);
            types[run].push_back(card->Type);
        }
        EXPECT_EQ(DealtOrder(table), ShuffledBy(table, engine::Rng(42)))
            << "Fisher-Yates on the seeded source";
        const std::vector<Card*> dealt = DealtOrder(table);
        // A draw changes the stock and the waste, so the restart has a disturbed table to put
        // right.
        table.game().DrawCard();
        table.game().Restart();
        ASSERT_TRUE(
            engine::Runtime::StepUntil([&table] { return table.state() == Game::State::Playing; }, 600));
        EXPECT_EQ(DealtOrder(table), dealt);
        // The stock takes the first 24 cards of the order, which leaves index 23 on top.
        EXPECT_EQ(table.stock().TopCard(), dealt[23]);
    }
    EXPECT_EQ(suits[0], suits[1]);
    EXPECT_EQ(types[0], types[1]);
}

TEST(GameDealTest, TheDealLeavesTwentyFourInTheStockAndOneToSevenInTheTableaus) {
    engine::Prefs::SetInt("LevelSoli", 12);
    Table table(3);
    ASSERT_TRUE(table.Deal());
    const std::vector<Card*>& cards = table.game().Cards;
    ASSERT_EQ(table.stock().Cards.size(), 24u);
    EXPECT_EQ(table.stock().TopCard(), cards[23]);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(table.stock().Cards[i], cards[i]);
        EXPECT_FALSE(cards[i]->IsFaceUp.Value());
    }
    // The tableaus are filled from the end of the order: tableau 0 gets card 51, tableau 1 gets 50
    // and 49, and tableau 6 ends with card 24. These 28 cards and the stock's 24 make up the 52.
    int next = 51;
    for (int t = 0; t < 7; ++t) {
        const Pile& tableau = table.tableau(t);
        ASSERT_EQ(tableau.Cards.size(), static_cast<size_t>(t + 1));
        for (int j = 0; j <= t; ++j) {
            EXPECT_EQ(tableau.Cards[j], cards[next--]) << t << " " << j;
            // Only the last card laid on each tableau is face up.
            EXPECT_EQ(tableau.Cards[j]->IsFaceUp.Value(), j == t);
        }
    }
    EXPECT_FALSE(table.waste().HasCards());
    table.game().DrawCard();
    EXPECT_EQ(table.waste().TopCard(), cards[23]);
}

TEST(GameDealTest, BeginnersGetARandomFixedDeckThenTheNextWrappingRound) {
    const CardDeckDatabase decks = CardDeckDatabase::Load();
    ASSERT_GE(decks.decks.size(), 8u);
    const int count = static_cast<int>(decks.decks.size());
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        engine::Prefs::SetInt("LevelSoli", level);
        Table table(100 + level);
        // The decks have to be in place before the first deal, which picks its round from them.
        table.shell->deckDatabase = decks;
        // A fresh generator with the table's seed gives the same first draw as the game, so the
        // starting round can be foretold.
        const int first = engine::Rng(100 + level).Range(0, count);
        // One match more than there are decks, so the round wraps and returns to its start. With 8
        // decks and a first round of 5 the rounds are 5, 6, 7, 0 and so on up to 4, then 5 again.
        for (int match = 0; match <= count; ++match) {
            ASSERT_TRUE(table.Deal());
            const int expected = (first + match) % count;
            EXPECT_EQ(table.game().numRd, expected);
            EXPECT_EQ(DealtOrder(table), OrderOfDeck(table, decks.decks[expected]));
        }
        // A restart deals the same deck again without moving on.
        const int numRd = table.game().numRd;
        table.game().Restart();
        ASSERT_TRUE(
            engine::Runtime::StepUntil([&table] { return table.state() == Game::State::Playing; }, 600));
        EXPECT_EQ(table.game().numRd, numRd);
        EXPECT_EQ(DealtOrder(table), OrderOfDeck(table, decks.decks[numRd]));
    }
}

TEST(GameDealTest, FromLevelFourAFixedDeckComesOnlyWhenTheDrawIsAtMostOneFifth) {
    const CardDeckDatabase decks = CardDeckDatabase::Load();
    // Seeds whose first draw lies on either side of the threshold.
    uint64_t low = 0, high = 0;
    // Zero stands for "not found yet", which is why the seeds start at 1. The bound of 1000 ends
    // the search if one side never turns up, and the assertion below then fails.
    for (uint64_t seed = 1; (!low || !high) && seed < 1000; ++seed) {
        const float value = engine::Rng(seed).Value();
        if (value <= 0.2f && !low) low = seed;
        if (value > 0.2f && !high) high = seed;
    }
    ASSERT_TRUE(low && high);
    struct Case {
        int level;
        uint64_t seed;
        bool fixed;
    };
    // Levels 4 and 8 are the two ends of the range in which the draw decides. Level 9 with a low
    // draw shows that above this range the draw no longer brings a fixed deck.
    for (const Case& c : {Case{4, low, true}, Case{4, high, false}, Case{8, low, true}, Case{8, high, false},
                          Case{9, low, false}, Case{20, high, false}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " seed " << c.seed);
        engine::Prefs::SetInt("LevelSoli", c.level);
        Table table(c.seed);
        table.shell->deckDatabase = decks;
        ASSERT_TRUE(table.Deal());
        EXPECT_EQ(table.game().levelNow, c.level);
        // numRd is -1 after a shuffled deal, and otherwise the index of the deck that was dealt.
        EXPECT_EQ(table.game().numRd != -1, c.fixed);
        if (c.fixed) {
            EXPECT_EQ(DealtOrder(table), OrderOfDeck(table, decks.decks[table.game().numRd]));
        }
    }
}

TEST(GameDealTest, WithoutADealableDeckABeginnerGetsAShuffledDeal) {
    engine::Prefs::SetInt("LevelSoli", 0);
    Table table(11);
    table.shell->deckDatabase = {};
    ASSERT_TRUE(table.Deal());
    EXPECT_EQ(table.game().numRd, -1);
    // Matching a generator fresh from seed 11 also shows that no random number was used up before
    // the shuffle.
    EXPECT_EQ(DealtOrder(table), ShuffledBy(table, engine::Rng(11)));
}

TEST(GameDealTest, TheDealWaitsTheCardAnimationPlusFiftyMillisecondsBetweenItsSteps) {
    engine::Prefs::SetInt("LevelSoli", 10);
    Table table(5);
    // 550 is the card animation of 0.5 s, or 500 ms, plus 50.
    EXPECT_EQ(table.game().DealWaitMilliseconds(), 550);
    table.game().NewMatch();
    EXPECT_EQ(table.state(), Game::State::Dealing);
    EXPECT_TRUE(table.audio.sfx.empty());
    int frames = 0;
    // The frame count runs on through all the calls, so the times below are measured from the
    // start of the match. The cap of 1000 turns a deal that stalls into a failed check instead of
    // an endless loop.
    auto stepUntil = [&frames](const std::function<bool()>& condition) {
        while (!condition() && frames < 1000) {
            engine::Runtime::StepFrames(1);
            ++frames;
        }
    };
    stepUntil([&] { return table.audio.Count("Shuffle") == 1; });
    // A wait can end only on a frame, so it may be off by up to one. The later checks allow two
    // and then three frames because these roundings add up.
    EXPECT_NEAR(frames * kFrame, 0.55, kFrame + 1e-6);
    EXPECT_EQ(table.audio.sfx.back(), (PlayedSound{"Shuffle", 0.5f}));
    EXPECT_EQ(table.stock().Cards.size(), 0u);

    stepUntil([&] { return table.audio.Count("Deal") == 1; });
    EXPECT_NEAR(frames * kFrame, 1.10, 2 * kFrame + 1e-6);
    EXPECT_EQ(table.audio.sfx.back(), (PlayedSound{"Deal", 1.f}));
    // All 52 cards pass through the stock first, and the 28 for the tableaus then leave it one by
    // one.
    EXPECT_EQ(table.stock().Cards.size(), 52u);

    stepUntil([&] { return table.tableau(0).HasCards(); });
    const int firstCard = frames;
    EXPECT_NEAR(frames * kFrame, 1.65, 3 * kFrame + 1e-6);
    stepUntil([&] { return table.tableau(1).HasCards(); });
    EXPECT_EQ(frames - firstCard, 3) << "three frames a card";
    stepUntil([&] { return table.state() == Game::State::Playing; });
    // The first card has already landed, so 27 more take 81 frames, and 3 more pass after the last
    // one before play begins.
    EXPECT_EQ(frames - firstCard, 28 * 3);
}

TEST(GameDealTest, TheTutorialOpensOnlyAfterAScenesFirstDealAtLevelZero) {
    struct Case {
        int level;
        bool opens;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{5, false}}) {
        SCOPED_TRACE(c.level);
        engine::Prefs::SetInt("LevelSoli", c.level);
        Table table(9);
        ASSERT_TRUE(table.Deal());
        EXPECT_EQ(table.hud->IsTutorialOpen(), c.opens);
        EXPECT_EQ(table.game().isShowTut, c.opens);
        // Closed by hand, so that a tutorial found open at the end could only have been opened
        // again by a later deal.
        table.hud->OnClickBtnCloseTut();
        ASSERT_TRUE(table.Deal());
        table.game().Restart();
        ASSERT_TRUE(
            engine::Runtime::StepUntil([&table] { return table.state() == Game::State::Playing; }, 600));
        EXPECT_FALSE(table.hud->IsTutorialOpen()) << "never again in the same scene";
    }
}

TEST(GameDealTest, NoSecondDealStartsWhileOneRuns) {
    engine::Prefs::SetInt("LevelSoli", 10);
    Table table(21);
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::Log::Level level, const std::string& text) {
        // Counts only the solitaire's own warnings, so one from elsewhere in the engine cannot
        // upset the total.
        if (level == engine::Log::Level::Warn && text.rfind("solitaire:", 0) == 0) warnings.push_back(text);
    });
    table.game().NewMatch();
    const std::vector<Card*> dealing = DealtOrder(table);
    // At 60 frames a second the first tableau card lands near frame 99 (1.65 s) and the 28 cards
    // take about 84 frames, so frame 110 falls among them.
    engine::Runtime::StepFrames(110);  // into the tableau cards
    ASSERT_TRUE(table.tableau(0).HasCards());
    // One request comes through the command and one by a direct call. Each has to be turned down
    // with one warning, which makes the two expected below.
    table.game().NewMatchCommand.Execute();
    table.game().Restart();
    // The sink refers to a local vector, so it is removed before an assertion below can leave the
    // test early.
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(DealtOrder(table), dealing);
    ASSERT_TRUE(engine::Runtime::StepUntil([&table] { return table.state() == Game::State::Playing; }, 600));
    // The final counts show that the running deal finished undisturbed: 24 cards in the stock and
    // 28 on the tableaus, none lost or dealt twice.
    EXPECT_EQ(table.stock().Cards.size(), 24u);
    int onTableaus = 0;
    for (int t = 0; t < 7; ++t) onTableaus += static_cast<int>(table.tableau(t).Cards.size());
    EXPECT_EQ(onTableaus, 28);
}

TEST(GameDealTest, ADealAskedBeforeTheTableIsLaidIsIgnored) {
    RecordingAudio audio;
    RecordingSpawner spawner;
    // Built without the Table helper, so the game has been given no piles or cards. Both calls
    // must return without changing the state or playing a sound.
    SolitaireEngine solitaire(audio, spawner, nullptr);
    solitaire.game.NewMatch();
    solitaire.game.Restart();
    EXPECT_EQ(solitaire.gameState.State.Value(), Game::State::Home);
    EXPECT_TRUE(audio.sfx.empty());
}

}  // namespace
}  // namespace solitaire_test
