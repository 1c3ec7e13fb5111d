#pragma once
// What the win, lose and score screens share: the way to the game controller, the sound manager and
// the award service, the once-per-game played count, and the guard that lets a screen leave only once.
class GameManager;
class SoundManager;
class UISetting;

namespace EndScreen {

GameManager* Controller();
bool IsChallenge();
// The sound manager when it exists already (some screens must not create it); null otherwise.
SoundManager* ExistingSound();
// The sound manager, created on first use.
SoundManager* Sound();
// The UI root's settings popup, or null.
UISetting* Settings();

// The first end of a game (won or lost) counts it as played: the played-games counter goes up and the
// game is marked, so a later end of the same game counts nothing.
void CountFirstPlay();
// Slides the top bar's star-award panel away (nothing without the award service).
void CloseRightSide();
// Stops the jingle channel, then the click sound: how every leaving button starts.
void StopJingleAndClick();
// The MREC follows the end screens. Hiding never creates the ad facade: without one nothing shows.
void ShowMrec(bool isVisible);

// A screen leaves its scene once. A tap while this screen already asked for a scene change, or while
// any load or return home is under way or queued, is ignored: the controller queues scene changes, so
// a second tap would otherwise load a second time.
class LeaveGuard {
public:
    // True (and from now on false) when the screen may leave now.
    bool TryLeave();
    bool HasLeft() const { return hasLeft_; }

private:
    bool hasLeft_ = false;
};

}  // namespace EndScreen
