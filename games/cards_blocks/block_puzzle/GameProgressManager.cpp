/*
 * Turns the board in play into an XML text in the preferences and turns such texts back into
 * session data. Saving collects cells from the rules, the tray from the shape spawner and the
 * score from the score manager, then fills a template. Saved games, level texts and presets all
 * pass through ReadDocument, which refuses a bad document instead of returning half a board. The
 * current mode picks the preference key, so each mode keeps its own save and best score.
 * lastReadFailure carries the reason of a failed read to the caller.
 */
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "engine/data/DataAssets.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"

namespace {

// These must be present in every stored board, and a negative value in one of them makes the
// document unreadable.
constexpr const char* kCounters[] = {"Score", "TotalRescueDone", "TotalFreeRescueDone", "MovesCount"};
// Required only in level and preset texts; a saved game is written without goals.
constexpr const char* kGoals[] = {"TargetBlock", "NumberTargetBlock", "TargetScore"};

// A mode by its member name or its number; 0 when it is neither.
int ReadMode(const std::string& text) {
    if (text == "CLASSIC") return static_cast<int>(GameMode::CLASSIC);
    if (text == "ADVANCE") return static_cast<int>(GameMode::ADVANCE);
    return GameBoardGenerator::ReadStoredNumber(text);
}

std::string DefaultTemplate() {
    return "<GameProgress><ModeName /><BlockData /><ShapeInfo /><Score /><TotalRescueDone />"
           "<TotalFreeRescueDone /><MovesCount /></GameProgress>";
}

// Reuses the element when the template has it and appends it otherwise, so a template that lacks
// one still yields a document ReadDocument accepts.
void SetText(pugi::xml_node root, const char* element, const std::string& value) {
    pugi::xml_node node = root.child(element);
    if (!node) node = root.append_child(element);
    node.text().set(value.c_str());
}

}  // namespace

namespace {
// Block ids run to the gems' (the theme's "11" and above); shape ids to the shape lists'. Far more than
// either holds, and small enough that no sum over a board can overflow.
constexpr long kLargestStoredId = 9999;
}  // namespace

// Works in stages: parse, check that the required elements exist, check the cell and tray numbers,
// then the counters. The first problem fills `failure` and returns nullptr, so a caller never gets
// a partly filled board.
std::shared_ptr<AdvantureSessionData> GameProgressManager::ReadDocument(const std::string& text,
                                                                        bool levelText,
                                                                        std::string& failure) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(text.c_str());
    if (!parsed) {
        failure = std::string("not well formed (") + parsed.description() + " at " +
                  std::to_string(parsed.offset) + ")";
        return nullptr;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        failure = "no root element";
        return nullptr;
    }
    // BlockData is not in this list: a document without it is accepted and gives a board with no
    // rows.
    std::vector<const char*> required{"ModeName", "ShapeInfo"};
    required.insert(required.end(), std::begin(kCounters), std::end(kCounters));
    if (levelText) required.insert(required.end(), std::begin(kGoals), std::end(kGoals));
    for (const char* element : required)
        if (!root.child(element)) {
            failure = std::string("no element ") + element;
            return nullptr;
        }
    // A cell or a tray slot is a block or shape number, or -1 for none: anything else is not a board
    // we wrote or authored, and refused with the element and the item.
    const auto numbers = [&failure](const std::string& text, const std::string& where) {
        // A blank text counts as an empty list, which lets an empty tray through. A blank item
        // between or after commas is refused.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return true;
        size_t item = 0, start = 0;
        // Walks the list one comma at a time. For "4, -1,x" the pieces are "4", "-1" and "x"; the
        // third fails and is reported as item 3. For "1,2," the last piece is empty, so that also
        // fails at item 3.
        for (;;) {
            const size_t end = std::min(text.find(',', start), text.size());
            std::string piece = text.substr(start, end - start);
            piece.erase(0, piece.find_first_not_of(" \t\r\n"));
            // For a piece of blanks only, the erase above has already emptied it; find_last_not_of
            // then gives npos, and npos + 1 wraps to 0, which is a valid position.
            piece.erase(piece.find_last_not_of(" \t\r\n") + 1);
            char* stop = nullptr;
            // strtol sets errno on overflow but does not clear it on success, so an old ERANGE
            // would otherwise condemn a good number.
            errno = 0;
            const long value = piece.empty() ? 0 : std::strtol(piece.c_str(), &stop, 10);
            // The empty test has to come first: strtol is not called for an empty piece, so `stop`
            // is still null and must not be read. A piece such as "12a" stops at the "a" and is
            // refused.
            if (piece.empty() || *stop != '\0' || errno == ERANGE || value < -1 || value > kLargestStoredId) {
                failure = where + " item " + std::to_string(item + 1) + " is not a number from -1 to " +
                          std::to_string(kLargestStoredId) + ": '" + piece.substr(0, 20) + "'";
                return false;
            }
            if (end >= text.size()) return true;
            start = end + 1;
            ++item;
        }
    };
    auto board = std::make_shared<AdvantureSessionData>();
    board->currentMode = ReadMode(root.child("ModeName").text().as_string());
    if (const pugi::xml_node rows = root.child("BlockData")) {
        // Counts from 1, so the message names the row as a reader would count it.
        int index = 0;
        for (const pugi::xml_node row : rows.children("Row")) {
            ++index;
            if (!numbers(row.text().as_string(), "BlockData row " + std::to_string(index))) return nullptr;
            board->blockGridInfo.emplace_back(row.text().as_string());
        }
    }
    board->shapeInfo = root.child("ShapeInfo").text().as_string();
    if (!numbers(board->shapeInfo, "ShapeInfo")) return nullptr;
    auto number = [&root](const char* element) {
        return GameBoardGenerator::ReadStoredNumber(root.child(element).text().as_string());
    };
    board->score = number("Score");
    board->totalRescueDone = number("TotalRescueDone");
    board->totalFreeRescueDone = number("TotalFreeRescueDone");
    board->movesCount = number("MovesCount");
    // Unreadable counters have become 0 by now and pass; only a value below zero is refused.
    for (const auto& [element, value] : {std::pair{"Score", board->score},
                                         {"TotalRescueDone", board->totalRescueDone},
                                         {"TotalFreeRescueDone", board->totalFreeRescueDone},
                                         {"MovesCount", board->movesCount}})
        if (value < 0) {
            failure = std::string(element) + " is negative (" + std::to_string(value) + ")";
            return nullptr;
        }
    if (levelText) {
        board->targetBlock = root.child("TargetBlock").text().as_string();
        board->numberTargetBlock = root.child("NumberTargetBlock").text().as_string();
        board->targetScore = root.child("TargetScore").text().as_string();
    }
    // Callers may pass a string used before, so success leaves it empty.
    failure.clear();
    return board;
}

