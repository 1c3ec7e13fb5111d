#pragma once
// One of the 52 cards of the table: what it is, where its view should go, and the pile that lists it.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "games/cards_blocks/solitaire/Reactive.h"

class Pile;

class Card {
public:
    enum class Suits : uint8_t { Spade = 0, Club = 1, Heart = 2, Diamond = 3 };
    enum class Types : uint8_t {
        Ace = 0,
        Two,
        Three,
        Four,
        Five,
        Six,
        Seven,
        Eight,
        Nine,
        Ten,
        Jack,
        Queen,
        King
    };
    static constexpr int kSuitCount = 4;
    static constexpr int kTypeCount = 13;

    // The card animation's timing; the art lists come with the card views.
    struct Config {
        float AnimationDuration = 0.5f;
        float AnimationDurationCopy = 0.5f;
    };

    Suits Suit = Suits::Spade;
    Types Type = Types::Ace;
    ReactiveProperty<bool> IsFaceUp{false};
    ReactiveProperty<engine::Vector3> Position{};
    ReactiveProperty<int> Order{0};
    ReactiveProperty<float> Alpha{1.f};
    ReactiveProperty<bool> IsVisible{true};
    ReactiveProperty<bool> IsInteractable{true};
    ::Pile* Pile = nullptr;  // not owned
    engine::Vector3 DragOrigin{};
    engine::Vector3 DragOffset{};
    int OrderToRestore = 0;
    bool IsDragged = false;
    bool isMoveAutoFoundation = false;
    bool isMoveEndDrag = false;
    bool isMoveDone = false;
    bool isPlayFx = false;
    engine::Ref<engine::GameObject> objLightHint;  // set by the card view
    engine::Sequence shakeSequence;                // prepared by the card view

    void Init(Suits suit, Types type);
    void Reset(engine::Vector3 position);
    void Flip() { IsFaceUp = !IsFaceUp.Value(); }

    bool IsInPile() const { return Pile != nullptr; }
    bool IsOnTop() const;
    bool IsOnBottom() const;
    bool IsMoveable() const;
    bool IsDrawable() const;
    bool IsRed() const { return Suit == Suits::Heart || Suit == Suits::Diamond; }
    int GetValue() const;
    void ShowHintLight(bool shown);
    void ShakeCard();
    std::string ToString() const;
};

const char* SuitName(Card::Suits suit);
const char* TypeName(Card::Types type);
