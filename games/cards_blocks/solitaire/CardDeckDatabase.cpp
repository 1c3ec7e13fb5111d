/*
 * Holds fixed deals in memory and turns JSON into them, where a deck is a list of cards and each
 * card's Order is its slot in the deal. Reading runs from Load through FromJson to ReadEntry, and
 * DeckProblem then decides whether a deck enters the list. Decks can also be built in code:
 * AddNewDeck makes one with no slots set, FindAndUpdateOrder fills them card by card, and
 * ValidateDeck reports whether the result can be dealt. The editing methods change `decks` in
 * place and answer through the log, not through a return value.
 */
#include "games/cards_blocks/solitaire/CardDeckDatabase.h"

#include <fmt/format.h>

#include <array>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"

// Logs the bad index itself, so a caller only has to return.
bool CardDeckDatabase::IsDeckIndex(int deckIndex) const {
    if (deckIndex >= 0 && deckIndex < static_cast<int>(decks.size())) return true;
    engine::Log::Error("Deck index {0} không hợp lệ!", deckIndex);
    return false;
}

// Cards go in suit by suit, so a card first sits at suit * 13 + type: the Queen of Hearts (2, 11)
// is entry 37. Order stays -1 throughout, so DeckProblem refuses the deck until the slots are set.
void CardDeckDatabase::AddNewDeck() {
    std::vector<CardData> deck;
    deck.reserve(kDeckSize);
    for (int suit = 0; suit < Card::kSuitCount; ++suit)
        for (int type = 0; type < Card::kTypeCount; ++type)
            deck.emplace_back(static_cast<Card::Suits>(suit), static_cast<Card::Types>(type));
    decks.push_back(std::move(deck));
}

// Changes the first entry that matches and does not look at who else holds the slot. Swapping two
// cards therefore takes two calls, and between them the deck has a duplicate and a gap.
void CardDeckDatabase::FindAndUpdateOrder(Card::Types type, Card::Suits suit, int order, int deckIndex) {
    if (!IsDeckIndex(deckIndex)) return;
    for (CardData& entry : decks[deckIndex]) {
        if (entry.suit != suit || entry.type != type) continue;
        entry.Order = order;
        engine::Log::Info("Đã cập nhật Order của {0} {1} thành {2} trong Deck {3}", TypeName(type),
                          SuitName(suit), order, deckIndex);
        return;
    }
    engine::Log::Error("Không tìm thấy lá bài {0} {1} trong Deck {2}", TypeName(type), SuitName(suit),
                       deckIndex);
}

// With exactly 52 entries for 52 slots, a repeated or out-of-range Order must leave some slot
// empty, so looking for gaps finds those cases too. Two cards at 7 and none at 8 are reported as a
// missing 8.
std::optional<std::string> CardDeckDatabase::DeckProblem(const std::vector<CardData>& deck, int deckIndex) {
    if (static_cast<int>(deck.size()) != kDeckSize)
        return fmt::format("Deck {0} không đủ 52 lá bài! Hiện tại có {1} lá.", deckIndex, deck.size());
    std::array<bool, kDeckSize> held{};
    // The range test comes before the array access because an unset Order is -1.
    for (const CardData& entry : deck)
        if (entry.Order >= 0 && entry.Order < kDeckSize) held[entry.Order] = true;
    for (int order = 0; order < kDeckSize; ++order)
        if (!held[order]) return fmt::format("Deck {0} bị thiếu Order {1}!", deckIndex, order);
    return std::nullopt;
}

void CardDeckDatabase::ValidateDeck(int deckIndex) const {
    if (deckIndex < 0 || deckIndex >= static_cast<int>(decks.size())) {
        engine::Log::Error("Deck index {0} không hợp lệ!", deckIndex);
        return;
    }
    if (const auto problem = DeckProblem(decks[deckIndex], deckIndex)) {
        engine::Log::Error("{}", *problem);
        return;
    }
    engine::Log::Info("Deck {0} hợp lệ: đủ 52 lá và có đầy đủ Order từ 0 đến 51.", deckIndex);
}

