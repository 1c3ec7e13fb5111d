// What the game stores and reads back: the block puzzle's saved boards and the level, preset and
// tutorial texts in the same format, its stored numbers, the pending grants, the music-box record,
// stored dates and the solitaire leaderboard. Any text gives a usable result or nothing, never a crash.
#include "core/data/MusicBoxThemeAll.h"
#include "core/helpers/Helper.h"
#include "core/player_data/PendingGrants.h"
#include "engine/core/Clock.h"
#include "engine/data/DataAssets.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzSupport.h"
#include "games/cards_blocks/block_puzzle/CurrencyManager.h"
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"
#include "games/cards_blocks/block_puzzle/ShapeInfo.h"
#include "games/cards_blocks/solitaire/Leaderboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Called for its side effect: the first call also silences the log, which the cases that write
    // no file would otherwise leave on.
    fuzz::ScratchDir();
    const fuzz::Split input = fuzz::SplitInput(data, size, 9);
    switch (input.choice) {
        // Both choices share this body and differ in the flag given to the first read: true for
        // choice 0, false for choice 1.
        case 0:
        case 1: {
            std::string failure;
            if (auto board = GameProgressManager::ReadDocument(input.text, input.choice == 0, failure)) {
                // A board that was read is written into a minimal template with the four elements
                // empty, then read again with the flag false. This tests the writer with boards no
                // normal game would produce.
                const std::string written = GameProgressManager::WriteDocument(
                    "<Root><GameMode/><BlockGridInfo/><ShapeInfo/><Score/></Root>", *board,
                    GameMode::CLASSIC);
                GameProgressManager::ReadDocument(written, false, failure);
            }
            break;
        }
        case 2: {
            // The template a saved board is written into.
            PreviousSessionData board;
            // The second row mixes a large number, a negative one and a letter, so the writer and
            // reader meet bad cells even when the input is a well-formed template.
            board.blockGridInfo = {"0 1 2", "99 -1 x"};
            // The input serves twice, whole as the template and its first 64 characters as the
            // shape text; the limit keeps the second use small.
            board.shapeInfo = input.text.substr(0, 64);
            std::string failure;
            GameProgressManager::ReadDocument(
                GameProgressManager::WriteDocument(input.text, board, GameMode::ADVANCE), false, failure);
            break;
        }
        case 3:
            GameBoardGenerator::ReadStoredList(input.text);
            GameBoardGenerator::ReadStoredNumber(input.text);
            break;
        case 4: {
            CoinBalance::ReadShown(input.text);
            int row = 0, column = 0;
            ShapeInfo::ReadBlockName(input.text, row, column);
            break;
        }
        case 5:
            // A new in-memory store for each run, so grants from an earlier input can't change
            // this result and nothing reaches a real settings file.
            engine::Prefs::Use(engine::MakeMemoryPrefs());
            engine::Prefs::SetString(core::PendingGrants::kKey, input.text);
            for (const auto& grant : core::PendingGrants::All()) core::PendingGrants::Has(grant.id);
            // Recording comes last, so a grant is added on top of whatever the stored text left
            // behind.
            core::PendingGrants::Record({"next", "stars", 1, ""});
            break;
        case 6:
            if (auto record = MusicBoxThemeAll::FromText(input.text))
                MusicBoxThemeAll::FromText(MusicBoxThemeAll::ToText(*record));
            break;
        case 7: {
            // A fixed clock makes the helpers that compare with the present give the same answer
            // whenever an input is replayed.
            engine::Clock::SetNow({2026, 12, 28, 10, 0, 0});
            if (auto date = engine::DateTime::Parse(input.text)) {
                engine::DateTime::Parse(date->ToString());
                date->ToUnixLocal();
                date->DayOfWeek();
            }
            // These take the raw text outside the check above, so they also see strings that are
            // no date.
            Helper::CalendarDaysSince(input.text);
            Helper::CheckNewDay(input.text);
            break;
        }
        default:
            // Three stages, each needing the one before: ordered JSON, a leaderboard built from
            // it, then that board written and read back.
            if (auto json = engine::ParseOrderedJson(input.text, "Leaderboard"))
                if (auto board = Leaderboard::Data::FromJson(*json, "Leaderboard"))
                    Leaderboard::Data::FromJson(board->ToJson(), "Leaderboard");
            break;
    }
    return 0;
}
