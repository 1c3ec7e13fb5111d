/*
 * Drives the One Line screens, from the choice of game type through packs and the level grid to
 * play and the win popup. The windows share no data directly: a handler writes the choice into the
 * static fields of OneLine (game name, pack, level, screen state) and then asks WindowManager to
 * open the next window, which reads those fields as it is enabled. The writes therefore have to
 * come before the OpenWindow call. GameDefine prepares the ground by publishing the game type list
 * and loading the saved records before it opens the first window. Completed levels live in the
 * records of OneLine, while hint counts and the level to resume live in prefs, keyed by pack.
 */
#include "games/puzzles/one_line/OneLineWindows.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Helper.h"
#include "core/level/CameraShake.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/puzzles/one_line/GridView.h"
#include "games/puzzles/one_line/OneLineAudioManager.h"
#include "games/puzzles/one_line/OneLineGameplayControl.h"
#include "games/puzzles/one_line/OnelineGameManager.h"
#include "games/puzzles/one_line/WindowManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGameNormal.h"

using OneLine = OnelineGame::GameManager;
using ScreenState = OnelineGame::GameState;

namespace {
// One stamp serves the whole game, so a single new-day check covers the four packs.
const std::string kTimeLoginKey = "TimeLoginOneLine";
}  // namespace

namespace {

::GameManager* Controller() {
    return ::GameManager::Instance.get();
}

void ShowNormalHud(bool isShown) {
    ::GameManager* controller = Controller();
    // Each link is tested because the scene can run without the lobby's controller; the call then
    // does nothing.
    if (controller && controller->uiController && controller->uiController->UIInGameNormal)
        controller->uiController->UIInGameNormal->Show(isShown, true);
}

void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void PlayClip(AudioClipType type) {
    if (OnelineGame::AudioManager::instance) OnelineGame::AudioManager::instance->PlaySound(type);
}

// An unset reference is skipped, so a window laid out without one of its labels still works.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// Gives a reference into the dictionary, not a copy, for the game type chosen last;
// currentGameName must be set before this is called.
const DataSaveModule& CurrentRecord() {
    return OneLine::dataSaveDict[OneLine::currentGameName];
}

}  // namespace

// ---- the scene root

void GameDefine::Awake() {
    LevelManager::Awake();
    instance = this;
    // Published in Awake so that the list is in place by the time Start methods and later windows
    // read it.
    OneLine::gameTypeConfig = gameTypeConfig;
}

void GameDefine::Start() {
    LevelManager::Start();
    // LoadDataSave takes no argument and works on currentGameName, so the name is switched for
    // each type in turn. That leaves the last type selected, which is why the first one is put
    // back after the loop.
    for (const GameTypeModule& type : gameTypeConfig->listGames) {
        OneLine::currentGameName = type.gameName;
        OneLine::LoadDataSave();
    }
    RefillHintsOnNewDay();
    if (!gameTypeConfig->listGames.empty()) OneLine::currentGameName = gameTypeConfig->listGames[0].gameName;
    OneLine::gameState = ScreenState::SELECT_GAME;
    WindowManager::OpenWindow(WindowName::GW_GAME_SELECT);
    // The shake sits on the lobby camera's own object: hiding that object would hide the board with
    // it, so the shake alone is switched off.
    if (::GameManager* controller = Controller(); controller && controller->cameraShake)
        controller->cameraShake->SetEnabled(false);
}

void GameDefine::OnDestroy() {
    LevelManager::OnDestroy();
    // Undoes what Start did to the shake, since the lobby's camera goes on being used after this
    // scene is gone.
    if (::GameManager* controller = Controller(); controller && controller->cameraShake)
        controller->cameraShake->SetEnabled(true);
    // Cleared only if it still points here; a newer scene root that has already registered itself
    // in Awake must keep its place.
    if (instance.get() == this) instance = nullptr;
}

// The level to resume in a pack, 1 until something is saved. The key holds the pack alone, so game
// types share the value.
int GameDefine::GetDisplaylevel(PackType mode) {
    return engine::Prefs::GetInt("level" + ToString(mode), 1);
}

