#include "games/cards_blocks/solitaire/CardArt.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Geometry.h"

using engine::Color;
using engine::Vector2;

namespace CardArt {
namespace {

constexpr Color kBlack{0.1f, 0.1f, 0.12f, 1};
constexpr Color kRed{0.82f, 0.1f, 0.12f, 1};
constexpr Color kCardWhite{0.98f, 0.97f, 0.94f, 1};
constexpr Color kEdge{0.55f, 0.55f, 0.58f, 1};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The number at the end of a name ("soli_face1_rank_10" gives 10); none without one.
std::optional<int> TrailingNumber(const std::string& sprite) {
    size_t start = sprite.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(sprite[start - 1]))) --start;
    if (start == sprite.size() || sprite.size() - start > 4) return std::nullopt;
    return std::stoi(sprite.substr(start));
}

// "soli_face0_" ... "soli_face2_": the part after the style, or empty for another name.
std::string FacePart(const std::string& sprite) {
    if (!StartsWith(sprite, "soli_face") || sprite.size() < 11 || sprite[10] != '_') return {};
    return sprite.substr(11);
}

Piece Polygon(std::vector<Vector2> points, Color color) {
    Piece piece;
    piece.points = std::move(points);
    piece.color = color;
    return piece;
}

Piece Text(std::string text, Vector2 at, float size, Color color) {
    Piece piece;
    piece.kind = Piece::Kind::Text;
    piece.text = std::move(text);
    piece.at = at;
    piece.textSize = size;
    piece.color = color;
    return piece;
}

