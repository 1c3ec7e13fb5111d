#pragma once
// One knife cut decides the round. In the halves version the knife moves left and right over an item
// and cuts it upright, and a left piece of 48 % to 52 % of the whole wins; in the weight version it
// moves up and down over a meat slab and cuts it across, and the lower piece's whole kilograms must
// equal the target of 1 to 5 kg. The cut line (Linear::Controller) reports here: the press hides the
// hint, the release makes the cut (StartCut), and the pieces are measured (Endgame).
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "games/common/MiniGame.h"

class MoveLeftRight;
class MoveUpDown;
class MissionTime;
class SoundAll;
class UIChooseItem;
class UIGameWin;
class UIGameLose;
class UILoseNormal;
namespace Linear {
class SliceController;
}

class Cut50Manager : public engine::Behaviour {
public:
    static constexpr const char* kLevelKey = "currentLevelCut50";
    static constexpr const char* kIndexKey = "index_cut_50";
    static constexpr const char* kTargetKey = "ChangeCutMeat";
    static constexpr const char* kTutKey = "TutCutMeat";
    static constexpr int kWinLow = 48, kWinHigh = 52;
    static constexpr int kTargetLow = 1, kTargetHigh = 5;
    static constexpr float kSpread = 2.5f;        // each half moves this far aside
    static constexpr float kMeatFloor = -8.1f;    // the lower piece drops until its lowest point is here
    static constexpr float kWinScreenSeconds = 1.5f, kLoseScreenSeconds = 0.5f;
    static constexpr int kCutVibrationMs = 70;
    // The masses share the item's area in floats: 0.48 may come out as 0.47999998. The measure is
    // taken in double after adding a thousandth, so such a share counts as what it stands for.
    static constexpr double kMeasureSlack = 0.001;

    static engine::Ref<Cut50Manager> Ins;

    // Authored.
    bool isCutMeat = false;
    engine::Ref<MoveUpDown> moveUpDown;
    engine::Ref<MoveLeftRight> moveLeftRight;
    engine::Ref<engine::Transform> pointKnife;
    engine::Ref<engine::Transform> knifeBlade;  // what the chop swings
    engine::Ref<engine::GameObject> objDash, objTut;
    engine::Ref<engine::TextMesh> txt1, txt2, txtTarget;
    engine::Ref<engine::Animator> aniButcher;
    engine::Ref<SoundAll> soundAll;
    engine::Ref<MissionTime> missionTime;
    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<UILoseNormal> uILoseNormal;
    engine::Ref<UIChooseItem> uIChooseItem;  // the item chooser (halves version)
    std::vector<std::string> objCutOrigins;  // item templates, in level order
    engine::Ref<engine::GameObject> meat;     // the weight version's slab
    engine::Ref<Linear::SliceController> slicer;
    float numTime = 30;

    // State.
    engine::Ref<engine::GameObject> objCut;
    engine::Ref<engine::GameObject> objAll1, objAll2;
    int numTarget = 0;
    bool isGameDone = false;
    bool isCutDone = false;
    bool isChallenge = false;
    bool isTut = false;
    std::vector<int> listLevelCurrentNormal;
    int indexLevelCurrent = 0;
    int indexLvl = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TurnOffTut();
    void StartCut();
    void Endgame();
    void LoseGame();
    void WinGame();
    void LoseTime();
    void ChangeItem(int n);
    void ChangeItemChoose();
    int LoadCurrentLevelChallenge() const;
    void SaveLevelChallenge(int lvl) const;
    // Counts the text from 0 to the value over a second ("{0}%" / "{0}"), then judges the value.
    void SetPercentReward(int percent, engine::TextMesh* text);
    void SetPercentReward2(int value, engine::TextMesh* text);

    // The measures, as the counts show them.
    static int PercentOf(double mass);
    static int WholeKilograms(double mass);
    static bool IsHalfWin(int percent) { return percent >= kWinLow && percent <= kWinHigh; }
    // Which of two pieces is the left one (0 or 1): the one whose outline reaches further left; the
    // first on a tie. Which is the lower one: the one reaching lower; the second on a tie.
    static int LeftPiece(float reach1, float reach2) { return reach1 > reach2 ? 1 : 0; }
    static int LowerPiece(float low1, float low2) { return low1 < low2 ? 0 : 1; }

    // For a player's eye: what the knife would give if it cut now (the left piece's percent, or the
    // lower piece's kilograms), and what the round shows once measured.
    double AimValue() const;
    std::string State() const;
    int shownLeft = -1;
    int shownWeight = -1;
    // The halves item placed now (its index among the templates).
    int ItemShown() const;

private:
    void PlaceItem(int n, bool logStart);
    std::vector<int> UnlockedItems() const;
    void MeasureHalves();
    void MeasureWeight();
    void ShowTexts(engine::GameObject* left, engine::GameObject* right);
    void Decide(bool win);
    engine::Routine OpenWin();
    engine::Routine OpenLose();
    int EventLevel() const;
    int shownItem_ = 0;
    bool measuring_ = false;
    bool decided_ = false;
    engine::Tween count1_, count2_;
    minigame::EndlessPlayLog playLog_;
};