void GameDefine::SaveCurrentLevel(PackType mode, int level) {
    engine::Prefs::SetInt("level" + ToString(mode), level);
}

// A pack whose count was never written reads as 3 hints.
int GameDefine::GetAmountHint(PackType mode) {
    return engine::Prefs::GetInt("Hints" + ToString(mode), 3);
}

void GameDefine::SetAmountHint(PackType mode, int amount) {
    engine::Prefs::SetInt("Hints" + ToString(mode), amount);
}

std::string GameDefine::GetTimeLoginOneLine() {
    return engine::Prefs::GetString(kTimeLoginKey, "");
}

void GameDefine::SetTimeLoginOneLine(const std::string& time) {
    engine::Prefs::SetString(kTimeLoginKey, time);
}

// Adds one hint to each pack on a new day instead of resetting the count, so unused hints pile up:
// an untouched pack goes from 3 to 4, an empty one from 0 to 1. Storing the current time
// afterwards makes further starts on the same day return at the check.
void GameDefine::RefillHintsOnNewDay() {
    if (!Helper::CheckNewDay(GetTimeLoginOneLine())) return;
    for (PackType pack : {PackType::Beginner, PackType::Medium, PackType::Master, PackType::Expert})
        SetAmountHint(pack, GetAmountHint(pack) + 1);
    SetTimeLoginOneLine(engine::Clock::Now().ToString());
}

void GameDefine::OpenSelectMode() {
    OneLine::gameState = ScreenState::SELECT_PACK;
    // The level data is loaded before the window opens, so a pack picked there has its levels at
    // hand.
    OneLine::LoadGameData(OneLine::currentGameName);
    WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
}

// ---- game types

void GameSelectButton::OnEnable() {
    // Runs at each enabling, so the progress shown takes in levels completed since the window was
    // last open.
    if (OneLine::gameTypeConfig && !OneLine::gameTypeConfig->listGames.empty())
        ShowType(OneLine::gameTypeConfig->listGames[0]);
}

void GameSelectButton::ShowType(const GameTypeModule& type) {
    gameType = type;
    dataSave = OneLine::dataSaveDict[type.gameName];
    SetText(tGameName, type.gameNameShow);
    int passed = 0;
    for (int pack = 0; pack < kPackCount; ++pack)
        passed += static_cast<int>(dataSave.Pack(static_cast<PackType>(pack)).size());
    totalLevel = 0;
    for (const LevelPackModule& pack : type.levelPacks) totalLevel += pack.LevelsCount;
    // The cast keeps the division from being an integer one. With four packs of 100 levels and 30
    // and 10 completed in two of them, passed is 40, totalLevel is 400, the bar fills to 0.1 and
    // the label reads "40/400".
    if (iProgress) iProgress->fillAmount = totalLevel > 0 ? static_cast<float>(passed) / totalLevel : 0.f;
    SetText(tLevelPassed, std::to_string(passed) + "/" + std::to_string(totalLevel));
}

void GameSelectButton::OnClick() {
    // The window can block clicks through this flag; with no window registered the click goes
    // through.
    if (GW_GAME_SELECT::instance && !GW_GAME_SELECT::instance->canClickButtonGameType) return;
    OneLine::currentGameType = gameType;
    OneLine::currentGameName = gameType.gameName;
    OneLine::gameState = ScreenState::SELECT_PACK;
    OneLine::LoadGameData(OneLine::currentGameName);
    WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
}

void GW_GAME_SELECT::Start() {
    // Stands in for a missing configuration: maxID becomes 0 and the loop hides the buttons
    // instead of reading a null list.
    const std::vector<GameTypeModule> none;
    const auto& types = OneLine::gameTypeConfig ? OneLine::gameTypeConfig->listGames : none;
    maxID = static_cast<int>(types.size());
    for (int i = 0; i < static_cast<int>(listGameSelectButtons.size()); ++i) {
        GameSelectButton* button = listGameSelectButtons[i].get();
        if (!button) continue;
        // The list is rotated by one: the first button takes the last type and the others follow
        // from the start. With three types, buttons 0, 1 and 2 show types 2, 0 and 1; with one
        // type, button 0 shows type 0. With none, button 0 gets -1, which the check below keeps
        // from being used as an index.
        const int type = i == 0 ? maxID - 1 : i - 1;
        button->id = i;
        // One button for each type: the ones beyond the list are hidden.
        const bool shown = i < maxID && type >= 0;
        button->gameObject()->SetActive(shown);
        if (shown) button->ShowType(types[type]);
    }
    // The player lands on the pack window of the first button's type.
    if (!listGameSelectButtons.empty() && listGameSelectButtons[0] && maxID > 0)
        listGameSelectButtons[0]->OnClick();
}

