/*
 * Simulates and draws confetti as plain records in one vector, with no game object per piece. Play
 * appends a burst, Update moves the pieces and drops those whose age reaches lifetime, and Draw
 * turns each one into a rotated quad. Bursts may overlap, since Play keeps the pieces already in
 * the air.
 */
#include "ui/hud/UiConfetti.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

void UiConfetti::Play() {
    // Seeded at the first burst only: later ones carry on from the generator's state, and a seed
    // changed after that has no effect.
    if (!seeded_) {
        random_.seed(seed);
        seeded_ = true;
    }
    // unit spans 0 to 1, so the angle below runs from 0.15 * 180 = 27 to 0.85 * 180 = 153 degrees.
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < count; ++i) {
        // Upwards in a wide fan, so the pieces rise, open out and rain down.
        const float angle = engine::kPi * (0.15f + 0.7f * unit(random_));
        const float pace = speed * (0.5f + 0.5f * unit(random_));
        Piece piece;
        piece.velocity = {std::cos(angle) * pace, std::sin(angle) * pace};
        piece.angle = 360 * unit(random_);
        piece.spin = 720 * (unit(random_) - 0.5f);
        // The modulo catches a product that rounds up to colors.size(), one past the end.
        piece.color = colors.empty()
                          ? color
                          : colors[static_cast<size_t>(unit(random_) * colors.size()) % colors.size()];
        pieces_.push_back(piece);
    }
}

void UiConfetti::Update() {
    const float dt = engine::Time::deltaTime;
    if (dt <= 0 || pieces_.empty()) return;
    for (Piece& piece : pieces_) {
        piece.age += dt;
        piece.velocity.y -= gravity * dt;
        piece.position += piece.velocity * dt;
        piece.angle += piece.spin * dt;
    }
    std::erase_if(pieces_, [this](const Piece& piece) { return piece.age >= lifetime; });
}

void UiConfetti::Draw(engine::UIDrawContext& ctx) {
    const float tint = DrawColor(ctx).a;
    for (const Piece& piece : pieces_) {
        // Full colour for most of its life, then fading out.
        const float fade = std::clamp((lifetime - piece.age) / (lifetime * 0.4f), 0.f, 1.f);
        // With a lifetime of 1.6 the fade takes the last 0.64 seconds: at age 1.28 it is 0.32 /
        // 0.64 = 0.5.
        engine::Color c = piece.color;
        c.a *= fade * tint;
        if (c.a <= 0) continue;
        const float radians = piece.angle * engine::kPi / 180;
        const engine::Vector2 along{std::cos(radians) * pieceSize.x / 2, std::sin(radians) * pieceSize.x / 2};
        const engine::Vector2 across{-std::sin(radians) * pieceSize.y / 2,
                                     std::cos(radians) * pieceSize.y / 2};
        const engine::Vector2 corners[4] = {
            ctx.Point(piece.position - along - across), ctx.Point(piece.position + along - across),
            ctx.Point(piece.position + along + across), ctx.Point(piece.position - along + across)};
        ctx.painter.FillQuad(corners, c);
    }
}
