#pragma once
// One of the 52 cards of the table: what it is, where its view should go, and the pile that lists it.
#include <cstdint>
#include <string>
#include <vector>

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

    // The card animation's timing and face style 0. Art is named by sprite name; a picture that does
    // not exist is drawn from its name by the card view.
    struct Config {
        float AnimationDuration = 0.5f;
        float AnimationDurationCopy = 0.5f;
        std::vector<engine::Color> Colors = DefaultColors();  // per suit
        std::vector<std::string> SuitSprites = SpriteNames("soli_face0_suit_", 4);
        std::vector<std::string> TypeSprites = SpriteNames("soli_face0_rank_", 13);
        std::vector<std::string> BgSpritesJQK = SpriteNames("soli_face0_jqk_back_", 4);
        std::vector<std::string> SuitSpritesJQK = SpriteNames("soli_face0_jqk_", 6);
        std::string CardBG = "soli_face0_front";
    };
    // Face style 1.
    struct DataCard1 {
        std::vector<engine::Color> Colors = DefaultColors();
        std::vector<std::string> SuitSpritesBig = SpriteNames("soli_face1_suit_big_", 4);
        std::vector<std::string> SuitSpritesSmall = SpriteNames("soli_face1_suit_small_", 4);
        std::vector<std::string> TypeSprites = SpriteNames("soli_face1_rank_", 13);
        std::vector<std::string> SuitSpritesJQK = SpriteNames("soli_face1_jqk_", 6);
        std::string CardBG = "soli_face1_front";
    };
    // Face style 2: black and red ranks, a front for each colour.
    struct DataCard2 {
        std::vector<engine::Color> Colors = DefaultColors();
        std::vector<std::string> SuitSprites = SpriteNames("soli_face2_suit_", 4);
        std::vector<std::string> TypeSpritesBlack = SpriteNames("soli_face2_rank_black_", 13);
        std::vector<std::string> TypeSpritesRed = SpriteNames("soli_face2_rank_red_", 13);
        std::vector<std::string> SuitSpritesJQK = SpriteNames("soli_face2_jqk_", 6);
        std::vector<std::string> CardBG = {"soli_face2_front_black", "soli_face2_front_red"};
    };
    // "prefix1" to "prefixN".
    static std::vector<std::string> SpriteNames(const std::string& prefix, int count);
    static std::vector<engine::Color> DefaultColors();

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