void GW_GAME_SELECT::GoToLevelPacksSelect() {
    OneLine::gameState = ScreenState::SELECT_PACK;
    OneLine::LoadGameData(OneLine::currentGameName);
    WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
}

// ---- packs

int LevelPackItem::Percent(int passed, int levelsCount) {
    if (levelsCount <= 0) return 0;
    // Multiplying by 100.0 keeps the fraction until the rounding. In the default rounding mode
    // halves go to the even neighbour: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
    return static_cast<int>(std::nearbyint(passed * 100.0 / levelsCount));
}

void LevelPackItem::Show(const LevelPackModule& pack) {
    levelPack = pack;
    SetText(tPackName, ToString(pack.packType));
    const int passed = static_cast<int>(CurrentRecord().Pack(pack.packType).size());
    const float ratio = pack.LevelsCount > 0 ? static_cast<float>(passed) / pack.LevelsCount : 0.f;
    // Keeps the bar within its range if the record holds more numbers than the pack now has
    // levels.
    if (iProgress) iProgress->fillAmount = std::min(ratio, 1.f);
    SetText(tPercentCompleted, std::to_string(Percent(passed, pack.LevelsCount)) + "%");
}

// Goes straight to play at the pack's saved level, without passing through the level grid. The
// pack fields and currentLevel are filled first because the play window reads them for its title
// and hint count. The normal HUD hidden here comes back in GW_GAME_PLAY::SelectPack.
void LevelPackItem::GotoSelectLevel() {
    OneLine::currentPackType = levelPack.packType;
    OneLine::currentPackName = tPackName ? tPackName->text : ToString(levelPack.packType);
    OneLine::currentPackModule = levelPack;
    Analytics::LogEventByName("play_mode_1line_" + OneLine::currentPackName);
    ShowNormalHud(false);
    OneLine::currentLevel = GameDefine::GetDisplaylevel(levelPack.packType);
    PlayClip(AudioClipType::LevelStart);
    WindowManager::OpenWindow(WindowName::GW_GAME_PLAY);
}

void GW_LEVEL_PACK_SELECT::OnEnable() {
    const GameTypeModule* type = OneLine::GetGameConfigByName(OneLine::currentGameName);
    if (type) SetText(tGameName, type->gameNameShow);
    for (int i = 0; i < static_cast<int>(listLevelPackItem.size()); ++i) {
        LevelPackItem* item = listLevelPackItem[i].get();
        if (!item) continue;
        item->id = i;
        // Items and packs are paired by position. With an unknown game type, or for items beyond
        // the pack list, the item keeps what it showed before.
        if (type && i < static_cast<int>(type->levelPacks.size())) item->Show(type->levelPacks[i]);
    }
    if (WindowManager::instance && WindowManager::instance->objBackgroundBegin)
        WindowManager::instance->objBackgroundBegin->SetActive(true);
    // From the lobby the normal HUD's home button stands in this corner and leads out of the game; the
    // one game type's window behind this button would only lead back here.
    if (bBack) bBack->gameObject()->SetActive(Controller() == nullptr);
}

void GW_LEVEL_PACK_SELECT::OnDisable() {
    if (WindowManager::instance && WindowManager::instance->objBackgroundBegin)
        WindowManager::instance->objBackgroundBegin->SetActive(false);
}

void GW_LEVEL_PACK_SELECT::BackToGameSelect() {
    OneLine::gameState = ScreenState::SELECT_GAME;
    WindowManager::OpenWindow(WindowName::GW_GAME_SELECT);
}

// ---- level grid

