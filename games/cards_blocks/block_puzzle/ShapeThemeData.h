#pragma once
// The block puzzle's look: per theme the block sprites "0" (a locked shape) to "10" (the plain block)
// and the gems "11" and above, the clear and glow colours per colour id, and the icon each gem turns
// into on its way to the goal panel. Authored in data/games/block_puzzle/theme.json.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "games/cards_blocks/block_puzzle/SpriteLayer.h"

struct Theme {
    std::vector<SpriteRef> sprites;
};

class ShapeThemeData {
public:
    static inline const std::string kFile = "games/block_puzzle/theme.json";

    std::vector<engine::Color> colors;      // clear-effect colour per colour id
    std::vector<engine::Color> glowColors;  // placing-glow colour per colour id
    std::vector<Theme> blockThemes;
    std::map<std::string, SpriteRef> gemIcons;  // by the gem sprite's name
    int currentTheme = 0;

    // The first sprite of the current theme with that name; none when no sprite has it.
    SpriteRef GetSpriteCurrentTheme(const std::string& name) const;
    SpriteRef GetSpriteCurrentTheme(int id) const;
    // Opaque white for an id outside the list.
    engine::Color GetColor(int id) const;
    engine::Color GetGlowColor(int id) const;
    // One of the coloured blocks "1" to "7".
    SpriteRef GetRandomSprite() const;
    SpriteRef GetGemIcon(const SpriteRef& gem) const;

    // The shipped theme (each bad field reported with the file and left out); a theme of plain
    // shapes when the file cannot be read, so the board still shows.
    static std::shared_ptr<const ShapeThemeData> Load(const std::string& file = kFile);
    static std::shared_ptr<const ShapeThemeData> Read(const nlohmann::json& json, const std::string& source);
};
