/*
 * Reads the three board lists named in the level file and hands boards out by number. Load parses
 * the file and Read fills the lists, reporting problems through the reader. The getters return
 * references, into the lists or to one shared empty board, so a caller must keep the data alive
 * while it uses a board.
 */
#include "games/cards_blocks/block_puzzle/DataLevels.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"

namespace {

const BoardText kNoText;

std::vector<BoardText> ReadTexts(engine::JsonReader& reader, const std::string& field) {
    std::vector<BoardText> texts;
    const std::vector<std::string> names = reader.Texts(field);
    // A mode with no board at all cannot be played: said here, with the file and the field.
    if (names.empty() && reader.Has(field))
        reader.Report(field + ": the list is empty; at least one board is needed");
    for (const std::string& name : names) {
        BoardText board{name, {}};
        if (name.empty()) {
            texts.push_back(board);  // reported by the reader; the slot keeps the others' numbers
            continue;
        }
        if (auto text = engine::LoadText(DataLevels::kFolder + name))
            board.text = *text;
        else
            reader.Report(field + ": cannot read " + name);
        // A board whose file cannot be read keeps its slot with empty text, so the boards after it
        // keep their numbers.
        texts.push_back(std::move(board));
    }
    return texts;
}

}  // namespace

const BoardText& DataLevels::GetTextAsset(int level) const {
    if (dataLevels.empty()) return kNoText;
    const int count = static_cast<int>(dataLevels.size());
    // With 30 levels, level 31 gives 30 % 30 = 0, the first text; level 0 is raised to 1 and gives
    // it too.
    const int index = (std::max(level, 1) - 1) % count;
    return dataLevels[static_cast<size_t>(index)];
}

const BoardText& DataLevels::GetLevelClassic(int index) const {
    if (index < 0 || index >= static_cast<int>(dataLevelsClassic.size())) return kNoText;
    return dataLevelsClassic[static_cast<size_t>(index)];
}

std::shared_ptr<const DataLevels> DataLevels::Read(const nlohmann::json& json, const std::string& source) {
    auto data = std::make_shared<DataLevels>();
    engine::JsonReader reader(json, source);
    data->dataLevels = ReadTexts(reader, "levels");
    data->dataLevelsClassic = ReadTexts(reader, "presets");
    data->dataTutorial = ReadTexts(reader, "tutorial");
    return data;
}

std::shared_ptr<const DataLevels> DataLevels::Load(const std::string& file) {
    if (auto json = engine::LoadJson(file)) return Read(*json, file);
    // A file that does not load gives empty lists, not null.
    return std::make_shared<DataLevels>();
}