void SelectLevelButton::SetLevel(int value) {
    level = value;
    gameObject()->name = "Level_" + std::to_string(value);  // scripts find a level's button by it
    SetText(tLevel, std::to_string(value));
}

void SelectLevelButton::SetPassed(bool value) {
    passed = value;
    ApplyMark();
}

// The colours come from the grid window, so they must be set there before a button is marked.
// Without a registered grid or a surface image the button keeps its colours, and the dark edge is
// derived from the new surface colour, so it is set second.
void SelectLevelButton::ApplyMark() {
    GW_LEVEL_SELECT* grid = GW_LEVEL_SELECT::instance.get();
    if (!grid || !iSurface) return;
    iSurface->color = passed ? grid->passedColor : grid->normalColor;
    if (iDark) iDark->color = OneLine::GetDarkColor(iSurface->color);
}

void SelectLevelButton::OnClick() {
    PlayClip(AudioClipType::LevelStart);
    OneLine::currentLevel = level;
    if (GW_LEVEL_SELECT::instance) GW_LEVEL_SELECT::instance->HideAllLevelTween();
    WindowManager::OpenWindow(WindowName::GW_GAME_PLAY);
}

void GW_LEVEL_SELECT::OnEnable() {
    // With no pack chosen the count is 0 and the grid stays empty.
    const int count = OneLine::currentPackModule ? OneLine::currentPackModule->LevelsCount : 0;
    for (int i = 1; i <= count && gridView; ++i) {
        engine::GameObject* item = gridView->AddContent();
        SelectLevelButton* button = item ? item->GetComponentInChildren<SelectLevelButton>() : nullptr;
        if (!button) continue;
        button->SetLevel(i);
        if (button->aniShow) {
            // Staggers the buttons by a hundredth of a second each: level 1 appears after 0.01 s,
            // level 50 after 0.5 s.
            button->aniShow->delay = i * 0.01f;
            button->aniShow->Restart();
        }
        listLevelButton.emplace_back(button);
        button->SetPassed(false);
    }
    SetText(tTitle, OneLine::currentPackName);
    if (GameDefine::instance) {
        const auto& sets = GameDefine::instance->gameColorDefine.ListGameColors;
        const int id = OneLine::currentGameColorModeID;
        // An id outside the list leaves the two colours as they were.
        if (id >= 0 && id < static_cast<int>(sets.size())) {
            normalColor = sets[id].levelButtonNormal;
            passedColor = sets[id].levelButtonPassed;
        }
    }
    for (const auto& button : listLevelButton)
        if (button && button->aniShow) button->aniShow->Restart();
    listLevelPassed = CurrentRecord().Pack(OneLine::currentPackType);
    // The buttons are marked again because the marking during creation came before the colour set
    // was read. The first pass gives them the normal colour, the second picks out the completed
    // ones.
    for (const auto& button : listLevelButton)
        if (button) button->SetPassed(false);
    // Level p sits at index p - 1. Saved numbers outside the pack are passed over: with 100
    // levels, a saved 101 marks nothing.
    for (int p : listLevelPassed)
        if (p >= 1 && p <= count && p - 1 < static_cast<int>(listLevelButton.size()) &&
            listLevelButton[p - 1])
            listLevelButton[p - 1]->SetPassed(true);
}

void GW_LEVEL_SELECT::OnDisable() {
    if (gridView) gridView->ClearAllContent();
    // Must go together with the grid's content: the next enabling appends new buttons, and
    // leftover entries would shift the index that maps a level to its button.
    listLevelButton.clear();
}

void GW_LEVEL_SELECT::HideAllLevelTween() {
    for (const auto& button : listLevelButton)
        if (button && button->aniHide) button->aniHide->Restart();
}

void GW_LEVEL_SELECT::GotoSelectLevelPack() {
    OneLine::gameState = ScreenState::SELECT_PACK;
    WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
}

// ---- play

