#pragma once
// The singing block's authored data (data/games/singing_block/singing_block.json): the tap mode's
// note heights, the note loops, the voice and tap roads (one gate height after another, and the tap
// tutorial's markers on the first), the karaoke roads with their tunes, and the random road's pieces.
#include <string>
#include <vector>

struct SingingRoad {
    std::vector<int> gates;     // note heights, one gate every 8 units
    std::vector<float> shapes;  // tutorial markers' z
    std::string melody;         // karaoke: the tune the gates follow
};

struct SingingBlockData {
    std::vector<float> numMoc{1, 2, 3, 4, 5, 6, 7};
    std::vector<std::string> clips;
    std::vector<SingingRoad> roads;
    std::vector<SingingRoad> karaoke;
    std::vector<int> pieces{1, 2, 3, 4, 5, 6, 7};
    std::string promptVoice = "SING TO PLAY";
    std::string promptTap = "TAP TO PLAY";
    std::string warningText = "No microphone found";
};

SingingBlockData LoadSingingBlockData(const std::string& file = "games/singing_block/singing_block.json");
