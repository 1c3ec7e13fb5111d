#pragma once
// The music box's themes as the lobby's blind bag sees them (here, where both reach them): each theme's
// locked instruments and their pictures, and the per-theme unlock record the music box keeps
// ("MBInstrument_<theme>", a compact JSON object: themeName, then lockedInstruments). A blind-bag prize
// unlocks one locked instrument. Authored in data/games/music_box/MusicBoxThemeAll.json.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
}

struct MusicBoxGeneral {
    std::string themeName;
    std::vector<int> lockedInstruments;  // the authored locks (instrument type values)
    std::vector<std::string> iconSkins;  // one picture per entry of lockedInstruments
};

struct InstrumentSaveData {
    std::string themeName;
    std::vector<int> lockedInstruments;  // still locked, in list order
};

class MusicBoxThemeAll {
public:
    std::vector<MusicBoxGeneral> MusicBoxGeneralAll;
    std::vector<InstrumentSaveData> saveData;  // every theme's record during one call

    // Unlocks a random locked instrument of a random theme that still has one, puts its picture on
    // `image` and writes the record: true. With none left, a random picture of a random theme and false.
    bool GetRandomLockNew(engine::Image* image);

    static std::string RecordKey(const std::string& themeName) { return "MBInstrument_" + themeName; }
    static std::string ToText(const InstrumentSaveData& record);
    static std::optional<InstrumentSaveData> FromText(const std::string& text);
};

std::shared_ptr<MusicBoxThemeAll> LoadMusicBoxThemeAll();
