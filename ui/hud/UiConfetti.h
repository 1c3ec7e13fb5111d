#pragma once
// Confetti over the UI: Play() throws a burst of small coloured paper pieces up and out from the
// object's centre; they fall, spin and fade away within `lifetime` seconds of game time. Taps pass
// through. A fixed seed makes every burst repeat exactly.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/ui/Graphic.h"

class UiConfetti : public engine::Graphic {
public:
    int count = 60;
    float speed = 1400;    // reference pixels per second; each piece gets between half and all of it
    float gravity = 2600;  // reference pixels per second squared
    float lifetime = 1.6f;
    engine::Vector2 pieceSize{22, 12};
    std::vector<engine::Color> colors{{0.95f, 0.3f, 0.35f, 1},
                                      {1.f, 0.78f, 0.2f, 1},
                                      {0.3f, 0.75f, 0.95f, 1},
                                      {0.45f, 0.85f, 0.45f, 1},
                                      {0.75f, 0.45f, 0.95f, 1}};
    uint32_t seed = 1;

    UiConfetti() { raycastTarget = false; }
    void Play();
    int aliveCount() const { return static_cast<int>(pieces_.size()); }

    void Update() override;
    void Draw(engine::UIDrawContext& ctx) override;

private:
    struct Piece {
        engine::Vector2 position, velocity;  // local reference pixels
        float angle = 0, spin = 0;           // degrees, degrees per second
        engine::Color color;
        float age = 0;
    };
    std::vector<Piece> pieces_;
    std::mt19937 random_;
    bool seeded_ = false;
};
