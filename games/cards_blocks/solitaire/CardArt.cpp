/*
 * Draws card art from polygons and text worked out from a sprite's name, for use where there is no
 * picture. Pieces is the central lookup: it reads the prefix and the trailing number and returns
 * shapes in drawing order, centred on the origin with y up, or an empty list for an unknown name.
 * The UI drawers made by RegisterUiSprites call it at each draw, while CardLayerRenderer keeps the
 * result until its sprite or size changes. Both multiply a piece's colour by their own tint.
 */
#include "games/cards_blocks/solitaire/CardArt.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Geometry.h"
#include "engine/ui/DrawnSprites.h"
#include "engine/ui/Graphic.h"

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
    // More than 4 digits count as no number, which keeps std::stoi within the range of int.
    if (start == sprite.size() || sprite.size() - start > 4) return std::nullopt;
    return std::stoi(sprite.substr(start));
}

// "soli_face0_" ... "soli_face2_": the part after the style, or empty for another name.
std::string FacePart(const std::string& sprite) {
    // The style digit sits at index 9 and the underscore at 10, so "soli_face1_rank_10" gives
    // "rank_10". The icon name "soli_face_1" has its digit at 10 and gives an empty part.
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
    // The rectangle starts at a corner, so the centre moves by half the size: 100 x 144 round the
    // origin starts at (-50, -72).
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
    // The curve spans -16 to 16 across and -17 to about 12 upwards. Dividing by 34 and 30, after a
    // shift of 2, fits it in the unit box: the point, at t = pi, has y = -17 and lands on -0.5.
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2 * engine::kPi * static_cast<float>(i) / kSteps;
        const float x = 16 * std::pow(std::sin(t), 3.f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        points.push_back({x / 34, (y + 2) / 30});
    }
    return points;
}

// Scales first and then shifts, so `offset` is in the units of the result.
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
            // Turning y over puts the heart's point at the top; the stem below then reaches down
            // to -h / 2.
            for (Vector2& p : heart) p.y = -p.y;
            return {Polygon(Scaled(heart, {w, h * 0.85f}, {0, h * 0.08f}), color),
                    Polygon({{0, -h * 0.1f}, {w * 0.16f, -h * 0.5f}, {-w * 0.16f, -h * 0.5f}}, color)};
        }
        case 1: {  // club: three round leaves on a stem
            // The leaves stand apart, joined by a small knot, so that even a corner mark a dozen pixels
            // high shows a round top leaf with notches under it, never the spade's single point.
            const float r = std::min(w, h) * 0.19f;
            // In a box of 100 x 100 the leaves have radius 19 and centres (0, 27) and (-29, -7),
            // about 45 apart, which leaves a gap of about 7. The knot of radius 12 at (0, -2) lies
            // about 29 from each centre, less than 19 + 12, so it touches all three.
            return {Polygon(Circle({0, h * 0.27f}, r), color),
                    Polygon(Circle({-w * 0.29f, -h * 0.07f}, r), color),
                    Polygon(Circle({w * 0.29f, -h * 0.07f}, r), color),
                    Polygon(Circle({0, -h * 0.02f}, std::min(w, h) * 0.12f), color),
                    Polygon({{0, 0}, {w * 0.15f, -h * 0.5f}, {-w * 0.15f, -h * 0.5f}}, color)};
        }
        case 2:  // heart
            return {Polygon(Scaled(HeartPoints(), {w, h}), color)};
        case 3:  // diamond
            // Narrower than its box: 0.76 of the width at the full height.
            return {Polygon({{0, h / 2}, {w * 0.38f, 0}, {0, -h / 2}, {-w * 0.38f, 0}}, color)};
        default:
            return {};
    }
}

Color SuitColor(int suit) {
    // Suits 2 and 3 are Heart and Diamond.
    return suit >= 2 ? kRed : kBlack;
}

std::vector<Piece> FrontPieces(Vector2 size, Color paper) {
    // The edge is a full-size shape with the smaller paper laid over it. On a card 100 wide the
    // paper is 3 narrower, so 1.5 of the edge shows at each side.
    const float radius = std::min(size.x, size.y) * 0.08f;
    const float edge = size.x * 0.03f;
    return {Polygon(Rounded(size, radius), kEdge),
            Polygon(Rounded({size.x - edge, size.y - edge}, radius * 0.9f), paper)};
}

