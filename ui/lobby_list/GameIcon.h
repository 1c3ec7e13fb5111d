#pragma once
// A mini-game's face wherever the game is shown (its lobby tile, the unlock popup, the next button):
// the picture DataTexture names for it when that picture exists, otherwise a coloured tile of its own
// with the initials of its display name written large, so every game stays recognisable without art.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace GameIcon {

// DataTexture's display name; the LEVEL_NAME member name when the table has none.
std::string NameOf(int levelName);
// DataTexture's icon picture name; empty when the table has none.
std::string SpriteOf(int levelName);
// The colour of the art-free tile: one of a fixed palette, always the same for a game.
engine::Color TileColorOf(int levelName);
// "Tap the Boba" -> "TB": the first letters of the first two words that are not small words.
std::string InitialsOf(const std::string& displayName);

// Shows game `levelName` on `icon` tinted by `tint`. With a picture the initials are hidden and the
// icon takes the picture's native size when `nativeSize` is set; without one the icon keeps its
// authored size and is drawn in the game's colour times the tint, with the initials over it.
void Show(engine::Image& icon, engine::Text* initials, int levelName, engine::Color tint = {1, 1, 1, 1},
          bool nativeSize = false);

}  // namespace GameIcon
