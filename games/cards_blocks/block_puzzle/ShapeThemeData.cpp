/*
 * Reads the theme JSON into colour lists, gem icons and block themes, and answers lookups by id or
 * name with a fallback instead of a failure. Read takes the icons before the themes because
 * CheckTheme compares each theme's gems with the icons already read. The current theme is settled
 * last, once the number of themes is known. Sprite lookups go through that index into one theme,
 * while colours and gem icons are shared by all themes.
 */
#include "games/cards_blocks/block_puzzle/ShapeThemeData.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/data/DataAssets.h"
#include "engine/util/Random.h"

namespace {

using engine::Color;
using engine::JsonReader;

// Ids from here up are gems. CheckTheme asks for a sprite for each id up to kPlainBlockId, and for
// an icon only for the gems a theme really has.
constexpr int kFirstGemId = 11;
constexpr int kPlainBlockId = 10;

std::optional<Color> ReadColor(JsonReader& reader, const nlohmann::json& value, const std::string& label) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        reader.Report(label + ": expected [r, g, b] or [r, g, b, a]");
        return std::nullopt;
    }
    // Alpha starts at 1, so a colour given as three numbers is opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        // The conversion is tested first, so the range is checked only on a number that was really
        // read. One bad channel rejects the whole colour.
        if (!engine::FiniteFloat(value[i], channels[i]) || channels[i] < 0 || channels[i] > 1) {
            reader.Report(label + "[" + std::to_string(i) + "]: expected a number from 0 to 1");
            return std::nullopt;
        }
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<Color> ReadColors(JsonReader& reader, const std::string& field) {
    std::vector<Color> colors;
    // Without an array the list stays empty, and the colour lookups then give white for every id.
    const nlohmann::json* array = reader.Array(field);
    if (!array) return colors;
    for (size_t i = 0; i < array->size(); ++i) {
        // A bad entry stays white, so the ids after it keep their colours.
        colors.push_back(
            ReadColor(reader, (*array)[i], field + "[" + std::to_string(i) + "]").value_or(Color::white()));
    }
    return colors;
}

constexpr std::pair<const char*, engine::Image::Shape> kShapes[] = {
    {"Rectangle", engine::Image::Shape::Rectangle},
    {"RoundedRectangle", engine::Image::Shape::RoundedRectangle},
    {"Circle", engine::Image::Shape::Circle},
};

std::optional<SpriteRef> ReadSprite(JsonReader& reader) {
    ThemeSprite sprite;
    sprite.name = reader.String("name", "");
    if (sprite.name.empty()) {
        reader.Report("name: a sprite needs a name");
        return std::nullopt;
    }
    sprite.shape = reader.Choice("shape", kShapes, sprite.shape);
    // The colour is optional: without the field the sprite stays white and nothing is asked of
    // Array. A colour that cannot be read also leaves it white and does not cost the sprite.
    if (reader.Has("color"))
        if (const nlohmann::json* color = reader.Array("color"))
            if (auto value = ReadColor(reader, *color, "color")) sprite.color = *value;
    // Shared and const, so the theme and the layers that show the sprite can hold the same object
    // without one changing it for another.
    return std::make_shared<const ThemeSprite>(std::move(sprite));
}

// Accepts digits only and at most three, so the largest value is 999 and std::stoi can neither
// throw nor overflow. The id is written only on success.
bool IsNumberName(const std::string& name, int& id) {
    if (name.empty() || name.size() > 3) return false;
    for (char ch : name)
        if (ch < '0' || ch > '9') return false;
    id = std::stoi(name);
    return true;
}

// Every block id a board can show must have its sprite: "0" to "10", and an icon for every gem.
void CheckTheme(JsonReader& reader, const Theme& theme, const std::map<std::string, SpriteRef>& icons,
                size_t index) {
    const std::string label = "blockThemes[" + std::to_string(index) + "]";
    // Compares names as text, the way the sprite lookup does: a sprite called "07" does not stand
    // in for "7".
    auto has = [&](const std::string& name) {
        for (const auto& sprite : theme.sprites)
            if (sprite->name == name) return true;
        return false;
    };
    // These checks only report. The theme is kept with its gaps, and a missing sprite later comes
    // back as null from the lookup.
    for (int id = 0; id <= kPlainBlockId; ++id)
        if (!has(std::to_string(id))) reader.Report(label + ": no sprite \"" + std::to_string(id) + "\"");
    for (const auto& sprite : theme.sprites) {
        int id = 0;
        if (IsNumberName(sprite->name, id) && id >= kFirstGemId && !icons.count(sprite->name))
            reader.Report("gemIcons: no icon for the gem \"" + sprite->name + "\"");
    }
}

}  // namespace

