#pragma once
// The card firework of a won match: one card after another, King to Ace, leaps to a random point of
// the table, spinning, and ends in a burst.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class CardPresenter;

class CardMovement : public engine::Behaviour {
public:
    static constexpr const char* kStartSound = "firework_move";
    static constexpr int kFirstBurstSound = 2;  // the bursts play "firework_2" to "firework_5"
    static constexpr int kLastBurstSound = 5;

    engine::Vector2 targetAreaMin{-5, -3};
    engine::Vector2 targetAreaMax{5, 3};
    float jumpPower = 3;
    float duration = 1;        // seconds of one card's jump
    float cardDelay = 0.1f;    // seconds between two cards
    float minDuration = 0.4f;  // seconds of one spin of a card that travels far
    float maxDuration = 1;     // ... of a card that travels no distance
    bool isPlaySoundFirework = false;

    engine::Routine DoJumpAllCards();
    void MoveStart();
    // Seconds of one full turn of a card that travels `distance`.
    float TurnSeconds(float distance) const;

private:
    void Launch(CardPresenter& view, engine::Vector3 target);
    void Burst(CardPresenter& view);
};
