#pragma once
// The One Line scene's root and windows: the game-type list, the pack list with progress, the level
// grid, the play window and its popups.
#include <memory>
#include <string>
#include <vector>

#include "core/level/LevelManager.h"
#include "engine/core/GameObject.h"
#include "games/puzzles/one_line/OneLineTypes.h"

namespace engine {
class Image;
class Text;
class Button;
class TweenAnimation;
class CanvasGroup;
}  // namespace engine
class GridView;
class OneLineGameplayControl;
class PopupWin;
class PopupHint;

// The scene's root and its level manager.
class GameDefine : public LevelManager {
public:
    static inline engine::Ref<GameDefine> instance;
    std::shared_ptr<const GameTypeConfig> gameTypeConfig = std::make_shared<GameTypeConfig>();
    GameColorDefine gameColorDefine;
    engine::Ref<engine::Button> bSound;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void StartLevel() override {}

    static int GetDisplaylevel(PackType mode);
    static void SaveCurrentLevel(PackType mode, int level);
    // Free hints left in a pack ("Hints" + the pack's name, 3 at first).
    static int GetAmountHint(PackType mode);
    static void SetAmountHint(PackType mode, int amount);
    // The local date and time of the last daily refill of the hints, as text; empty before the first.
    static std::string GetTimeLoginOneLine();
    static void SetTimeLoginOneLine(const std::string& time);
    // On the first start of a day every pack gets one free hint more.
    static void RefillHintsOnNewDay();
    void OpenSelectMode();
};

class GameSelectButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iGameLogo, iProgress;
    engine::Ref<engine::Text> tGameName, tLevelPassed;
    int totalLevel = 0;
    DataSaveModule dataSave;
    GameTypeModule gameType;
    int id = 0;

    void OnEnable() override;
    void ShowType(const GameTypeModule& type);
    void OnClick();
};

class GW_GAME_SELECT : public engine::Behaviour {
public:
    static inline engine::Ref<GW_GAME_SELECT> instance;
    std::vector<engine::Ref<GameSelectButton>> listGameSelectButtons;
    bool canClickButtonGameType = true;
    int maxID = 6;

    void Awake() override { instance = this; }
    void Start() override;
    void GoToLevelPacksSelect();
};

class LevelPackItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> tPackName, tPercentCompleted;
    engine::Ref<engine::Image> iProgress;
    LevelPackModule levelPack;
    int id = 0;

    void Show(const LevelPackModule& pack);
    void GotoSelectLevel();
    // The shown percentage: rounded to the nearest whole number, halves to the even neighbour.
    static int Percent(int passed, int levelsCount);
};

class GW_LEVEL_PACK_SELECT : public engine::Behaviour {
public:
    std::vector<engine::Ref<LevelPackItem>> listLevelPackItem;
    engine::Ref<engine::Text> tGameName;
    engine::Ref<engine::Button> bBack;  // to the game types

    void OnEnable() override;
    void OnDisable() override;
    void BackToGameSelect();
};

class SelectLevelButton : public engine::Behaviour {
public:
    static inline const std::string kTemplate = "OneLineLevelButton";
    int level = 0;
    bool passed = false;
    engine::Ref<engine::TweenAnimation> aniShow, aniHide;
    engine::Ref<engine::Image> iSurface, iDark;
    engine::Ref<engine::Text> tLevel;

    void OnEnable() override { ApplyMark(); }
    void SetLevel(int value);
    void SetPassed(bool value);
    void ApplyMark();
    void OnClick();
};

class GW_LEVEL_SELECT : public engine::Behaviour {
public:
    static inline engine::Ref<GW_LEVEL_SELECT> instance;
    engine::Ref<engine::Text> tTitle;
    engine::Ref<GridView> gridView;
    std::vector<engine::Ref<SelectLevelButton>> listLevelButton;
    engine::Color normalColor, passedColor;
    std::vector<int> listLevelPassed;

    void Awake() override { instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    void HideAllLevelTween();
    void GotoSelectLevelPack();
};

class GW_GAME_PLAY : public engine::Behaviour {
public:
    static inline engine::Ref<GW_GAME_PLAY> instance;
    engine::Ref<OneLineGameplayControl> OneLineGameplay;
    engine::Ref<PopupWin> popupWin;
    engine::Ref<PopupHint> popupHint;
    engine::Ref<engine::Button> bLight, bMenu, bReplay, bHint, bBack;
    engine::Ref<engine::Text> tGameName, tGamePackAndLevel;
    int amountHints = 0;  // the current pack's free hints as last read
    engine::Ref<engine::GameObject> objAmountHint, iconVideoHint;
    engine::Ref<engine::Text> txtAmountHint;
    engine::Ref<engine::TweenAnimation> TweenHints;  // the hint button's pulse

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The level label and the hint button.
    void InitInfo();
    // The badge with the free hints, or the video mark when none is left.
    void SetupHints();
    // The hint button: a free hint at once, or a rewarded video for one.
    void ShowHintPoupup();
    void Hint();
    void OnRewardHints();
    // Back and restart are not pressable from the win until the next level.
    void ActiveBtnExit(bool isActive);
    void BackToLevelSelect();
    void Menu();
    void SelectPack();
    void Restart();
};

class PopupWin : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> bShowBoard, bHideBoard, bNext, bLight, bMenu, bReplay, bHint;
    engine::Ref<engine::Image> iProgress;
    bool isShowBoard = true;

    void OnEnable() override;
    void OnDisable() override;
    // The level just won joins the pack's list once, and the record is saved.
    static void RecordLevel();
    void Next();
    void ShowBoard();
    void HideBoard();
    void SelectLevel() {}
};

class PopupRewardVideo : public engine::Behaviour {
public:
    void Cancel();
    void GetMoreHints();  // requests no video
};

class PopupHint : public engine::Behaviour {
public:
    engine::Ref<engine::Text> tHintAmount;
    engine::Ref<PopupRewardVideo> popupRewardVideo;

    void OnEnable() override;
    void Cancel();
    void UseHint() {}
    void OnHintCountChange() {}
};