SpriteRef ShapeThemeData::GetSpriteCurrentTheme(const std::string& name) const {
    // This guard matters even after Read has corrected the index: with no themes at all,
    // currentTheme is 0 and blockThemes is empty.
    if (currentTheme < 0 || currentTheme >= static_cast<int>(blockThemes.size())) return nullptr;
    for (const auto& sprite : blockThemes[static_cast<size_t>(currentTheme)].sprites)
        if (sprite->name == name) return sprite;
    return nullptr;
}

SpriteRef ShapeThemeData::GetSpriteCurrentTheme(int id) const {
    return GetSpriteCurrentTheme(std::to_string(id));
}

Color ShapeThemeData::GetColor(int id) const {
    return id >= 0 && id < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(id)] : Color::white();
}

Color ShapeThemeData::GetGlowColor(int id) const {
    return id >= 0 && id < static_cast<int>(glowColors.size()) ? glowColors[static_cast<size_t>(id)]
                                                               : Color::white();
}

SpriteRef ShapeThemeData::GetRandomSprite() const {
    return GetSpriteCurrentTheme(engine::Random::Range(1, 8));
}

// Goes by the gem sprite's name, not by an id. Null both for no gem and for a gem without an icon.
SpriteRef ShapeThemeData::GetGemIcon(const SpriteRef& gem) const {
    if (!gem) return nullptr;
    auto it = gemIcons.find(gem->name);
    return it == gemIcons.end() ? nullptr : it->second;
}

std::shared_ptr<const ShapeThemeData> ShapeThemeData::Read(const nlohmann::json& json,
                                                           const std::string& source) {
    auto data = std::make_shared<ShapeThemeData>();
    JsonReader reader(json, source);
    data->colors = ReadColors(reader, "colors");
    data->glowColors = ReadColors(reader, "glowColors");
    if (const nlohmann::json* icons = reader.Object("gemIcons")) {
        for (const auto& [gem, value] : icons->items()) {
            // The key is the name of the gem's sprite, while the "name" inside the value is that
            // of the icon. For a gem called "11", the icon is stored under "11" whatever its own
            // name is.
            JsonReader icon = reader.Nested(value, "gemIcons." + gem);
            // An icon that fails to read is skipped and the others still load.
            if (auto sprite = ReadSprite(icon)) data->gemIcons[gem] = *sprite;
        }
    }
    if (const nlohmann::json* themes = reader.Array("blockThemes")) {
        for (size_t i = 0; i < themes->size(); ++i) {
            JsonReader themeReader = reader.Nested((*themes)[i], "blockThemes[" + std::to_string(i) + "]");
            Theme theme;
            theme.sprites = themeReader.Records<SpriteRef>("sprites", ReadSprite);
            CheckTheme(reader, theme, data->gemIcons, i);
            data->blockThemes.push_back(std::move(theme));
        }
    }
    data->currentTheme = reader.Int("currentTheme", 0);
    // With two themes 0 and 1 are valid, so 2 is reported and becomes 0. With no themes even 0 is
    // out of range: it is reported and stays 0.
    if (data->currentTheme < 0 || data->currentTheme >= static_cast<int>(data->blockThemes.size())) {
        reader.Report("currentTheme: no theme " + std::to_string(data->currentTheme) + "; the first is used");
        data->currentTheme = 0;
    }
    return data;
}

std::shared_ptr<const ShapeThemeData> ShapeThemeData::Load(const std::string& file) {
    if (auto json = engine::LoadJson(file)) return Read(*json, file);
    // An empty object goes through the same reading, so callers get a theme object rather than
    // null, with its lists empty and the gaps reported under the file's name.
    return Read(nlohmann::json::object(), file);
}
