/*
 * Checks stored positions against the current list size when they are read, and falls back to the
 * first place when they do not fit. Levels and unlocked positions live in the preferences, so
 * objects with the same key share one position. The strip's choice lives on the game controller
 * and is corrected there as it is read.
 */
#include "games/common/Counters.h"

#include "core/game_manager/GameManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "games/common/MiniGame.h"
#include "ui/item_strip/UIChooseItem.h"

namespace minigame {

// A count below 1 becomes 1, so the range holds at least `first`.
LevelCounter::LevelCounter(std::string key, int count, int first)
    : key_(std::move(key)), count_(count < 1 ? 1 : count), first_(first) {}

int LevelCounter::Get() const {
    const int stored = engine::Prefs::GetInt(key_, first_);
    if (stored >= first_ && stored < first_ + count_) return stored;
    engine::Log::Warn("level '{}' is {}, outside {} to {}: the first level is played", key_, stored, first_,
                      first_ + count_ - 1);
    return first_;
}

void LevelCounter::Set(int level) const {
    engine::Prefs::SetInt(key_, level);
}

int LevelCounter::Advance() const {
    int next = Get() + 1;
    // With first 1 and count 3, level 3 gives 4, which reaches 1 + 3 and wraps to 1.
    if (next >= first_ + count_) next = first_;
    Set(next);
    return next;
}

int ChosenIndex(StripAxis axis, int count) {
    GameManager* controller = Controller();
    if (!controller) return 0;
    int& chosen =
        axis == StripAxis::HORIZONTAL ? controller->numChooseHorizontal : controller->numChooseVertical;
    if (chosen >= 0 && chosen < count) return chosen;
    engine::Log::Warn("the strip's choice {} is not among this game's {} items: item 0 is shown", chosen,
                      count);
    chosen = 0;
    return 0;
}

UnlockedList::UnlockedList(std::string key, int itemCount, const UIChooseItem* strip) : key_(std::move(key)) {
    for (int item = 0; item < itemCount; ++item)
        if (!strip || !strip->GetIsVideo(item)) items_.push_back(item);
}

int UnlockedList::Position() const {
    const int stored = engine::Prefs::GetInt(key_, 0);
    return stored >= 0 && stored < static_cast<int>(items_.size()) ? stored : 0;
}

int UnlockedList::Current() const {
    return items_.empty() ? 0 : items_[Position()];
}

int UnlockedList::Next() const {
    if (items_.empty()) return 0;
    // The key holds a place in items_, not an item number: with items 0, 2 and 5, place 1 moves to
    // 2 and returns item 5.
    const int next = (Position() + 1) % static_cast<int>(items_.size());
    engine::Prefs::SetInt(key_, next);
    return items_[next];
}

}  // namespace minigame
