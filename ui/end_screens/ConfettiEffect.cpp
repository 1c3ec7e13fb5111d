/*
 * Throws bursts of paper pieces up from the lower part of its rect and lets them fall, turn and
 * fade. Play adds a burst to the pieces still in flight, Update moves and retires them, and Draw
 * paints each as one quad.
 */
#include "ui/end_screens/ConfettiEffect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void ConfettiEffect::Play() {
    // Seeded on the first burst only: later bursts continue the sequence and so differ from it,
    // and a later change of seed has no effect.
    if (!seeded_) {
        random_.Seed(seed);
        seeded_ = true;
    }
    engine::RectTransform* rect = rectTransform();
    const engine::Rect area = rect ? rect->rect() : engine::Rect{-540, -960, 1080, 1920};
    for (int i = 0; i < count; ++i) {
        Piece piece;
        piece.position = {area.x + area.width * random_.Range(0.1f, 0.9f), area.y + area.height * 0.25f};
        // 90 degrees is straight up, so pieces fan out up to 35 degrees to either side.
        const float angle = random_.Range(55.f, 125.f) * engine::kPi / 180.f;
        const float speed = random_.Range(speedMin, speedMax);
        piece.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        piece.angle = random_.Range(0.f, 360.f);
        piece.spin = random_.Range(-540.f, 540.f);
        piece.color = colors.empty() ? color : colors[static_cast<size_t>(random_.PickIndex(colors.size()))];
        pieces_.push_back(piece);
    }
}

void ConfettiEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ConfettiEffect::Update() {
    const float dt = engine::Time::deltaTime;
    // While game time stands still the pieces hang in place, still drawn.
    if (dt <= 0 || pieces_.empty()) return;
    for (Piece& piece : pieces_) {
        piece.age += dt;
        piece.velocity.y -= gravity * dt;
        // A power of dt keeps the drag independent of frame rate: 40% of the sideways speed is
        // left after one second, however many frames it took.
        piece.velocity.x *= std::pow(0.4f, dt);  // the air slows the sideways drift
        piece.position = piece.position + piece.velocity * dt;
        piece.angle += piece.spin * dt;
    }
    std::erase_if(pieces_, [this](const Piece& piece) { return piece.age >= lifetime; });
}

void ConfettiEffect::Draw(engine::UIDrawContext& ctx) {
    const float half = pieceSize / 2;
    for (const Piece& piece : pieces_) {
        const float fadeFrom = lifetime * 0.7f;
        // Full strength for 70% of the lifetime, then a linear fade: with a lifetime of 2, age 1.7
        // gives 0.5.
        float alpha = piece.age < fadeFrom ? 1.f : 1.f - (piece.age - fadeFrom) / (lifetime - fadeFrom);
        engine::Color c = piece.color * color;
        c.a *= alpha * ctx.alpha;
        // A paper strip: wider than tall, turning; its height swings to look like it flutters.
        const float radians = piece.angle * engine::kPi / 180.f;
        const float cosA = std::cos(radians), sinA = std::sin(radians);
        // The half-height swings between 0.35 and 0.65 of half, peaking at 45 degrees and every
        // quarter turn after.
        const float w = half, h = half * (0.35f + 0.3f * std::fabs(std::sin(radians * 2)));
        const engine::Vector2 offsets[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        engine::Vector2 corners[4];
        for (int k = 0; k < 4; ++k) {
            engine::Vector2 local{piece.position.x + offsets[k].x * cosA - offsets[k].y * sinA,
                                  piece.position.y + offsets[k].x * sinA + offsets[k].y * cosA};
            corners[k] = ctx.Point(local);
        }
        ctx.painter.FillQuad(corners, c);
    }
}
