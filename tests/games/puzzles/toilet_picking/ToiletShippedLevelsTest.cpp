// Every shipped level can be won: a search over the drops on a small model of the board finds a way,
// and that way, dragged in the real scene, wins it.
#include <map>
#include <optional>
#include <queue>

#include "ToiletPickingFixture.h"

namespace {

// The board as the rules see it, one cell per toilet (row by row).
struct Model {
    enum Cell : char { FREE = '.', NPC = 'n', BROKEN = 'x', MOVER = 'm', PLAYER = 'p' };
    int columns = 0, rows = 0;
    std::string cells;
    int waiting = 0;
    // The level's one jumping guest, if any: home and target cells, and where it is.
    int home = -1, target = -1, mover = -1;

    std::string Key() const { return cells + "|" + std::to_string(waiting) + "|" + std::to_string(mover); }
    bool Occupied(int cell) const {
        return cells[static_cast<size_t>(cell)] != FREE && cells[static_cast<size_t>(cell)] != BROKEN;
    }
    bool Beside(int a, int b) const { return a / columns == b / columns && std::abs(a - b) == 1; }
    bool Separated(int cell) const {
        const int c = cell % columns;
        return !((c > 0 && Occupied(cell - 1)) || (c + 1 < columns && Occupied(cell + 1)));
    }
    bool Won() const {
        if (waiting > 0) return false;
        for (int i = 0; i < columns * rows; ++i)
            if (cells[static_cast<size_t>(i)] == PLAYER && !Separated(i)) return false;
        return true;
    }
    // The jumper beside the latest guest jumps (home to target, or back) unless its landing place is taken.
    bool Jump(int latest, bool& won) {
        if (mover < 0 || !Beside(mover, latest)) return false;
        const int to = mover == home ? target : home;
        if (Occupied(to)) {
            won = won || Won();  // refused: the board is judged at once
            return false;
        }
        cells[static_cast<size_t>(mover)] = FREE;
        cells[static_cast<size_t>(to)] = MOVER;
        mover = to;
        won = won || Won();
        return true;
    }
    // A drop of a guest (from a toilet, or -1 from the waiting room) on a usable toilet; true when it wins.
    std::optional<Model> Drop(int from, int to, bool& won) const {
        if (cells[static_cast<size_t>(to)] == BROKEN) return std::nullopt;
        Model next = *this;
        won = false;
        if (from != to) {
            if (Occupied(to)) return std::nullopt;
            if (from < 0) {
                --next.waiting;
            } else {
                next.cells[static_cast<size_t>(from)] = FREE;
            }
            next.cells[static_cast<size_t>(to)] = PLAYER;
            won = next.Won();
        } else if (from < 0) {
            return std::nullopt;
        }
        // A landing beside the same guest jumps once more; the next landing knows no latest guest.
        if (next.Jump(to, won)) next.Jump(to, won);
        return next;
    }
};

Model ModelOf(const D_ToiletLevel& level) {
    Model m;
    m.columns = level.lvlColumn;
    m.rows = level.lvlRow;
    m.waiting = level.numberOfGuest;
    for (int r = 0; r < level.lvlRow; ++r)
        for (int c = 0; c < level.lvlColumn; ++c) {
            switch (level.GetTypeToiletSlot(c, r)) {
                case TypeToiletSlot::EMPTY:
                    m.cells += Model::FREE;
                    break;
                case TypeToiletSlot::OCCUPIED_BY_NPC:
                    m.cells += Model::NPC;
                    break;
                case TypeToiletSlot::BROKEN:
                    m.cells += Model::BROKEN;
                    break;
                case TypeToiletSlot::OCCUPIED_BY_MOVING_NPC: {
                    m.cells += Model::MOVER;
                    m.home = m.mover = r * level.lvlColumn + c;
                    const InfoSetupSlot* setup = level.GetInfoSetupSlot(level.KeyOf(c, r));
                    m.target =
                        setup->connectToilet->rowIndex * level.lvlColumn + setup->connectToilet->columnIndex;
                    break;
                }
            }
        }
    return m;
}

using Move = std::pair<int, int>;  // from (a cell, or -1: the waiting room) and to

// The fewest drops that win, found breadth first.
std::optional<std::vector<Move>> Solve(const Model& start) {
    std::map<std::string, std::pair<std::string, Move>> cameFrom;
    std::map<std::string, Model> models{{start.Key(), start}};
    std::queue<std::string> open;
    open.push(start.Key());
    cameFrom[start.Key()] = {"", {0, 0}};
    while (!open.empty()) {
        const std::string key = open.front();
        open.pop();
        const Model m = models.at(key);
        std::vector<int> froms;
        if (m.waiting > 0) froms.push_back(-1);
        for (int i = 0; i < m.columns * m.rows; ++i)
            if (m.cells[static_cast<size_t>(i)] == Model::PLAYER) froms.push_back(i);
        for (int from : froms)
            for (int to = 0; to < m.columns * m.rows; ++to) {
                bool won = false;
                std::optional<Model> next = m.Drop(from, to, won);
                if (!next) continue;
                if (won) {
                    std::vector<Move> path{{from, to}};
                    for (std::string at = key; !cameFrom.at(at).first.empty(); at = cameFrom.at(at).first)
                        path.insert(path.begin(), cameFrom.at(at).second);
                    return path;
                }
                if (cameFrom.count(next->Key())) continue;
                cameFrom[next->Key()] = {key, {from, to}};
                models.emplace(next->Key(), *next);
                open.push(next->Key());
            }
    }
    return std::nullopt;
}

TEST_F(ToiletPickingTest, EveryShippedLevelIsWonByTheDropsASearchFinds) {
    const D_ToiletGeneral& data = ToiletGeneralData();
    std::vector<const D_ToiletLevel*> levels;
    for (const auto* list : {&data.arrLevels, &data.dataLevelRotate})
        for (const D_ToiletLevel& level : *list) levels.push_back(&level);
    ASSERT_GE(levels.size(), 15u);
    for (const D_ToiletLevel* level : levels) {
        SCOPED_TRACE(level->sourceName);
        std::optional<std::vector<Move>> drops = Solve(ModelOf(*level));
        ASSERT_TRUE(drops.has_value()) << "no drops win it";
        engine::SceneManager::LoadSceneAsync(kSceneKey, engine::LoadSceneMode::Single);
        Frames(3);
        Play(*level);
        for (const auto& [from, to] : *drops) {
            const int columns = level->lvlColumn;
            Guest* guest = nullptr;
            if (from < 0) {
                for (const auto& player : Manager()->listGuestPlayer)
                    if (!player->SeatToilet()) {
                        guest = player.get();
                        break;
                    }
            } else {
                guest = At(from % columns, from / columns)->guestSlot.Owner();
            }
            ASSERT_NE(guest, nullptr);
            ASSERT_TRUE(InputOn());
            Drop(guest, At(to % columns, to / columns));
            Seconds(1.4);  // every jump over
        }
        EXPECT_GE(Wins(), 1) << drops->size() << " drops";
    }
}

}  // namespace