// Fills the template with the board and returns the text. Elements the template has beyond these
// are kept, since only the named ones are set.
std::string GameProgressManager::WriteDocument(const std::string& templateText,
                                               const PreviousSessionData& board, GameMode mode) {
    pugi::xml_document document;
    if (!document.load_string(templateText.c_str()) || !document.document_element()) {
        engine::Log::Error("{}: the board template cannot be read; the built-in one is used", kBoardTemplate);
        // Loading again replaces whatever the failed attempt left in the document, so the root
        // below exists.
        document.load_string(DefaultTemplate().c_str());
    }
    pugi::xml_node root = document.document_element();
    SetText(root, "ModeName", ModeMemberName(mode));
    pugi::xml_node rows = root.child("BlockData");
    if (!rows) rows = root.append_child("BlockData");
    // Rows are appended to those already there, so the template's BlockData has to be empty for
    // the row count to match the board.
    for (const std::string& row : board.blockGridInfo) rows.append_child("Row").text().set(row.c_str());
    SetText(root, "ShapeInfo", board.shapeInfo);
    SetText(root, "Score", std::to_string(board.score));
    SetText(root, "TotalRescueDone", std::to_string(board.totalRescueDone));
    SetText(root, "TotalFreeRescueDone", std::to_string(board.totalFreeRescueDone));
    SetText(root, "MovesCount", std::to_string(board.movesCount));
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
    return out.str();
}

// Builds a single element as text, without indentation or declaration; pugixml escapes characters
// such as "&" in the value.
std::string GameProgressManager::CreateXElement(const std::string& elementName, const std::string& value) {
    pugi::xml_document document;
    document.append_child(elementName.c_str()).text().set(value.c_str());
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

int GameProgressManager::level() const {
    GameController* controller = GameController::Instance.get();
    // Falls back to level 1 when there is no controller to ask.
    return controller ? controller->currentLevel : 1;
}

void GameProgressManager::OnApplicationPause(bool paused) {
    // A paused app may be ended without further notice, so the game is stored on the way out and
    // not on resume.
    if (paused) SaveGame();
}

void GameProgressManager::SaveGame() {
    if (!allowSave) return;
    // Comes before the checks below, so the best score is stored even when there is no board to
    // save. With allowSave off, neither is written.
    RecordHighScore();
    GamePlay* rules = GamePlay::Instance();
    GameBoardGenerator* generator = GameBoardGenerator::Instance();
    if (!rules || !generator) return;
    PreviousSessionData board;
    for (int row = 0; row < generator->TotalRows; ++row) {
        std::string line;
        for (int column = 0; column < generator->TotalColumns; ++column) {
            const Block* cell = rules->GetBlock(row, column);
            if (column > 0) line += ",";
            // A missing cell and an unfilled one are both written as kEmpty, whatever block id the
            // cell still holds. A row with id 3 in its first cell and 5 in its third reads as 3,
            // the empty id, 5.
            line += std::to_string(cell && cell->isFilled ? cell->blockID : block_ids::kEmpty);
        }
        board.blockGridInfo.push_back(std::move(line));
    }
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance())
        board.shapeInfo = spawner->GetAllOnBoardShapeNames();
    if (ScoreManager* score = ScoreManager::Instance()) board.score = score->Score;
    board.totalRescueDone = rules->TotalRescueDone;
    board.totalFreeRescueDone = rules->TotalFreeRescueDone;
    board.movesCount = rules->MoveCount;
    // A template that cannot be loaded is replaced by the built-in one, so a save does not depend
    // on the asset.
    const std::string templateText = engine::LoadText(kBoardTemplate).value_or(DefaultTemplate());
    engine::Prefs::SetString(ProgressKey(CurrentGameMode()),
                             WriteDocument(templateText, board, CurrentGameMode()));
}

