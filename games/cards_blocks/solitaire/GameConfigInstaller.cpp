/*
 * Builds the solitaire's configuration records from one JSON file, starting from defaults and
 * replacing them field by field. Load reads the file and passes it to FromJson, which opens a
 * child reader for each record present and hands its fields to the small Read functions. Those
 * check a value in full before writing it, so a bad field is reported and leaves its default
 * whole, while the other fields and records are still read.
 */
#include "games/cards_blocks/solitaire/GameConfigInstaller.h"

#include <fmt/format.h>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"

namespace {

// A list of sprite names of exactly `count` entries; otherwise reported and left as it was.
void ReadNames(engine::JsonReader& reader, const std::string& field, size_t count,
               std::vector<std::string>& out) {
    if (!reader.Has(field)) {
        reader.Report(fmt::format("field '{}' is missing; the default sprite names are used", field));
        return;
    }
    std::vector<std::string> names = reader.Texts(field);
    if (names.size() != count) {
        reader.Report(fmt::format("field '{}' has {} names, {} are needed", field, names.size(), count));
        return;
    }
    // One empty name rejects the whole list, so defaults and names from the file are never mixed
    // within a field.
    for (const std::string& name : names)
        if (name.empty()) return;  // reported by Texts
    out = std::move(names);
}

void ReadName(engine::JsonReader& reader, const std::string& field, std::string& out) {
    // The present value is the fallback, and an empty text in the file does not replace it either.
    const std::string name = reader.String(field, out);
    if (!name.empty()) out = name;
}

// One colour per suit, each [r, g, b, a] with channels from 0 to 1.
void ReadColors(engine::JsonReader& reader, std::vector<engine::Color>& out) {
    const nlohmann::json* colors = reader.Array("Colors");
    if (!colors) return;
    // Colours gather here first, so that a bad third colour does not leave two new ones in the
    // caller's list.
    std::vector<engine::Color> read;
    for (const nlohmann::json& color : *colors) {
        // Channels start at 1, so a colour of three numbers is opaque: [0.2, 0.4, 0.6] is read
        // with an alpha of 1.
        float channel[4] = {1, 1, 1, 1};
        const bool shaped = color.is_array() && (color.size() == 3 || color.size() == 4);
        // A channel that is no finite number or lies outside 0 to 1 sets channel 0 to -1, a value
        // no valid colour has. Channel 0 is read first, so later channels cannot overwrite the
        // mark.
        for (size_t i = 0; shaped && i < color.size(); ++i)
            if (!engine::FiniteFloat(color[i], channel[i]) || channel[i] < 0 || channel[i] > 1)
                channel[0] = -1;
        if (!shaped || channel[0] < 0) {
            reader.Report("field 'Colors' holds a colour that is not [r, g, b, a] from 0 to 1");
            return;
        }
        read.push_back({channel[0], channel[1], channel[2], channel[3]});
    }
    if (read.size() != 4) {
        reader.Report(fmt::format("field 'Colors' has {} colours, one per suit is needed", read.size()));
        return;
    }
    out = std::move(read);
}

// The bounds are 0, left out, and 10, included: 10 is taken, while 0, -1 and 10.5 are reported and
// the old value stays. A NaN fails both comparisons and is reported too.
void ReadDuration(engine::JsonReader& reader, const std::string& field, float& out) {
    const float seconds = reader.Float(field, out);
    if (seconds > 0 && seconds <= 10) {
        out = seconds;
    } else {
        reader.Report(fmt::format("field '{}' must be seconds above 0 and at most 10", field));
    }
}

}  // namespace

Audio::Config GameConfigInstaller::DefaultAudio() {
    return {{Audio::Music, Audio::SfxShuffle, Audio::SfxDeal, Audio::SfxDraw, Audio::SfxHint, Audio::SfxClick,
             Audio::SfxError, Audio::SfxDone, Audio::SfxScan, "firework_move", "firework_2", "firework_3",
             "firework_4", "firework_5"}};
}