// Slot 0 trades with 51 and 10 with 41, so a full permutation stays one and a second call restores
// it. Set all slots first: an unset -1 would turn into 52.
void CardDeckDatabase::ReverseOrders(int deckIndex) {
    if (!IsDeckIndex(deckIndex)) return;
    for (CardData& entry : decks[deckIndex]) entry.Order = kDeckSize - 1 - entry.Order;
    engine::Log::Info("Đã đảo ngược Order của tất cả lá bài trong Deck {0}.", deckIndex);
}

namespace {

std::optional<CardData> ReadEntry(engine::JsonReader& entry) {
    static const std::pair<const char*, Card::Suits> suits[] = {{"Spade", Card::Suits::Spade},
                                                                {"Club", Card::Suits::Club},
                                                                {"Heart", Card::Suits::Heart},
                                                                {"Diamond", Card::Suits::Diamond}};
    static const std::pair<const char*, Card::Types> types[] = {
        {"Ace", Card::Types::Ace},     {"Two", Card::Types::Two},     {"Three", Card::Types::Three},
        {"Four", Card::Types::Four},   {"Five", Card::Types::Five},   {"Six", Card::Types::Six},
        {"Seven", Card::Types::Seven}, {"Eight", Card::Types::Eight}, {"Nine", Card::Types::Nine},
        {"Ten", Card::Types::Ten},     {"Jack", Card::Types::Jack},   {"Queen", Card::Types::Queen},
        {"King", Card::Types::King}};
    CardData data(entry.Choice("suit", suits, Card::Suits::Spade),
                  entry.Choice("type", types, Card::Types::Ace));
    // An entry without an Order gets -1, which fills no slot, so DeckProblem rejects its deck.
    data.Order = entry.Int("Order", -1);
    return data;
}

}  // namespace

// A file that cannot be read gives an empty database, so the caller has to cope with `decks` being
// empty.
CardDeckDatabase CardDeckDatabase::Load(const std::string& relativePath) {
    const std::optional<nlohmann::json> json = engine::LoadJson(relativePath);
    if (!json) {
        engine::Log::Error("{}: the fixed decks could not be read; beginners get shuffled deals",
                           relativePath);
        return {};
    }
    return FromJson(*json, relativePath);
}

CardDeckDatabase CardDeckDatabase::FromJson(const nlohmann::json& json, const std::string& source) {
    CardDeckDatabase database;
    engine::JsonReader reader(json, source);
    const nlohmann::json* decks = reader.Array("decks");
    if (!decks) return database;
    for (size_t index = 0; index < decks->size(); ++index) {
        const nlohmann::json& entries = (*decks)[index];
        engine::JsonReader deckReader = reader.Nested(entries, fmt::format("decks[{}]", index));
        std::vector<CardData> deck;
        // A deck that is not an array stays empty here and is then refused by the count check,
        // with 0 cards in the message.
        if (entries.is_array()) {
            for (size_t card = 0; card < entries.size(); ++card) {
                engine::JsonReader entry = deckReader.Nested(entries[card], fmt::format("[{}]", card));
                if (auto data = ReadEntry(entry)) deck.push_back(*data);
            }
        }
        // `index` counts decks in the file, while `decks` closes the gaps: if file deck 1 is
        // refused, file deck 2 becomes decks[1].
        if (const auto problem = DeckProblem(deck, static_cast<int>(index))) {
            engine::Log::Error("{}: deck {} is left out: {}", source, index, *problem);
            continue;
        }
        database.decks.push_back(std::move(deck));
    }
    // Without a whole deck there is no game to deal: said with the file and the field.
    if (database.decks.empty()) reader.Report("decks: no playable deck; at least one is needed");
    return database;
}