std::shared_ptr<PreviousSessionData> GameProgressManager::GetPreviousSessionData() {
    const std::string key = ProgressKey(CurrentGameMode());
    const std::string text = engine::Prefs::GetString(key, "");
    lastReadFailure.clear();
    // No save is a normal state: it returns nullptr with lastReadFailure empty, unlike a damaged
    // save, which leaves a reason.
    if (text.empty()) return nullptr;
    std::string failure;
    // Goals are not asked for, since WriteDocument does not write them.
    auto board = ReadDocument(text, false, failure);
    if (!board) {
        // No saved game, then: the next save replaces it.
        lastReadFailure = key + ": " + failure;
        engine::Log::Error("the saved game {} cannot be read: {}", key, failure);
        return nullptr;
    }
    return board;
}

// Reads with goals required, so a text lacking TargetBlock, NumberTargetBlock or TargetScore gives
// nothing.
std::shared_ptr<AdvantureSessionData> GameProgressManager::GetAdvantureSessionData(
    const std::string& textAsset, const std::string& source) {
    lastReadFailure.clear();
    if (textAsset.empty()) {
        lastReadFailure = source + ": empty";
        return nullptr;
    }
    std::string failure;
    auto board = ReadDocument(textAsset, true, failure);
    if (!board) {
        lastReadFailure = source + ": " + failure;
        engine::Log::Error("{}: cannot be read: {}", source, failure);
    }
    return board;
}

std::shared_ptr<AdvantureSessionData> GameProgressManager::GetAdvantureSessionData() {
    if (!dataLevels) dataLevels = DataLevels::Load();
    const BoardText& levelText = dataLevels->GetTextAsset(level());
    // The level text is read first because the goal comes from it: without a readable level, even
    // a good save is not resumed.
    auto levelBoard =
        GetAdvantureSessionData(levelText.text, levelText.file.empty() ? "level" : levelText.file);
    if (!levelBoard) return nullptr;
    // Reading the save overwrites lastReadFailure. The level's own result is put back, so a
    // damaged save is logged but does not look like a failure of the level.
    const std::string failure = lastReadFailure;
    auto saved = GetPreviousSessionData();
    lastReadFailure = failure;
    if (!saved) return levelBoard;
    // A resumed level: its board, score and moves, with the goal counts of the level text.
    auto resumed = std::make_shared<AdvantureSessionData>(*saved);
    resumed->targetBlock = levelBoard->targetBlock;
    resumed->numberTargetBlock = levelBoard->numberTargetBlock;
    resumed->targetScore = levelBoard->targetScore;
    return resumed;
}

std::shared_ptr<PreviousSessionData> GameProgressManager::GetClassicSessionData() {
    // The copy is made as the base type, which drops the goal fields a saved game never fills.
    if (auto saved = GetPreviousSessionData()) return std::make_shared<PreviousSessionData>(*saved);
    if (!dataLevels) dataLevels = DataLevels::Load();
    const int presets = static_cast<int>(dataLevels->dataLevelsClassic.size());
    // Entry 0 is never drawn: with fewer than two presets there is nothing to draw.
    if (presets < 2) return nullptr;
    const BoardText& preset = dataLevels->GetLevelClassic(engine::Random::Range(1, presets));
    // Presets go through the level reader, so they too need the three goal elements, even if those
    // are empty.
    return GetAdvantureSessionData(preset.text, preset.file);
}

void GameProgressManager::RecordHighScore() {
    if (ScoreManager* score = ScoreManager::Instance())
        engine::Prefs::SetInt(BestScoreKey(CurrentGameMode()), score->bestScore);
}

void GameProgressManager::ClearProgress() {
    // Removes only the current mode's board; its best score has its own key and stays.
    engine::Prefs::DeleteKey(ProgressKey(CurrentGameMode()));
}
