#pragma once
// The cards' art while their pictures are missing. Every layer names a sprite ("soli_face1_rank_10",
// "soli_back_3", ...); a layer whose picture exists draws it, and one whose picture is missing draws
// what its name stands for: ranks as text in the layer's tint, suits as polygons in their colour, fronts,
// backs, face-card backdrops and glows as named shapes and colours.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace CardArt {

// One piece of a drawing, in the layer's local units (its size centred on the object).
struct Piece {
    enum class Kind { Polygon, Text };
    Kind kind = Kind::Polygon;
    std::vector<engine::Vector2> points;  // Polygon
    std::string text;                     // Text, centred on `at`
    engine::Vector2 at;
    float textSize = 0;  // world units
    bool bold = true;
    engine::Color color = engine::Color::white();  // times the layer's colour
};

// What a sprite name stands for, drawn into a layer of this size; empty for a name it does not know.
std::vector<Piece> Pieces(const std::string& sprite, engine::Vector2 size);
bool Knows(const std::string& sprite);

// The rank a rank sprite names ("soli_face0_rank_1" is the Ace); -1 for another name.
int RankOf(const std::string& sprite);
// The suit a suit sprite names (Spade 0 to Diamond 3, the names count from 1); -1 for another name.
int SuitOf(const std::string& sprite);
// "A", "2" ... "10", "J", "Q", "K"; empty outside 0 to 12.
std::string RankText(int rank);
// The suit's outline, centred, fitting a box of this size.
std::vector<engine::Vector2> SuitOutline(int suit, engine::Vector2 size);
// The colour of card back `index` ("soli_back_N").
engine::Color BackColor(int index);

// The card backs ("soli_back_N") and the face styles' icons ("soli_face_N") as UI pictures too, so the
// decor's choosers show what the cards will wear.
void RegisterUiSprites(int backCount, int faceStyleCount);

}  // namespace CardArt

// A card layer: its picture when there is one, else the drawing its sprite name stands for.
class CardLayerRenderer : public engine::SpriteRenderer {
public:
    void Draw(const engine::CameraView& view, engine::Painter& painter) override;

private:
    // The pieces of the sprite and size last drawn, worked out again only when either changes.
    const std::vector<CardArt::Piece>& PiecesNow();
    std::string piecesSprite_;
    engine::Vector2 piecesSize_{-1, -1};
    std::vector<CardArt::Piece> pieces_;
};
