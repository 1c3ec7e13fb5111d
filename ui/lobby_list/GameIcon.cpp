/*
 * Turns a game number into something to draw. Show asks SpriteOf for a picture name and, when
 * there is none or that picture isn't among the render assets, falls back on TileColorOf and on
 * InitialsOf applied to NameOf. The names come from two DataTexture lists indexed by game number,
 * and nothing is cached, so each call reads the table as it then stands.
 */
#include "ui/lobby_list/GameIcon.h"

#include <array>
#include <cctype>
#include <set>
#include <sstream>

#include "core/LevelName.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Saturated enough for white initials to read on every one of them.
constexpr std::array<engine::Color, 10> kTilePalette{{
    {0.93f, 0.36f, 0.36f, 1},  // coral
    {0.98f, 0.6f, 0.18f, 1},   // orange
    {0.2f, 0.68f, 0.45f, 1},   // green
    {0.22f, 0.55f, 0.9f, 1},   // blue
    {0.6f, 0.38f, 0.88f, 1},   // violet
    {0.92f, 0.35f, 0.65f, 1},  // pink
    {0.1f, 0.66f, 0.7f, 1},    // teal
    {0.85f, 0.62f, 0.1f, 1},   // mustard
    {0.4f, 0.45f, 0.85f, 1},   // indigo
    {0.55f, 0.6f, 0.2f, 1},    // olive
}};

const DataTexture* Textures() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    return data && data->DataTexture ? data->DataTexture.get() : nullptr;
}

// An index outside the list, such as the -1 of a tile without a game, gives an empty string, which
// NameOf and Show take as no entry.
std::string EntryOf(const std::vector<std::string>& list, int levelName) {
    if (levelName < 0 || levelName >= static_cast<int>(list.size())) return {};
    return list[levelName];
}

}  // namespace

namespace GameIcon {

std::string NameOf(int levelName) {
    const DataTexture* textures = Textures();
    std::string name = textures ? EntryOf(textures->nameGame, levelName) : std::string{};
    return name.empty() ? ToString(static_cast<LEVEL_NAME>(levelName)) : name;
}

std::string SpriteOf(int levelName) {
    const DataTexture* textures = Textures();
    return textures ? EntryOf(textures->spriteItem, levelName) : std::string{};
}

// The second modulo keeps the index in range for negative numbers: 23 gives 3, and -1 gives (-1 +
// 10) % 10 = 9.
engine::Color TileColorOf(int levelName) {
    const int count = static_cast<int>(kTilePalette.size());
    return kTilePalette[((levelName % count) + count) % count];
}

std::string InitialsOf(const std::string& displayName) {
    static const std::set<std::string> kSmallWords{"the", "a", "an", "of", "in", "vs", "and", "to"};
    std::istringstream words(displayName);
    std::string word, initials;
    while (initials.size() < 2 && words >> word) {
        std::string lower;
        for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (kSmallWords.count(lower)) continue;
        // Leading punctuation is skipped, and a word with no letter or digit adds nothing: "Cat &
        // Dog" gives "CD".
        for (char c : word)
            if (std::isalnum(static_cast<unsigned char>(c))) {
                initials += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                break;
            }
    }
    return initials.empty() ? "?" : initials;
}

void Show(engine::Image& icon, engine::Text* initials, int levelName, engine::Color tint, bool nativeSize) {
    const std::string sprite = SpriteOf(levelName);
    const bool hasPicture = !sprite.empty() && engine::RenderAssets::HasSprite(sprite);
    if (hasPicture) {
        icon.sprite = sprite;
        icon.color = tint;
        if (nativeSize) icon.SetNativeSize();
    } else {
        // A reused icon may still hold the last game's picture, so it is cleared before the colour
        // goes on.
        icon.sprite.clear();
        const engine::Color base = TileColorOf(levelName);
        icon.color = {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
    }
    if (!initials) return;
    initials->gameObject()->SetActive(!hasPicture);
    initials->text = InitialsOf(NameOf(levelName));
}

}  // namespace GameIcon
