/*
 * Works out what a card may do from its face-up flag and its place in the pile it points to. Init
 * sets the suit and type, which Reset leaves alone while it clears the state of play. A card
 * without a pile is neither moveable nor drawable.
 */
#include "games/cards_blocks/solitaire/Card.h"

#include <fmt/format.h>

#include "games/cards_blocks/solitaire/Pile.h"

std::vector<std::string> Card::SpriteNames(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

std::vector<engine::Color> Card::DefaultColors() {
    const engine::Color black{0.1f, 0.1f, 0.12f, 1}, red{0.82f, 0.1f, 0.12f, 1};
    // In the order of Suits: Spade and Club black, Heart and Diamond red.
    return {black, black, red, red};
}

void Card::Init(Suits suit, Types type) {
    Suit = suit;
    Type = type;
}

// Clears just the card's pointer to its pile; the pile's own list is not changed here.
void Card::Reset(engine::Vector3 position) {
    Pile = nullptr;
    IsFaceUp = false;
    Position = position;
    Order = 0;
    Alpha = 1.f;
    IsVisible = true;
    IsInteractable = true;
    DragOrigin = {};
    DragOffset = {};
    OrderToRestore = 0;
    IsDragged = false;
    ShowHintLight(false);
    isMoveAutoFoundation = false;
}

bool Card::IsOnTop() const {
    return Pile && Pile->TopCard() == this;
}

bool Card::IsOnBottom() const {
    return Pile && Pile->BottomCard() == this;
}

// The waste gives up its top card alone, while in other piles a face-up card under others may be
// moved too.
bool Card::IsMoveable() const {
    if (!Pile) return false;
    if (Pile->IsWaste()) return IsOnTop() && IsFaceUp;
    return IsFaceUp;
}

bool Card::IsDrawable() const {
    return Pile && Pile->IsStock() && IsOnTop() && !IsFaceUp;
}

// Types count from 0, so Two (1) gives 2 and Ten (9) gives 10; Jack, Queen and King give 10 and
// the Ace 11.
int Card::GetValue() const {
    if (Type == Types::Ace) return 11;
    if (Type >= Types::Jack) return 10;
    return static_cast<int>(Type) + 1;
}

void Card::ShowHintLight(bool shown) {
    if (engine::GameObject* light = objLightHint.get()) light->SetActive(shown);
}

void Card::ShakeCard() {
    shakeSequence.Restart(true);
}

std::string Card::ToString() const {
    return fmt::format("{0} {1}", SuitName(Suit), TypeName(Type));
}

const char* SuitName(Card::Suits suit) {
    static const char* const names[] = {"Spade", "Club", "Heart", "Diamond"};
    // A value outside the enum gives "?" instead of reading past the table.
    const auto index = static_cast<size_t>(suit);
    return index < 4 ? names[index] : "?";
}

const char* TypeName(Card::Types type) {
    static const char* const names[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                        "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    const auto index = static_cast<size_t>(type);
    return index < 13 ? names[index] : "?";
}
