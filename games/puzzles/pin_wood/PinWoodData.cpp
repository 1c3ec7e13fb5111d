/*
 * Reads pin wood's JSON into a PinWoodData that starts from the header's defaults, so a wrong or
 * absent field costs only itself and the game still has numbers to run on. Both entry points, one
 * for a file and one for text, end in Read, which hands pictures, themes and cats to small record
 * readers; a record that can't be used comes back empty and is left out. Problems are reported and
 * don't stop the load. Reading alone defines no picture: DefinePinWoodPictures does that
 * afterwards.
 */
#include "games/puzzles/pin_wood/PinWoodData.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/data/ObjectTree.h"

namespace {

using engine::JsonReader;

constexpr size_t kCatsATheme = 3;  // a theme dresses three cats, so a level holds at most three
// Bounds a cat's place on both axes, and also the mass and gravity scale read further down, so a
// change here moves those limits too.
constexpr float kFarthest = 100;   // world units: the scene is 28 high
constexpr float kLongestRound = 3600;
// Limits the range's excluded upper end, so the highest target that can be drawn is 199.
constexpr int kMostPins = 200;
constexpr std::pair<const char*, engine::TexturePattern> kPatterns[] = {
    {"Checks", engine::TexturePattern::Checks},
    {"Stripes", engine::TexturePattern::Stripes},
    {"Dots", engine::TexturePattern::Dots},
    {"Gradient", engine::TexturePattern::Gradient}};

// A wrong value gives way to the fallback and isn't clamped: numTime 4000 becomes 75, not 3600.
// Zero is refused as well, and the maximum itself passes.
float ReadPositive(JsonReader& reader, const std::string& field, float fallback, float maximum) {
    const float value = reader.Float(field, fallback);
    if (value > 0 && value <= maximum) return value;
    reader.Report(field + ": must be above 0 and at most " + std::to_string(maximum));
    return fallback;
}

std::optional<PinWoodPicture> ReadPicture(JsonReader& reader) {
    PinWoodPicture picture;
    picture.name = reader.String("name", "");
    if (picture.name.empty()) {
        reader.Report("name: a picture needs a name");
        return std::nullopt;
    }
    picture.recipe.pattern = reader.Choice("pattern", kPatterns, engine::TexturePattern::Gradient);
    picture.recipe.cells = reader.Int("cells", 4);
    if (picture.recipe.cells < 1 || picture.recipe.cells > 64) {
        reader.Report("cells: from 1 to 64");
        picture.recipe.cells = 4;
    }
    // Pixels: a chooser shows a picture at this size.
    if (const nlohmann::json* size = reader.Has("size") ? reader.Array("size") : nullptr) {
        // The length is tested first because the later tests index both entries, and the
        // whole-number tests come before get<int>, which would cut 8.5 to 8. One bad side refuses
        // the pair.
        if (size->size() == 2 && (*size)[0].is_number_integer() && (*size)[1].is_number_integer() &&
            (*size)[0].get<int>() >= 8 && (*size)[0].get<int>() <= 512 && (*size)[1].get<int>() >= 8 &&
            (*size)[1].get<int>() <= 512) {
            picture.recipe.width = (*size)[0].get<int>();
            picture.recipe.height = (*size)[1].get<int>();
        } else {
            reader.Report("size: [width, height], whole pixels from 8 to 512");
        }
    }
    const std::vector<std::string> colors = reader.Texts("colors");
    if (colors.size() != 2) reader.Report("colors: two colours, \"#RRGGBB\"");
    // A third colour is reported, yet the first two still count; a colour that can't be read
    // leaves its own slot at the recipe's default while the other one is set.
    for (size_t i = 0; i < colors.size() && i < 2; ++i) {
        auto color = engine::ParseHexColor(colors[i]);
        if (!color) {
            reader.Report("colors[" + std::to_string(i) + "]: not a colour: " + colors[i]);
            continue;
        }
        (i == 0 ? picture.recipe.first : picture.recipe.second) = *color;
    }
    return picture;
}

std::vector<PinWoodPicture> ReadPictures(JsonReader& reader, const std::string& field) {
    return reader.Records<PinWoodPicture>(field, ReadPicture);
}

std::optional<PinWoodTheme> ReadTheme(JsonReader& reader) {
    PinWoodTheme theme;
    // A nameless picture is dropped before the count below, so one of them leaves two cats and
    // loses the whole theme.
    theme.live = ReadPictures(reader, "live");
    theme.die = ReadPictures(reader, "die");
    // The chooser finds a theme's cats by position, three to a theme, and a struck cat by the same
    // index: a theme short of either is left out whole.
    if (theme.live.size() != kCatsATheme || theme.die.size() != kCatsATheme) {
        reader.Report("a theme is three living and three struck cats; left out");
        return std::nullopt;
    }
    return theme;
}

std::optional<PinWoodCatPlace> ReadCat(JsonReader& reader) {
    PinWoodCatPlace cat;
    cat.x = reader.Float("x", cat.x);
    cat.height = reader.Float("height", cat.height);
    // The limits themselves pass, 100 and -100 included. Dropping a place moves the later cats up:
    // if the second of three is refused, the third becomes cat 1 and wears living picture 1.
    if (std::fabs(cat.x) > kFarthest || std::fabs(cat.height) > kFarthest) {
        reader.Report("a cat's place lies off the scene; left out");
        return std::nullopt;
    }
    return cat;
}

PinWoodData Read(const nlohmann::json& json, const std::string& sourceName) {
    PinWoodData data;
    JsonReader reader(json, sourceName);
    data.numTime = ReadPositive(reader, "numTime", data.numTime, kLongestRound);
    if (const nlohmann::json* range = reader.Has("targetRange") ? reader.Array("targetRange") : nullptr) {
        // Both ends are taken together or not at all: a bad pair leaves 10 and 20, so a new lowest
        // never meets an old highest.
        if (range->size() == 2 && (*range)[0].is_number_integer() && (*range)[1].is_number_integer() &&
            (*range)[0].get<int>() >= 1 && (*range)[0].get<int>() <= (*range)[1].get<int>() &&
            (*range)[1].get<int>() <= kMostPins) {
            data.numMin = (*range)[0].get<int>();
            data.numMax = (*range)[1].get<int>();
        } else {
            reader.Report("targetRange: [lowest, past the highest], whole numbers from 1 to " +
                          std::to_string(kMostPins));
        }
    }
    if (reader.Has("posStart"))
        if (auto at = engine::ReadVector3(reader, "posStart")) data.posStart = *at;
    data.offsetY = reader.Float("offsetY", data.offsetY);
    data.pins = ReadPictures(reader, "pins");
    if (data.pins.empty()) reader.Report("pins: no picture; the pins keep their plain shape");
    if (reader.Has("segment") && reader.Object("segment")) {
        JsonReader segment = reader.Child("segment");
        if (auto picture = ReadPicture(segment)) data.segment = *picture;
    }
    data.themes = reader.Records<PinWoodTheme>("themes", ReadTheme);
    if (data.themes.empty()) reader.Report("themes: none; the cats keep their plain shape");
    data.cats = reader.Records<PinWoodCatPlace>("cats", ReadCat);
    // Cat i wears picture i + 3 x theme, so a fourth cat, i = 3, would wear the first picture of
    // the next theme. The first three places are kept.
    if (data.cats.size() > kCatsATheme) {
        reader.Report("cats: a theme dresses three cats; the others are left out");
        data.cats.resize(kCatsATheme);
    }
    if (reader.Has("catSize")) {
        const nlohmann::json* size = reader.Array("catSize");
        if (size && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number() &&
            (*size)[0].get<float>() > 0 && (*size)[1].get<float>() > 0)
            data.catSize = {(*size)[0].get<float>(), (*size)[1].get<float>()};
        else
            reader.Report("catSize: [width, height], both above 0");
    }
    data.catMass = ReadPositive(reader, "catMass", data.catMass, kFarthest);
    data.catGravityScale = ReadPositive(reader, "catGravityScale", data.catGravityScale, kFarthest);
    data.catDamping = reader.Float("catDamping", data.catDamping);
    // Zero is allowed here, so ReadPositive doesn't fit. The field already holds the refused
    // number by now, which is why the header's default of 2 is written out again; keep the two
    // equal.
    if (data.catDamping < 0) {
        reader.Report("catDamping: at least 0");
        data.catDamping = 2;
    }
    if (reader.Has("clips") && reader.Object("clips")) {
        JsonReader clips = reader.Child("clips");
        data.clipPinHit = clips.String("pinHit", "");
        data.clipHit = clips.String("hit", "");
        data.clipCat = clips.String("cat", "");
    }
    return data;
}

}  // namespace

PinWoodData LoadPinWoodData(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    // A file that can't be loaded reads as an empty object: the result has the default numbers but
    // no pins, themes or cats.
    return Read(json ? *json : nlohmann::json::object(), relativePath);
}

PinWoodData ParsePinWoodData(const std::string& jsonText, const std::string& sourceName) {
    auto json = engine::ParseJson(jsonText, sourceName);
    return Read(json ? *json : nlohmann::json::object(), sourceName);
}

void DefinePinWoodPictures(const PinWoodData& data) {
    // The segment may have no name, and a picture without one could not be asked for, so it is
    // skipped.
    auto define = [](const PinWoodPicture& picture) {
        if (!picture.name.empty()) engine::Textures::Define(picture.name, picture.recipe);
    };
    for (const auto& pin : data.pins) define(pin);
    define(data.segment);
    for (const auto& theme : data.themes) {
        for (const auto& cat : theme.live) define(cat);
        for (const auto& cat : theme.die) define(cat);
    }
}
