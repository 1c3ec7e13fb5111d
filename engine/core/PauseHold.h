#pragma once
// The game's one pause. Whoever needs the game frozen (a pause menu, the tea break before an ad, the
// lobby list opened over a running game) takes a hold and releases it when done; the time scale is 0
// while any hold is taken and goes back to 1 when the last one is released. The frame loop keeps it at
// 0 while a hold is taken, so no one writing the time scale directly can resume a pause another holds.
//
// A hold is owned by one object: it is released by its owner, or when it is destroyed.
namespace engine {

class PauseHold {
public:
    PauseHold() = default;
    ~PauseHold() { Release(); }
    PauseHold(const PauseHold&) = delete;
    PauseHold& operator=(const PauseHold&) = delete;

    // Taking a hold already taken, or releasing one not taken, changes nothing.
    void Take();
    void Release();
    bool Taken() const { return taken_; }

    // Whether any hold is taken, and how many.
    static bool AnyTaken() { return Count() > 0; }
    static int Count();
    // The frame loop's part: the time scale stays 0 while a hold is taken.
    static void Enforce();
    // Forgets every hold (a runtime reset between tests); holds taken before it release nothing later.
    static void ResetAll();

private:
    bool taken_ = false;
    unsigned generation_ = 0;
};

}  // namespace engine
