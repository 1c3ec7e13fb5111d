// Every authored JSON table the game reads from data/, each through its own loader.
#include "core/catalogue/DataLevel.h"
#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "core/data/FrameworkData.h"
#include "core/sound/SoundData.h"
#include "engine/data/DataAssets.h"
#include "fuzz/FuzzSupport.h"
#include "games/arcade/tap_correct/TapCorrectData.h"
#include "games/voice/live_event/LiveOpsData.h"
#include "lobby/currency/D_Currency.h"
#include "lobby/player_level/D_PlayerLevel.h"
#include "services/notifications/DataNotification.h"

namespace {
// Pairs a path under the data folder with a plain function pointer, so the lambdas in the table
// can't capture anything. Loaders that take no path ignore the argument, so for them `file` must
// equal the path the loader opens itself, or the input would be written where nothing reads it.
struct Loader {
    const char* file;
    void (*load)(const std::string& file);
};
// The table's length is the divisor for the selector byte. With these 17 rows a first byte of 20
// gives 20 % 17 = 3, the notification table. Adding or moving a row changes which loader a stored
// input reaches.
const Loader kLoaders[] = {
    {"sound/SoundData.json",
     [](const std::string& f) {
         // A fresh object for each run, so no sounds from an earlier input are left in it.
         SoundData data;
         LoadSoundData(data, f);
     }},
    {"catalogue/DataLevel.json", [](const std::string& f) { LoadDataLevel(f); }},
    {"catalogue/DataUiChooseLevel.json", [](const std::string& f) { LoadDataUiChooseLevels(f); }},
    {"notification/DataNotification.json", [](const std::string& f) { LoadDataNotification(f); }},
    {"framework/DataLuckyWheel.json", [](const std::string&) { LoadDataLuckyWheel(); }},
    {"framework/DataRewardEndGame.json", [](const std::string&) { LoadDataRewardEndGame(); }},
    {"framework/DataShopSkin.json", [](const std::string&) { LoadDataShopSkin(); }},
    {"framework/DataTextureSkin.json", [](const std::string&) { LoadDataTextureSkin(); }},
    {"framework/DataTexture.json", [](const std::string&) { LoadDataTexture(); }},
    {"lobby/D_Avatars.json", [](const std::string&) { LoadDAvatars(); }},
    {"lobby/D_Frames.json", [](const std::string&) { LoadDFrames(); }},
    {"lobby/D_Currency.json", [](const std::string&) { LoadDCurrency(); }},
    {"lobby/D_PlayerLevel.json", [](const std::string&) { LoadDPlayerLevel(); }},
    {"games/tap_correct/rings.json", [](const std::string& f) { LoadTapStarSceneData(f); }},
    {"games/tap_correct/drill.json", [](const std::string& f) { LoadTapDrillSceneData(f); }},
    {"games/tap_correct/bomb.json", [](const std::string& f) { LoadTapBombSceneData(f); }},
    {"games/live_event/D_LiveOps.json", [](const std::string& f) { LoadDictDataLiveOps(f); }},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Must come before the load, because the loaders resolve their relative names against the data
    // directory. An empty input gives choice 0 and an empty text, so it tests the sound table with
    // an empty file.
    fuzz::ReadDataFromScratch();
    const fuzz::Split input = fuzz::SplitInput(data, size, std::size(kLoaders));
    const Loader& loader = kLoaders[input.choice];
    fuzz::WriteScratch(loader.file, input.text);
    loader.load(loader.file);
    return 0;
}