std::vector<Vector2> Rounded(Vector2 size, float radius, Vector2 centre = {}) {
    return engine::geometry::RoundedRectOutline(
        {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, radius, 4);
}

std::vector<Vector2> Circle(Vector2 centre, float radius) {
    return engine::geometry::EllipseOutline(centre, radius, radius, 20);
}

// A heart in a box of 1 x 1 around the origin, point down.
std::vector<Vector2> HeartPoints() {
    std::vector<Vector2> points;
    constexpr int kSteps = 32;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2 * engine::kPi * static_cast<float>(i) / kSteps;
        const float x = 16 * std::pow(std::sin(t), 3.f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        points.push_back({x / 34, (y + 2) / 30});
    }
    return points;
}

std::vector<Vector2> Scaled(std::vector<Vector2> points, Vector2 size, Vector2 offset = {}) {
    for (Vector2& p : points) p = {p.x * size.x + offset.x, p.y * size.y + offset.y};
    return points;
}

// The suit's pieces in a box of `size`, in `color`.
std::vector<Piece> SuitPieces(int suit, Vector2 size, Color color) {
    const float w = size.x, h = size.y;
    switch (suit) {
        case 0: {  // spade: an upturned heart on a stem
            std::vector<Vector2> heart = HeartPoints();
            for (Vector2& p : heart) p.y = -p.y;
            return {Polygon(Scaled(heart, {w, h * 0.85f}, {0, h * 0.08f}), color),
                    Polygon({{0, -h * 0.1f}, {w * 0.16f, -h * 0.5f}, {-w * 0.16f, -h * 0.5f}}, color)};
        }
        case 1: {  // club: three leaves on a stem
            const float r = std::min(w, h) * 0.24f;
            return {Polygon(Circle({0, h * 0.22f}, r), color),
                    Polygon(Circle({-w * 0.24f, -h * 0.08f}, r), color),
                    Polygon(Circle({w * 0.24f, -h * 0.08f}, r), color),
                    Polygon({{0, h * 0.1f}, {w * 0.16f, -h * 0.5f}, {-w * 0.16f, -h * 0.5f}}, color)};
        }
        case 2:  // heart
            return {Polygon(Scaled(HeartPoints(), {w, h}), color)};
        case 3:  // diamond
            return {Polygon({{0, h / 2}, {w * 0.38f, 0}, {0, -h / 2}, {-w * 0.38f, 0}}, color)};
        default:
            return {};
    }
}

Color SuitColor(int suit) {
    return suit >= 2 ? kRed : kBlack;
}

std::vector<Piece> FrontPieces(Vector2 size, Color paper) {
    const float radius = std::min(size.x, size.y) * 0.08f;
    return {Polygon(Rounded(size, radius), kEdge),
            Polygon(Rounded({size.x - 0.03f, size.y - 0.03f}, radius * 0.9f), paper)};
}

// The emblem in the middle of back `index`: each back its own shape.
std::vector<Vector2> BackEmblem(int index, Vector2 size) {
    const float s = std::min(size.x, size.y) * 0.28f;
    switch (index % 6) {
        case 0:
            return {{0, s}, {s * 0.7f, 0}, {0, -s}, {-s * 0.7f, 0}};
        case 1:
            return Circle({0, 0}, s * 0.8f);
        case 2: {
            std::vector<Vector2> star;
            for (int i = 0; i < 10; ++i) {
                const float a = engine::kPi / 2 + engine::kPi * static_cast<float>(i) / 5;
                const float r = i % 2 == 0 ? s : s * 0.45f;
                star.push_back({std::cos(a) * r, std::sin(a) * r});
            }
            return star;
        }
        case 3:
            return Rounded({s * 1.4f, s * 1.4f}, s * 0.2f);
        case 4:
            return {{0, s}, {s * 0.9f, -s * 0.6f}, {-s * 0.9f, -s * 0.6f}};
        default: {
            std::vector<Vector2> hexagon;
            for (int i = 0; i < 6; ++i) {
                const float a = engine::kPi / 6 + engine::kPi * static_cast<float>(i) / 3;
                hexagon.push_back({std::cos(a) * s, std::sin(a) * s});
            }
            return hexagon;
        }
    }
}

Color Lighter(Color color, float share) {
    return Color::Lerp(color, Color::white(), share);
}

std::vector<Piece> BackPieces(int index, Vector2 size) {
    const Color color = BackColor(index);
    const float radius = std::min(size.x, size.y) * 0.08f;
    return {Polygon(Rounded(size, radius), Color::white()),
            Polygon(Rounded({size.x - 0.06f, size.y - 0.06f}, radius * 0.8f), color),
            Polygon(Rounded({size.x - 0.2f, size.y - 0.2f}, radius * 0.5f), Lighter(color, 0.18f)),
            Polygon(BackEmblem(index, size), Lighter(color, 0.6f))};
}

// Face-card picture k (0 to 5: black Jack, Queen, King, then red): the letter under a small crown.
std::vector<Piece> FaceCardPieces(int k, Vector2 size) {
    static const char* const letters[] = {"J", "Q", "K"};
    const Color color = k >= 3 ? kRed : kBlack;
    const float w = size.x, h = size.y;
    std::vector<Piece> pieces;
    pieces.push_back(Polygon({{-w * 0.3f, h * 0.2f},
                              {-w * 0.3f, h * 0.42f},
                              {-w * 0.15f, h * 0.3f},
                              {0, h * 0.46f},
                              {w * 0.15f, h * 0.3f},
                              {w * 0.3f, h * 0.42f},
                              {w * 0.3f, h * 0.2f}},
                             color));
    pieces.push_back(Text(letters[k % 3], {0, -h * 0.08f}, h * 0.55f, color));
    return pieces;
}

}  // namespace

std::string RankText(int rank) {
    static const char* const texts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return rank >= 0 && rank < 13 ? texts[rank] : std::string{};
}

int RankOf(const std::string& sprite) {
    const std::string part = FacePart(sprite);
    if (!StartsWith(part, "rank_")) return -1;
    const std::optional<int> number = TrailingNumber(part);
    return number && *number >= 1 && *number <= 13 ? *number - 1 : -1;
}

int SuitOf(const std::string& sprite) {
    const std::string part = FacePart(sprite);
    if (!StartsWith(part, "suit_")) return -1;
    const std::optional<int> number = TrailingNumber(part);
    return number && *number >= 1 && *number <= 4 ? *number - 1 : -1;
}

std::vector<Vector2> SuitOutline(int suit, Vector2 size) {
    std::vector<Piece> pieces = SuitPieces(suit, size, kBlack);
    return pieces.empty() ? std::vector<Vector2>{} : pieces.front().points;
}

