#pragma once
// The solitaire's cosmetics (kept here, beside the lobby's data, since the blind bag grants them):
// background, card-back and card-face pictures (index 0 is free) and the key prefixes under which an unlocked
// one is stored as 1 ("LockSoliBG3"). The blind bag's gifts write those keys; the solitaire's choosers read
// them. Authored in data/games/klondike/DataSolitaire.json.
#include <memory>
#include <string>
#include <vector>

class DataSolitaire {
public:
    static constexpr const char* kHintKey = "HintSoli";  // hints left
    static constexpr int kDefaultHints = 10;

    std::vector<std::string> spritesBGBtn;
    std::vector<std::string> spriteBGGame;  // the full table backgrounds, by the thumbnails' indexes
    std::vector<std::string> spritesCardBack;
    std::vector<std::string> spritesCardFaceIcon;
    std::string TextBtnLockBG = "LockSoliBG";
    std::string TextBtnLockCardBack = "LockSoliBack";
    std::string TextBtnLockCardFace = "LockSoliFace";
    // Keys of the chosen background, card back and card-face style.
    std::string CurrentBGIndex = "CurrentSoliBG";
    std::string CurrentCardBackIndex = "CurrentSoliCardBack";
    std::string CurrentCardFaceIndex = "CurrentSoliCardFace";
};

// A missing file gives no pictures and the default keys; a bad field is reported, and a background list
// whose length differs from the thumbnails' is reported too.
std::shared_ptr<DataSolitaire> LoadDataSolitaire();
