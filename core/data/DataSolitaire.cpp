/*
 * Fills the solitaire's cosmetics from their JSON asset. The object starts with empty picture
 * lists and the class's default keys, so the early return after a failed load still hands back a
 * non-null, usable object.
 */
#include "core/data/DataSolitaire.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

std::shared_ptr<DataSolitaire> LoadDataSolitaire() {
    auto data = std::make_shared<DataSolitaire>();
    auto json = engine::LoadJson("games/klondike/DataSolitaire.json");
    if (!json) return data;
    engine::JsonReader reader(*json, "DataSolitaire.json");
    data->spritesBGBtn = reader.Texts("spritesBGBtn");
    data->spriteBGGame = reader.Texts("spriteBGGame");
    // Both lists are read by the same index, so 5 backgrounds for 6 thumbnails would leave
    // thumbnail 5 without a background. The mismatch is only reported; both lists stay as read.
    if (data->spriteBGGame.size() != data->spritesBGBtn.size())
        reader.Report(fmt::format("spriteBGGame: {} backgrounds for {} thumbnails", data->spriteBGGame.size(),
                                  data->spritesBGBtn.size()));
    data->spritesCardBack = reader.Texts("spritesCardBack");
    data->spritesCardFaceIcon = reader.Texts("spritesCardFaceIcon");
    reader.ReadOptional("TextBtnLockBG", data->TextBtnLockBG);
    reader.ReadOptional("TextBtnLockCardBack", data->TextBtnLockCardBack);
    reader.ReadOptional("TextBtnLockCardFace", data->TextBtnLockCardFace);
    reader.ReadOptional("CurrentBGIndex", data->CurrentBGIndex);
    reader.ReadOptional("CurrentCardBackIndex", data->CurrentCardBackIndex);
    reader.ReadOptional("CurrentCardFaceIndex", data->CurrentCardFaceIndex);
    return data;
}
