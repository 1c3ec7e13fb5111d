// The authored JSON of the block puzzle, the solitaire, the decoration mode, the blind bag and the
// profile pictures, and the animation rigs, clips and animators: any text gives a table (with reports)
// or nothing, never a crash.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RigData.h"
#include "engine/data/DataAssets.h"
#include "engine/ui/DrawnSprites.h"
#include "fuzz/FuzzSupport.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleData.h"
#include "games/cards_blocks/block_puzzle/DataLevels.h"
#include "games/cards_blocks/block_puzzle/InGameHelp.h"
#include "games/cards_blocks/block_puzzle/ShapeBlockList.h"
#include "games/cards_blocks/block_puzzle/ShapeThemeData.h"
#include "games/cards_blocks/solitaire/CardDeckDatabase.h"
#include "games/cards_blocks/solitaire/SolitaireShellData.h"
#include "lobby/blind_bag/DataBlindBag.h"
#include "lobby/decoration/DecorData.h"
#include "lobby/profile/ProfilePictures.h"

namespace {

// The parsers that take a document already read.
void ReadDocument(size_t choice, const nlohmann::json& json) {
    switch (choice) {
        case 0:
            DataLevels::Read(json, "levels.json");
            break;
        case 1:
            ShapeBlockList::Read(json, "shapes_classic.json");
            break;
        case 2:
            ShapeThemeData::Read(json, "theme.json");
            break;
        case 3:
            HelpHandPaths::Read(json, "help_hand.json");
            break;
        case 4:
            BlockPuzzleRules::Read(json, "rules.json");
            break;
        case 5:
            CardDeckDatabase::FromJson(json, "decks.json");
            break;
        case 6: {
            engine::JsonReader list(json, "D_DecorGeneral.json");
            // Every chapter file the list names holds the same text.
            ParseDDecorGeneral(list, {.avatars = 12, .frames = 8},
                               [&](const std::string&) { return std::optional<nlohmann::json>(json); });
            break;
        }
        case 7:
            engine::ParseRig(json, "rigs/fuzz.json");
            break;
        case 8:
            engine::ParseClip(json, "clips/fuzz.json");
            break;
        default:
            engine::ParseAnimatorController(json, "animators/fuzz.json");
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadDataFromScratch();
    const fuzz::Split input = fuzz::SplitInput(data, size, 13);
    switch (input.choice) {
        case 10:
            SolitaireShellData::Parse(input.text, "shell.json");
            break;
        case 11:
            fuzz::WriteScratch("lobby/DataBlindBag.json", input.text);
            LoadDataBlindBag();
            break;
        case 12:
            fuzz::WriteScratch("lobby/ProfilePictures.json", input.text);
            engine::DrawnSprites::Reset();
            ProfilePictures::Register();
            break;
        default:
            if (auto json = engine::ParseJson(input.text, "fuzz.json")) ReadDocument(input.choice, *json);
            break;
    }
    return 0;
}
