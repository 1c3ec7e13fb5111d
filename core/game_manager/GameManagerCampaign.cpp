// The challenge campaign and the lobby order, the catalogue side of the game controller.
//
// The campaign is a numbered chain of mini-games: the authored core list first, then random games drawn
// without repetition from the ids 0 to 41 (a flag per id), every flag cleared once all are used. Only
// games whose scene exists take part: the draw picks registered ids only, and an absent id is never
// stored as the next game ("LevelNow"). The level number counts games played, nothing else.
#include "core/catalogue/DataLevel.h"
#include "core/game_manager/GameManager.h"
#include "core/helpers/SaturatingMath.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "ui/lobby_list/ScrollerController.h"

namespace {
constexpr int kRandomPoolFirst = 0;  // LVL_CUT_NGANG_1
constexpr int kRandomPoolLast = 41;  // LVL_CONNECT_DOT
}  // namespace

void GameManager::CheckChangeOrderMinigame() {
    auto& data = Data();
    const auto& candidates = data.ListDataConfigChooseMinigames;
    if (candidates.empty() || !data.DataLevel) {
        engine::Log::Warn("GameManager: no lobby order to apply (catalogue or candidates missing)");
        return;
    }
    const int chosen = indexConfigUiChooseMinigame();
    const int index = chosen >= 0 && chosen < static_cast<int>(candidates.size()) ? chosen : 0;
    // Only games whose scene exists are listed, walked by the next button and counted in rows.
    const std::vector<LEVEL_NAME> authored =
        candidates[index] ? candidates[index]->ListLevelChoose : data.DataLevel->ListLevelChoose;
    auto& order = data.DataLevel->ListLevelChoose;
    order.clear();
    for (LEVEL_NAME level : authored)
        if (IsLevelRegistered(ToInt(level))) order.push_back(level);
    const int entries = static_cast<int>(data.DataLevel->ListLevelChoose.size());
    if (scrollerController) scrollerController->countSize = (entries + 1) / 2;  // two tiles a row
}

void GameManager::LoadLevelBeginChallenge() {
    auto& data = Data();
    LevelDisplay = data.GetDisplayLevel();
    levelNow = data.GetDataLevel();
    if (!IsLevelRegistered(levelNow)) {
        // A stored game without a scene (not built yet, or a corrupt value): the one the campaign's rules
        // give for this number takes its place, without counting a game.
        int replacement = CampaignGameFor(LevelDisplay);
        engine::Log::Warn("GameManager: campaign game {} has no scene; {} plays as level {}", levelNow,
                          replacement, LevelDisplay);
        if (IsLevelRegistered(replacement)) {
            levelNow = replacement;
            data.SetDataLevel(levelNow);
        }
    }
    LoadCurrentGame();
}

void GameManager::SetDataLevelNew() {
    auto& data = Data();
    LevelDisplay = SaturatingAdd(LevelDisplay, 1);
    data.SetDisplayLevel(LevelDisplay);
    int next = CampaignGameFor(LevelDisplay);
    if (!IsLevelRegistered(next)) {
        engine::Log::Error("GameManager: no campaign game has a scene; level {} replays game {}",
                           LevelDisplay, levelNow);
        return;
    }
    levelNow = next;
    data.SetDataLevel(levelNow);
}

// The core list's entry for the number when its scene exists, else a draw.
int GameManager::CampaignGameFor(int levelDisplay) {
    auto& data = Data();
    if (data.DataLevel) {
        const auto& core = data.DataLevel->ListLevelCore;
        if (levelDisplay >= 1 && levelDisplay <= static_cast<int>(core.size())) {
            int entry = ToInt(core[levelDisplay - 1]);
            if (IsLevelRegistered(entry)) return entry;
        }
    }
    return DrawCampaignGame();
}

// Draws among the registered ids 0 to 41 not drawn yet; when none is left every flag is cleared and the
// cycle starts again. -1 when no id of the range has a scene.
int GameManager::DrawCampaignGame() {
    auto& data = Data();
    auto fillPool = [&] {
        listNumLevels.clear();
        for (int id = kRandomPoolFirst; id <= kRandomPoolLast; ++id)
            if (data.GetLevelList(id) == 0 && IsLevelRegistered(id)) listNumLevels.push_back(id);
    };
    fillPool();
    if (listNumLevels.empty()) {
        for (int id = kRandomPoolFirst; id <= kRandomPoolLast; ++id) data.SetLevelList(id, 0);
        fillPool();
    }
    if (listNumLevels.empty()) return -1;
    const int index = engine::Random::Range(0, static_cast<int>(listNumLevels.size()));
    const int drawn = listNumLevels[index];
    data.SetLevelList(drawn, 1);
    listNumLevels.erase(listNumLevels.begin() + index);
    return drawn;
}

void GameManager::LoadLevelRandom() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopFxSound2();
    LoadCurrentGame();
}