void GW_GAME_PLAY::Awake() {
    instance = this;
    // The board reports a missing level through this callback, and 0.2 s later the player is taken
    // to the pack window. As this goes through SelectPack, it also asks for the interstitial and
    // logs a lost level.
    if (OneLineGameplay) OneLineGameplay->onLevelMissing = [this] { Invoke(0.2f, [this] { SelectPack(); }); };
    if (TweenHints)
        TweenHints->tween().OnStepComplete([board = OneLineGameplay] {
            if (board) board->OnStepCompleteScaleHints();
        });
}

void GW_GAME_PLAY::OnEnable() {
    InitInfo();
    // The board is an object apart from this window, so it has to be switched on and off along
    // with it.
    if (OneLineGameplay) OneLineGameplay->gameObject()->SetActive(true);
}

void GW_GAME_PLAY::OnDisable() {
    if (OneLineGameplay) OneLineGameplay->gameObject()->SetActive(false);
    // Disabling the popup also runs its OnDisable, which brings back the replay, hint and light
    // buttons for the next visit.
    if (popupWin) popupWin->gameObject()->SetActive(false);
}

void GW_GAME_PLAY::InitInfo() {
    SetText(tGamePackAndLevel, fmt::format("LEVEL {0}", OneLine::currentLevel));
    SetText(tGameName, OneLine::currentPackName);
    SetupHints();
}

// Rereads the stored count into amountHints, which ShowHintPoupup relies on to choose between a
// free hint and an ad. Call it again whenever the pack or the stored count changes, or that choice
// is made on an old number.
void GW_GAME_PLAY::SetupHints() {
    amountHints = GameDefine::GetAmountHint(OneLine::currentPackType);
    const bool free = amountHints > 0;
    if (objAmountHint) objAmountHint->SetActive(free);
    if (iconVideoHint) iconVideoHint->SetActive(!free);
    if (free) SetText(txtAmountHint, std::to_string(amountHints));
}

void GW_GAME_PLAY::ShowHintPoupup() {
    // From the win until the next level starts the solved board takes no hint: it would win it again.
    if (OneLine::gameState == ScreenState::WIN || (OneLineGameplay && OneLineGameplay->IsWinPending()))
        return;
    if (amountHints <= 0) {
        TalmorAdManager::ShowAdsReward(
            [ref = engine::Ref<GW_GAME_PLAY>(this)] {
                if (ref) ref->OnRewardHints();
            },
            "video_hint_oneline", true);
    } else {
        OneLine::gameState = ScreenState::PLAYING;
        Hint();
        // The stored count drops by one from the cached number: with 3 hints, 2 is written, and
        // the SetupHints call below reads it back. The ad branch spends nothing.
        GameDefine::SetAmountHint(OneLine::currentPackType, amountHints - 1);
    }
    SetupHints();
}

void GW_GAME_PLAY::Hint() {
    ButtonSound();
    if (OneLineGameplay) OneLineGameplay->Hint();
}

void GW_GAME_PLAY::OnRewardHints() {
    // The level can be won while the ad is still on its way, so the check made at the click is
    // repeated here. A rewarded hint is given directly and leaves the stored count alone.
    if (OneLineGameplay && OneLineGameplay->IsWinPending()) return;
    // Play resumes before the hint: a hint that completes the path leaves the level won.
    OneLine::gameState = ScreenState::PLAYING;
    Hint();
    SetupHints();
}

// Locks or frees the back and replay buttons together; the hint button is not affected.
void GW_GAME_PLAY::ActiveBtnExit(bool isActive) {
    for (const auto& button : {bBack, bReplay})
        if (button) button->SetInteractable(isActive);
}

void GW_GAME_PLAY::BackToLevelSelect() {
    OneLine::gameState = ScreenState::SELECT_LEVEL;
    WindowManager::OpenWindow(WindowName::GW_LEVEL_SELECT);
}

void GW_GAME_PLAY::Menu() {
    OneLine::gameState = ScreenState::SELECT_GAME;
    WindowManager::OpenWindow(WindowName::GW_GAME_SELECT);
}