GameConfigInstaller GameConfigInstaller::Load(const std::string& relativePath) {
    const std::optional<nlohmann::json> json = engine::LoadJson(relativePath);
    if (!json) {
        engine::Log::Error("{}: the solitaire's configuration could not be read; the defaults are used",
                           relativePath);
        // A file that cannot be read gives a default-constructed set of records, so the caller
        // gets a usable configuration either way.
        return {};
    }
    return FromJson(*json, relativePath);
}

// Records are read independently: one that is missing does not stop those after it. The source
// name goes to the reader for its reports.
GameConfigInstaller GameConfigInstaller::FromJson(const nlohmann::json& json, const std::string& source) {
    GameConfigInstaller records;
    engine::JsonReader reader(json, source);

    // A record that is missing is reported once, and keeps its defaults.
    auto present = [&reader](const char* record) {
        if (reader.Has(record)) return true;
        reader.Report(fmt::format("record '{}' is missing; its defaults are used", record));
        return false;
    };
    if (present("Game.Config")) {
        engine::JsonReader game = reader.Child("Game.Config");
        records.game = GameConfig::Read(game);
    }

    // The counts given to ReadNames are exact: 12 or 14 names for TypeSprites are reported and the
    // default 13 stay.
    if (present("Card.Config")) {
        engine::JsonReader card = reader.Child("Card.Config");
        ReadDuration(card, "AnimationDuration", records.card.AnimationDuration);
        ReadDuration(card, "AnimationDurationCopy", records.card.AnimationDurationCopy);
        ReadColors(card, records.card.Colors);
        ReadNames(card, "SuitSprites", 4, records.card.SuitSprites);
        ReadNames(card, "TypeSprites", 13, records.card.TypeSprites);
        ReadNames(card, "BgSpritesJQK", 4, records.card.BgSpritesJQK);
        ReadNames(card, "SuitSpritesJQK", 6, records.card.SuitSpritesJQK);
        ReadName(card, "CardBG", records.card.CardBG);
    }

    if (present("Card.DataCard1")) {
        engine::JsonReader one = reader.Child("Card.DataCard1");
        ReadColors(one, records.dataCard1.Colors);
        ReadNames(one, "SuitSpritesBig", 4, records.dataCard1.SuitSpritesBig);
        ReadNames(one, "SuitSpritesSmall", 4, records.dataCard1.SuitSpritesSmall);
        ReadNames(one, "TypeSprites", 13, records.dataCard1.TypeSprites);
        ReadNames(one, "SuitSpritesJQK", 6, records.dataCard1.SuitSpritesJQK);
        ReadName(one, "CardBG", records.dataCard1.CardBG);
    }

    if (present("Card.DataCard2")) {
        engine::JsonReader two = reader.Child("Card.DataCard2");
        ReadColors(two, records.dataCard2.Colors);
        ReadNames(two, "SuitSprites", 4, records.dataCard2.SuitSprites);
        ReadNames(two, "TypeSpritesBlack", 13, records.dataCard2.TypeSpritesBlack);
        ReadNames(two, "TypeSpritesRed", 13, records.dataCard2.TypeSpritesRed);
        ReadNames(two, "SuitSpritesJQK", 6, records.dataCard2.SuitSpritesJQK);
        // This record needs a list of two names for CardBG, where the records above take a single
        // name under the same key.
        ReadNames(two, "CardBG", 2, records.dataCard2.CardBG);
    }

    if (present("Audio.Config")) {
        engine::JsonReader audio = reader.Child("Audio.Config");
        if (audio.Has("AudioClips")) {
            std::vector<std::string> clips = audio.Texts("AudioClips");
            // Unlike in ReadNames, empty names are taken out and the rest kept: three clips with
            // one empty give two. If nothing remains, the default list stays.
            std::erase(clips, std::string());
            if (!clips.empty()) records.audio.AudioClips = std::move(clips);
        } else {
            audio.Report("field 'AudioClips' is missing; every solitaire sound is listed");
        }
    }
    return records;
}
