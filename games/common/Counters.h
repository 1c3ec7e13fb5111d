#pragma once
// Stored positions every game keeps the same way: its level counter, the strip's chosen item read
// back safely, and the round of items that are not behind a video.
#include <string>
#include <vector>

class UIChooseItem;

namespace minigame {

// A level under a preference key, counted from `first` (1 or 0), which is also its default. A stored
// value outside the authored count reads as the first level (logged); Advance wraps to the first
// after the last.
class LevelCounter {
public:
    LevelCounter(std::string key, int count, int first = 1);
    int Get() const;
    // The 0-based place in the authored list.
    int Index() const { return Get() - first_; }
    void Set(int level) const;
    // Stores and returns the next level.
    int Advance() const;
    int count() const { return count_; }

private:
    std::string key_;
    int count_;
    int first_;
};

// The item the strip last chose, on the game controller (numChooseHorizontal or numChooseVertical).
// Every game's strip writes those, so a value outside this game's list reads as 0 (logged) and 0 is
// written back, so the strip marks what is shown. With no controller: 0.
enum class StripAxis { HORIZONTAL, VERTICAL };
int ChosenIndex(StripAxis axis, int count);

// The items whose strip entry is not behind a video, in order, and a position among them kept under a
// key. A stored position outside the list reads 0; the next item wraps to the first; with none
// unlocked (or no items) the item is 0.
class UnlockedList {
public:
    // `strip` may be null (nothing is behind a video).
    UnlockedList(std::string key, int itemCount, const UIChooseItem* strip);
    const std::vector<int>& items() const { return items_; }
    int Current() const;
    // Moves to the next unlocked item (wrapping), stores the position and returns the item.
    int Next() const;

private:
    int Position() const;
    std::string key_;
    std::vector<int> items_;
};

}  // namespace minigame
