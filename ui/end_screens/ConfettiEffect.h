#pragma once
// Confetti over a screen: Play() throws a burst of small spinning paper pieces up from the lower part
// of the object's rect; they fall back under gravity and fade out. Game time; drawn in the UI, so it
// shows above the screen's panels. The pointer passes through.
#include <cstdint>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/util/Random.h"

class ConfettiEffect : public engine::Graphic {
public:
    int count = 140;
    float lifetime = 2.4f;                   // seconds
    float gravity = 1900;                    // reference px per second squared
    float speedMin = 1300, speedMax = 2300;  // reference px per second
    float pieceSize = 26;                    // reference px
    std::vector<engine::Color> colors{{1.f, 0.36f, 0.42f, 1},
                                      {1.f, 0.78f, 0.2f, 1},
                                      {0.3f, 0.78f, 1.f, 1},
                                      {0.45f, 0.9f, 0.5f, 1},
                                      {0.78f, 0.5f, 1.f, 1}};
    uint64_t seed = 7;          // the pieces' random stream, so bursts repeat exactly
    bool playOnEnable = false;  // a burst each time the object is shown

    void Play();
    int aliveCount() const { return static_cast<int>(pieces_.size()); }

    void OnEnable() override;
    void Update() override;
    void Draw(engine::UIDrawContext& ctx) override;
    bool HitTest(engine::Vector2, const engine::Affine2&) const override { return false; }

private:
    struct Piece {
        engine::Vector2 position, velocity;  // local to the rect's pivot
        float angle = 0, spin = 0;           // degrees, degrees per second
        engine::Color color;
        float age = 0;
    };
    std::vector<Piece> pieces_;
    engine::Rng random_{7};
    bool seeded_ = false;
};
