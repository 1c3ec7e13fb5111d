// Random legal play over many seeds (taps, drops on accepting piles, draws in both modes, refills,
// undos, the automatic moves and the play-out) never loses or copies a card, and every pile keeps its
// rules after every step.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SolitaireTable.h"
#include "engine/prefs/Prefs.h"

namespace solitaire_test {
namespace {

// What must hold after every step; the first broken rule, or empty.
std::string BrokenRule(Table& table) {
    std::set<const Card*> seen;
    size_t listed = 0;
    for (Pile* pile : table.AllPiles()) {
        const int count = static_cast<int>(pile->Cards.size());
        for (int i = 0; i < count; ++i) {
            const Card* card = pile->Cards[i];
            ++listed;
            if (!seen.insert(card).second) return card->ToString() + " lies twice";
            if (card->Pile != pile) return card->ToString() + " names another pile than the one listing it";
            if (card->Order.Value() != i) return card->ToString() + " has an order other than its index";
            // A stack shows its two top cards; a fanned pile always its three fanned ones and never a
            // card below its six top ones (between, what its removals left).
            bool shown = true;
            bool either = false;
            if (pile->Arrangement == Pile::CardArrangement::Stack) shown = i >= count - 2;
            if (pile->Arrangement == Pile::CardArrangement::TopThree) {
                shown = i >= count - 3;
                either = i >= count - 6 && !shown;
            }
            if (card->IsVisible.Value() != card->IsInteractable.Value() ||
                (!either && card->IsVisible.Value() != shown))
                return card->ToString() + " breaks the window of its " + pile->ToString();
            if (pile->IsFoundation()) {
                if (static_cast<int>(card->Type) != i || card->Suit != pile->Cards[0]->Suit)
                    return card->ToString() + " breaks its foundation's rise";
                if (!card->IsFaceUp.Value()) return card->ToString() + " lies face down on a foundation";
            }
        }
    }
    if (listed != 52 || seen.size() != 52) return "the piles hold " + std::to_string(listed) + " cards";
    return "";
}

struct Drop {
    Card* card;
    Pile* target;
};

// Every drop a player could make: a card they can pick up onto a pile that takes it.
std::vector<Drop> PossibleDrops(Table& table) {
    std::vector<Drop> drops;
    for (Pile* pile : table.AllPiles())
        for (Card* card : pile->Cards) {
            if (!card->IsMoveable() || !card->IsInteractable.Value()) continue;
            for (Pile* target : table.AllPiles())
                if (target != pile && target->CanAddCard(card)) drops.push_back({card, target});
        }
    return drops;
}

std::vector<Card*> PickableCards(Table& table) {
    std::vector<Card*> cards;
    for (Pile* pile : table.AllPiles())
        for (Card* card : pile->Cards)
            if (card->IsMoveable() && card->IsInteractable.Value()) cards.push_back(card);
    return cards;
}

// One random action of a player; the game's own automatic moves follow on the frame loop.
void Act(Table& table, engine::Rng& random) {
    Game& game = table.game();
    game.StartGame();
    // Half the actions follow the hint, so that many matches reach the win and its play-out.
    switch (random.Range(0, 10)) {
        case 0: {  // a tap on a card
            const std::vector<Card*> cards = PickableCards(table);
            if (!cards.empty()) game.MoveCard(cards[random.PickIndex(cards.size())], nullptr);
            break;
        }
        case 1:
        case 2: {  // a drag and drop
            const std::vector<Drop> drops = PossibleDrops(table);
            if (drops.empty()) break;
            const Drop& drop = drops[random.PickIndex(drops.size())];
            game.MoveCard(drop.card, drop.target, false, false, true);
            break;
        }
        case 3:  // a tap on the stock
            if (Card* top = table.stock().TopCard(); top && top->IsDrawable()) {
                game.DrawCard();
            } else {
                game.RefillStock();
            }
            break;
        case 4:
            table.solitaire->gameControls.UndoCommand.Execute();
            break;
        case 5:  // the hint button itself: its copies come and go while play goes on
            table.solitaire->gameControls.HintCommand.Execute();
            break;
        default:
            ActOnHint(game, table.solitaire->hintService);
            break;
    }
}

TEST(RandomPlayTest, NoCardIsEverLostOrCopiedAndEveryPileKeepsItsRules) {
    const CardDeckDatabase decks = CardDeckDatabase::Load();
    int won = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        // Every third match a beginner's deck, which the hints win.
        engine::Prefs::SetInt("LevelSoli", seed % 3 == 0 ? 0 : 9);
        Table table(seed);
        table.shell->deckDatabase = decks;
        engine::Rng random(seed * 7919);
        table.solitaire->options.DrawThree = seed % 2 == 0;
        ASSERT_TRUE(table.Deal());
        ASSERT_EQ(BrokenRule(table), "");
        for (int step = 0; step < 800 && table.shell->gameWinCount == 0; ++step) {
            if (table.state() == Game::State::Playing) Act(table, random);
            ASSERT_EQ(BrokenRule(table), "") << "after step " << step;
            engine::Runtime::StepFrames(1);
            ASSERT_EQ(BrokenRule(table), "") << "after the frame of step " << step;
        }
        if (table.state() == Game::State::Win) {
            ASSERT_TRUE(
                engine::Runtime::StepUntil([&table] { return table.shell->gameWinCount == 1; }, 2000));
            ASSERT_EQ(BrokenRule(table), "");
            ++won;
        }
    }
    RecordProperty("won", won);
    EXPECT_GE(won, 5) << "the play-out is part of what is tried";
}

}  // namespace
}  // namespace solitaire_test