// The emblem in the middle of back `index`: each back its own shape.
std::vector<Vector2> BackEmblem(int index, Vector2 size) {
    const float s = std::min(size.x, size.y) * 0.28f;
    // The shapes repeat after six, in step with BackColor: back 7 has the circle and the colour of
    // back 1.
    switch (index % 6) {
        case 0:
            return {{0, s}, {s * 0.7f, 0}, {0, -s}, {-s * 0.7f, 0}};
        case 1:
            return Circle({0, 0}, s * 0.8f);
        case 2: {
            std::vector<Vector2> star;
            // Ten corners 36 degrees apart, starting at the top, alternate between radius s and
            // 0.45 s, which makes five points.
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
            // Corners 60 degrees apart from 30 degrees on put one at the top and leave the left
            // and right sides upright.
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
    // Both are totals for two sides: on a back 100 wide the border shows 3 at each side, and the
    // inner panel starts 10 from the edge.
    const float border = size.x * 0.06f, frame = size.x * 0.2f;
    return {Polygon(Rounded(size, radius), Color::white()),
            Polygon(Rounded({size.x - border, size.y - border}, radius * 0.8f), color),
            Polygon(Rounded({size.x - frame, size.y - frame}, radius * 0.5f), Lighter(color, 0.18f)),
            Polygon(BackEmblem(index, size), Lighter(color, 0.6f))};
}

// Face-card picture k (0 to 5: black Jack, Queen, King, then red): the letter under a small crown.
std::vector<Piece> FaceCardPieces(int k, Vector2 size) {
    static const char* const letters[] = {"J", "Q", "K"};
    // The remainder picks the letter and the half picks the colour: k = 4 gives a red Q.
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

// A glow round a card: a frame, open in the middle so that the card shows through it whatever the
// drawing order.
std::vector<Piece> GlowPieces(Vector2 size, Color color) {
    // The top and bottom bars take the corners and the side bars fit between them, so the
    // translucent colour is not laid twice there. A card 100 wide and taller than that gets bars 9
    // thick.
    const float w = size.x / 2, h = size.y / 2, t = std::min(size.x, size.y) * 0.09f;
    auto bar = [color](float x0, float y0, float x1, float y1) {
        return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
    };
    return {bar(-w, h - t, w, h), bar(-w, -h, w, -h + t), bar(-w, -h + t, -w + t, h - t),
            bar(w - t, -h + t, w, h - t)};
}

// The chooser's icon of face style `style`: an Ace of Spades drawn as that style places its marks.
std::vector<Piece> FaceIconPieces(int style, Vector2 size) {
    const float w = size.x, h = size.y;
    std::vector<Piece> pieces = FrontPieces(size, style == 2 ? Color{0.97f, 0.95f, 0.88f, 1} : kCardWhite);
    const Vector2 rankAt = style == 0   ? Vector2{-0.364f, 0.64f}
                           : style == 1 ? Vector2{-0.304f, 0.585f}
                                        : Vector2{-0.3f, 0.585f};
    const Vector2 suitAt = style == 0   ? Vector2{0.354f, 0.623f}
                           : style == 1 ? Vector2{0.286f, 0.606f}
                                        : Vector2{0.314f, 0.569f};
    // For an icon 144 high this is 100, so style 0 puts its "A" at (-36.4, 64).
    const float card = h / 1.44f;  // the positions are a card's, 1 unit wide
    pieces.push_back(Text("A", {rankAt.x * card, rankAt.y * card}, h * 0.2f, kBlack));
    for (Piece& piece : SuitPieces(0, {w * 0.2f, w * 0.2f}, kBlack)) {
        // With a scale of 1 this is a plain shift from the origin to the corner mark's place.
        piece.points = Scaled(piece.points, {1, 1}, {suitAt.x * card, suitAt.y * card});
        pieces.push_back(piece);
    }
    const float big = style == 0 ? 0.56f : 0.5f;
    for (Piece& piece : SuitPieces(0, {w * big, w * big}, kBlack)) {
        piece.points = Scaled(piece.points, {1, 1}, {0, (style == 0 ? -0.4f : -0.362f) * card});
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

std::string RankText(int rank) {
    static const char* const texts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return rank >= 0 && rank < 13 ? texts[rank] : std::string{};
}

// Names count from 1 and ranks from 0: "soli_face2_rank_red_13" gives 12, the King. A number
// outside 1 to 13 gives -1.
int RankOf(const std::string& sprite) {
    const std::string part = FacePart(sprite);
    if (!StartsWith(part, "rank_")) return -1;
    const std::optional<int> number = TrailingNumber(part);
    return number && *number >= 1 && *number <= 13 ? *number - 1 : -1;
}

// The words between "suit_" and the number are not looked at, so "soli_face1_suit_big_3" and
// "soli_face1_suit_small_3" both give 2, the heart.
int SuitOf(const std::string& sprite) {
    const std::string part = FacePart(sprite);
    if (!StartsWith(part, "suit_")) return -1;
    const std::optional<int> number = TrailingNumber(part);
    return number && *number >= 1 && *number <= 4 ? *number - 1 : -1;
}

std::vector<Vector2> SuitOutline(int suit, Vector2 size) {
    std::vector<Piece> pieces = SuitPieces(suit, size, kBlack);
    // Takes the first piece alone: the whole shape for a heart or diamond, the body without its
    // stem for a spade. An unknown suit gives no points.
    return pieces.empty() ? std::vector<Vector2>{} : pieces.front().points;
}

Color BackColor(int index) {
    static constexpr Color colors[] = {
        {0.16f, 0.32f, 0.66f, 1}, {0.72f, 0.16f, 0.2f, 1}, {0.13f, 0.5f, 0.3f, 1},
        {0.44f, 0.24f, 0.62f, 1}, {0.85f, 0.5f, 0.12f, 1}, {0.1f, 0.5f, 0.55f, 1},
    };
    // The absolute value keeps the index in the table for negative input too: -7 gives colour 1.
    return colors[static_cast<size_t>(std::abs(index) % 6)];
}

std::vector<Piece> Pieces(const std::string& sprite, Vector2 size) {
    if (StartsWith(sprite, "soli_back_")) {
        const std::optional<int> index = TrailingNumber(sprite);
        return index ? BackPieces(*index, size) : std::vector<Piece>{};
    }
    // An underscore straight after "face" marks a chooser icon; the card layers have their style
    // digit there.
    if (StartsWith(sprite, "soli_face_")) {
        const std::optional<int> style = TrailingNumber(sprite);
        return style && *style >= 0 && *style <= 2 ? FaceIconPieces(*style, size) : std::vector<Piece>{};
    }
    if (sprite == "soli_light_hint") return GlowPieces(size, {1, 0.86f, 0.2f, 0.9f});
    if (sprite == "soli_light_firework") return GlowPieces(size, {1, 0.55f, 0.9f, 0.85f});
    const std::string part = FacePart(sprite);
    if (part.empty()) return {};
    // Ranks are white so that the caller's tint becomes their colour, whereas suits come already
    // coloured. Rank 9 is "10", whose two characters get a smaller size.
    if (const int rank = RankOf(sprite); rank >= 0)
        return {Text(RankText(rank), {0, 0}, size.y * (rank == 9 ? 0.8f : 0.95f), Color::white())};
    if (const int suit = SuitOf(sprite); suit >= 0) return SuitPieces(suit, size, SuitColor(suit));
    // A part that is not empty came from a name of more than 11 characters, so index 9 can be
    // read.
    if (StartsWith(part, "front")) {
        // Each style its own paper, so that the styles tell apart without their pictures.
        if (sprite[9] == '1') return FrontPieces(size, {0.94f, 0.97f, 1, 1});
        if (sprite[9] == '2')
            return FrontPieces(
                size, part == "front_red" ? Color{1, 0.95f, 0.9f, 1} : Color{0.99f, 0.97f, 0.88f, 1});
        return FrontPieces(size, kCardWhite);
    }
    // Has to come before the "jqk_" test, which these names pass as well: "jqk_back_2" would be
    // drawn as a Queen.
    if (StartsWith(part, "jqk_back_")) {
        const std::optional<int> suit = TrailingNumber(part);
        if (!suit || *suit < 1 || *suit > 4) return {};
        const Color tint = Lighter(SuitColor(*suit - 1), 0.82f);
        return {Polygon(Rounded(size, size.x * 0.06f), tint)};
    }
    if (StartsWith(part, "jqk_")) {
        const std::optional<int> k = TrailingNumber(part);
        if (!k || *k < 1 || *k > 6) return {};
        // "jqk_5" becomes k = 4, the red Queen.
        return FaceCardPieces(*k - 1, size);
    }
    return {};
}

bool Knows(const std::string& sprite) {
    // Asks Pieces itself, so the two agree on what is known. Whether the list is empty depends on
    // the name and not on the size, so 1 x 1 will do.
    return !Pieces(sprite, {1, 1}).empty();
}

void RegisterUiSprites(int backCount, int faceStyleCount) {
    std::vector<std::string> names;
    for (int i = 0; i < backCount; ++i) names.push_back("soli_back_" + std::to_string(i));
    for (int i = 0; i < faceStyleCount; ++i) names.push_back("soli_face_" + std::to_string(i));
    for (const std::string& name : names) {
        // A name that already has a drawer keeps it, so calling this again adds nothing twice.
        if (engine::DrawnSprites::Has(name)) continue;
        // The drawer holds its own copy of the name, because `names` is gone when it runs. The
        // size has the card's proportion of 1 to 1.44.
        engine::DrawnSprites::Register(
            name, {100, 144}, [name](engine::UIDrawContext& ctx, const engine::Rect& local, Color tint) {
                // Pieces are laid out round the origin, so they are moved to the middle of the
                // rectangle.
                const Vector2 centre = local.center();
                std::vector<Vector2> screen;
                for (const Piece& piece : Pieces(name, {local.width, local.height})) {
                    const Color color = piece.color * tint;
                    if (piece.kind == Piece::Kind::Polygon) {
                        screen.clear();
                        for (Vector2 p : piece.points)
                            screen.push_back(ctx.Point({centre.x + p.x, centre.y + p.y}));
                        ctx.painter.FillPolygon(screen, color);
                        continue;
                    }
                    const float sizePx = piece.textSize * ctx.canvasScale;
                    // Written as a negation so that a NaN size is skipped along with those under
                    // one pixel.
                    if (!(sizePx >= 1)) continue;
                    const Vector2 at = ctx.Point({centre.x + piece.at.x, centre.y + piece.at.y});
                    // Measured so that the text can be moved by half its extent and sit centred on
                    // its point.
                    const Vector2 extent = ctx.painter.MeasureText(piece.text, sizePx, piece.bold);
                    ctx.painter.DrawText(piece.text, {at.x - extent.x / 2, at.y + extent.y / 2}, sizePx,
                                         color, piece.bold);
                }
            });
    }
}

}  // namespace CardArt

const std::vector<CardArt::Piece>& CardLayerRenderer::PiecesNow() {
    // The pieces depend on the name and size alone, so a change of colour, flip or pose does not
    // rebuild them. The returned reference shows the new pieces after a later rebuild.
    if (sprite != piecesSprite_ || size.x != piecesSize_.x || size.y != piecesSize_.y) {
        pieces_ = CardArt::Pieces(sprite, size);
        piecesSprite_ = sprite;
        piecesSize_ = size;
    }
    return pieces_;
}

void CardLayerRenderer::Draw(const engine::CameraView& view, engine::Painter& painter) {
    // A real picture wins over the drawn pieces.
    if (!sprite.empty() && painter.HasSprite(sprite)) {
        SpriteRenderer::Draw(view, painter);
        return;
    }
    const std::vector<CardArt::Piece>& pieces = PiecesNow();
    // A name that Pieces does not know is left to the base renderer.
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
            // The flips mirror the points in the card's own space, before the pose is applied;
            // text pieces are not mirrored.
            for (Vector2 p : piece.points) local.push_back({flipX ? -p.x : p.x, flipY ? -p.y : p.y, 0});
            if (Project(view, pose, local, screen)) painter.FillPolygon(screen, tint);
            continue;
        }
        // Text stands upright; it narrows with the card as a flip turns it edge-on.
        const engine::Vector3 at = pose.Apply({piece.at.x, piece.at.y, 0});
        const engine::Vector3 inView = view.ToView(at);
        // Text whose point is not in front of the camera is dropped before its depth is used for
        // the pixel size.
        if (!view.InFront(inView.z)) continue;
        // The smaller scale shrinks the text in both directions: a card at (0.2, 1) gets text a
        // fifth as large, and at 0 the size test below drops it. The absolute values let a
        // mirrored card keep its text.
        const float squeeze = std::min(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
        const float sizePx = piece.textSize * view.PixelsPerUnit(inView.z) * squeeze;
        if (!(sizePx >= 1)) continue;
        const engine::Vector3 centre = view.ViewToScreen(inView);
        const Vector2 extent = painter.MeasureText(piece.text, sizePx, piece.bold);
        painter.DrawText(piece.text, {centre.x - extent.x / 2, centre.y + extent.y / 2}, sizePx, tint,
                         piece.bold);
    }
}