Color BackColor(int index) {
    static constexpr Color colors[] = {
        {0.16f, 0.32f, 0.66f, 1}, {0.72f, 0.16f, 0.2f, 1}, {0.13f, 0.5f, 0.3f, 1},
        {0.44f, 0.24f, 0.62f, 1}, {0.85f, 0.5f, 0.12f, 1}, {0.1f, 0.5f, 0.55f, 1},
    };
    return colors[static_cast<size_t>(std::abs(index) % 6)];
}

std::vector<Piece> Pieces(const std::string& sprite, Vector2 size) {
    if (StartsWith(sprite, "soli_back_")) {
        const std::optional<int> index = TrailingNumber(sprite);
        return index ? BackPieces(*index, size) : std::vector<Piece>{};
    }
    if (sprite == "soli_light_hint") return {Polygon(Rounded(size, 0.12f), {1, 0.86f, 0.2f, 0.75f})};
    if (sprite == "soli_light_firework") return {Polygon(Rounded(size, 0.12f), {1, 0.55f, 0.9f, 0.7f})};
    const std::string part = FacePart(sprite);
    if (part.empty()) return {};
    if (const int rank = RankOf(sprite); rank >= 0)
        return {Text(RankText(rank), {0, 0}, size.y * (rank == 9 ? 0.8f : 0.95f), Color::white())};
    if (const int suit = SuitOf(sprite); suit >= 0) return SuitPieces(suit, size, SuitColor(suit));
    if (StartsWith(part, "front")) {
        const bool red = part == "front_red";
        return FrontPieces(size, red ? Color{1, 0.96f, 0.95f, 1} : kCardWhite);
    }
    if (StartsWith(part, "jqk_back_")) {
        const std::optional<int> suit = TrailingNumber(part);
        if (!suit || *suit < 1 || *suit > 4) return {};
        const Color tint = Lighter(SuitColor(*suit - 1), 0.82f);
        return {Polygon(Rounded(size, 0.06f), tint)};
    }
    if (StartsWith(part, "jqk_")) {
        const std::optional<int> k = TrailingNumber(part);
        if (!k || *k < 1 || *k > 6) return {};
        return FaceCardPieces(*k - 1, size);
    }
    return {};
}

bool Knows(const std::string& sprite) {
    return !Pieces(sprite, {1, 1}).empty();
}

}  // namespace CardArt

void CardLayerRenderer::Draw(const engine::CameraView& view, engine::Painter& painter) {
    if (!sprite.empty() && painter.HasSprite(sprite)) {
        SpriteRenderer::Draw(view, painter);
        return;
    }
    const std::vector<CardArt::Piece> pieces = CardArt::Pieces(sprite, size);
    if (pieces.empty()) {
        SpriteRenderer::Draw(view, painter);
        return;
    }
    const engine::WorldPose pose = engine::WorldPose::Of(*transform());
    std::vector<engine::Vector3> local;
    std::vector<Vector2> screen;
    for (const CardArt::Piece& piece : pieces) {
        const Color tint = piece.color * color;
        if (tint.a <= 0) continue;
        if (piece.kind == CardArt::Piece::Kind::Polygon) {
            local.clear();
            for (Vector2 p : piece.points) local.push_back({flipX ? -p.x : p.x, flipY ? -p.y : p.y, 0});
            if (Project(view, pose, local, screen)) painter.FillPolygon(screen, tint);
            continue;
        }
        // Text stands upright; it narrows with the card as a flip turns it edge-on.
        const engine::Vector3 at = pose.Apply({piece.at.x, piece.at.y, 0});
        const engine::Vector3 inView = view.ToView(at);
        if (!view.InFront(inView.z)) continue;
        const float squeeze = std::min(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
        const float sizePx = piece.textSize * view.PixelsPerUnit(inView.z) * squeeze;
        if (!(sizePx >= 1)) continue;
        const engine::Vector3 centre = view.ViewToScreen(inView);
        const Vector2 extent = painter.MeasureText(piece.text, sizePx, piece.bold);
        painter.DrawText(piece.text, {centre.x - extent.x / 2, centre.y + extent.y / 2}, sizePx, tint,
                         piece.bold);
    }
}
