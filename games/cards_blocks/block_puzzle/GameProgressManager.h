#pragma once
// The saved game of each mode, kept as an XML document under "GameProgress" + mode, and the best score
// under "BestScore_" + mode; and the stored boards of a level, a preset or a tutorial read from their
// texts in the same format. A document that cannot be read is no stored board: logged with where it
// came from and the element, never a crash.
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/Singleton.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"
#include "games/cards_blocks/block_puzzle/DataLevels.h"
#include "games/cards_blocks/block_puzzle/PreviousSessionData.h"

class GameProgressManager : public Singleton<GameProgressManager> {
public:
    static std::string BestScoreKey(GameMode mode) { return "BestScore_" + ModeMemberName(mode); }
    static std::string ProgressKey(GameMode mode) { return "GameProgress" + ModeMemberName(mode); }

    static inline const std::string kBoardTemplate = "games/block_puzzle/BoardTemplate.xml";

    std::shared_ptr<const DataLevels> dataLevels;
    bool allowSave = true;
    // Why the last read gave nothing ("file: element"); empty when it read.
    std::string lastReadFailure;

    void SetRecordStatus(bool status) { allowSave = status; }
    void OnApplicationPause(bool paused) override;
    // Stores the game in progress of the current mode (nothing while saving is off).
    void SaveGame();
    std::shared_ptr<PreviousSessionData> GetPreviousSessionData();
    // A level text; none for an empty or unreadable one. `source` names it in the log.
    std::shared_ptr<AdvantureSessionData> GetAdvantureSessionData(const std::string& textAsset,
                                                                  const std::string& source = "level");
    // The current level: its saved game carrying the level's goal, else the level text.
    std::shared_ptr<AdvantureSessionData> GetAdvantureSessionData();
    // An endless game: its saved game, else a preset drawn from 1 to the last (none with fewer than 2).
    std::shared_ptr<PreviousSessionData> GetClassicSessionData();
    void RecordHighScore();
    void ClearProgress();
    int level() const;

    // The document of a board: nullptr, with the element at fault in `failure`, when it is not well
    // formed or lacks a required element. Unreadable numbers read as 0.
    static std::shared_ptr<AdvantureSessionData> ReadDocument(const std::string& text, bool levelText,
                                                              std::string& failure);
    // The board written into the template's elements, indented, without a declaration.
    static std::string WriteDocument(const std::string& templateText, const PreviousSessionData& board,
                                     GameMode mode);
    static std::string CreateXElement(const std::string& elementName, const std::string& value);
};
