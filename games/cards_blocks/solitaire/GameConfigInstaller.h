#pragma once
// The solitaire's five authored configuration records, from one asset: the scoring table, the card
// timing with face style 0, face styles 1 and 2, and the clip list.
#include <nlohmann/json.hpp>
#include <string>

#include "games/cards_blocks/solitaire/Card.h"
#include "games/cards_blocks/solitaire/GameConfig.h"
#include "games/cards_blocks/solitaire/IAudioService.h"

class GameConfigInstaller {
public:
    static constexpr const char* kDefaultFile = "games/solitaire/config.json";

    GameConfig game;
    Card::Config card;
    Card::DataCard1 dataCard1;
    Card::DataCard2 dataCard2;
    Audio::Config audio = DefaultAudio();

    // A record or field that is missing, mistyped or of the wrong length is reported with the file and
    // the field and keeps its default; an unreadable file gives every default.
    static GameConfigInstaller Load(const std::string& relativePath = kDefaultFile);
    static GameConfigInstaller FromJson(const nlohmann::json& json, const std::string& source);
    // Every sound the solitaire plays.
    static Audio::Config DefaultAudio();
};