// Leaving play for the packs counts as a lost level in analytics. It also shows the normal HUD
// that LevelPackItem::GotoSelectLevel had hidden.
void GW_GAME_PLAY::SelectPack() {
    ButtonSound();
    OneLine::gameState = ScreenState::SELECT_PACK;
    WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
    ShowNormalHud(true);
    TalmorAdManager::ShowInterstitialInGame("inter_select_pack_oneline");
    ::GameManager* controller = Controller();
    // Called before TimePlay is read for the event; without a controller the loss is logged with a
    // time of 0.
    if (controller) controller->StopStartCountTime();
    Analytics::LogEventLevelLose(OneLine::currentLevel, controller ? controller->TimePlay : 0,
                                 OneLine::LevelEventName());
}

void GW_GAME_PLAY::Restart() {
    if (OneLineGameplay) {
        // In the level editor there is no level to replay, so the board is emptied at its present
        // size.
        if (OneLineGameplay->isLevelEditor) {
            OneLineGameplay->BuildEmptyBoard(OneLineGameplay->boardW, OneLineGameplay->boardH);
        } else {
            OneLineGameplay->StartNewGame();
        }
    }
    ButtonSound();
    TalmorAdManager::ShowInterstitialInGameFruit("inter_restart_oneline");
}

// ---- popups

void PopupWin::RecordLevel() {
    std::vector<int>& list = OneLine::dataSaveDict[OneLine::currentGameName].Pack(OneLine::currentPackType);
    // A number is added once only, because the progress bars take the length of this list as the
    // count of completed levels. Winning level 5 twice still counts as one.
    if (std::find(list.begin(), list.end(), OneLine::currentLevel) == list.end())
        list.push_back(OneLine::currentLevel);
    OneLine::SaveData();
}

// Enabling the popup is what records the win, so currentLevel must still be the level just won;
// Next raises it only afterwards. ShowBoard comes first to undo a HideBoard left from an earlier
// win.
void PopupWin::OnEnable() {
    ShowBoard();
    SetShown(bReplay, false);
    SetShown(bHint, false);
    SetShown(bLight, false);
    RecordLevel();
}

void PopupWin::OnDisable() {
    SetShown(bReplay, true);
    SetShown(bHint, true);
    SetShown(bLight, true);
}

void PopupWin::ShowBoard() {
    isShowBoard = true;
    SetShown(bShowBoard, false);
    if (canvasGroup) canvasGroup->alpha = 1;
    SetShown(bMenu, true);
}

// Only the alpha changes and the popup stays active, so OnDisable does not run and the replay,
// hint and light buttons remain hidden while the player looks at the board.
void PopupWin::HideBoard() {
    isShowBoard = false;
    if (canvasGroup) canvasGroup->alpha = 0;
    SetShown(bShowBoard, true);
    SetShown(bMenu, false);
}

void PopupWin::Next() {
    // The board's advance is due: run it now, once, as the automatic one would.
    OneLineGameplayControl* board =
        GW_GAME_PLAY::instance ? GW_GAME_PLAY::instance->OneLineGameplay.get() : nullptr;
    if (board && board->IsWinPending()) {
        board->ShowWinPopupNow();
        return;
    }
    // With no win pending, the popup advances by itself. The number is raised before StartNewGame
    // so that the new game is the next level, for example 8 after 7. Closing the window then
    // brings the play buttons back through OnDisable.
    ++OneLine::currentLevel;
    if (GW_GAME_PLAY::instance && GW_GAME_PLAY::instance->OneLineGameplay)
        GW_GAME_PLAY::instance->OneLineGameplay->StartNewGame();
    WindowManager::CloseWindow(WindowName::GW_NEXT_PUZZLE);
}

void PopupHint::OnEnable() {
    // The board takes input only in PLAYING, so it is frozen while the popup is open. Disabling
    // the popup does not lift this by itself; Cancel does.
    OneLine::gameState = ScreenState::PAUSING;
}

void PopupHint::Cancel() {
    gameObject()->SetActive(false);
    OneLine::gameState = ScreenState::PLAYING;
}

void PopupRewardVideo::Cancel() {
    gameObject()->SetActive(false);
    // Sets PLAYING outright, whatever the state was when the popup opened.
    OneLine::gameState = ScreenState::PLAYING;
}

void PopupRewardVideo::GetMoreHints() {
    gameObject()->SetActive(false);
    OneLine::gameState = ScreenState::PLAYING;
}
