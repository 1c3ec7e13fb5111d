/*
 * Drives the buttons over a mini-game from two inputs: the controller's levelNow and the base
 * order held by the player data. Opening through Show reads the favourite, places the buttons for
 * the level and works out levelNext, which a tap on next later turns into a game to load. A game
 * that is free to enter goes straight to ChangeNextLevel; a locked one goes through the lobby and
 * its popup, whose callback ends in that same method. isNextLevel lets the switch happen once per
 * opening. Controller, data and sound are looked up at each use and tested for null.
 */
#include "ui/hud/UIInGameNormal.h"

#include <algorithm>
#include <vector>

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "services/camera/BtnCamera.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"
#include "ui/lobby_list/GameIcon.h"
#include "ui/lobby_list/LobbyBars.h"
#include "ui/lobby_list/PopUpUnlockLevel.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {
using L = LEVEL_NAME;

// txtMoveTopList is set to this anchored position at each switch-on of the heart, wherever it was
// left before.
constexpr engine::Vector2 kHintPosition{0, 500};

// Where the next and camera buttons go, by the game being played.
struct NextLayout {
    bool nextShown;
    // Read only while nextShown is true, so the layouts that hide the button leave it empty.
    engine::Vector2 next;
    bool cameraShown;
};
// A level not named here, such as one added later, gets the default with both buttons shown.
NextLayout NextLayoutFor(L level) {
    switch (level) {
        case L::LVL_CANDY_SQUID:
        case L::LVL_MINECRAFT:
        case L::LVL_VEROZARUVUVOV:
        case L::LVL_CHICKEN_FLY:
        case L::LVL_ELASTIC_VOICE:
        case L::LVL_TOILET_PICKING:
        case L::LVL_CRAZY_TOILET:
        case L::LVL_ELASTIC_ANIMAL:
            return {true, {-133, -277}, false};
        case L::LVL_KEYBOARD:
        case L::LVL_DOREMI:
        case L::LVL_ONELINE:
        case L::LVL_STICKBRIDGES:
        case L::LVL_BLOCK_BLAST:
        case L::LVL_FACE_PUZZLE:
        case L::LVL_KLONDLIKE_SOLI:
            return {true, {-114, -114}, false};
        case L::LVL_FRUIT_MAKER:
        case L::LVL_BRAINROT_MERGE:
        case L::LVL_MUSIC_BOX:
            return {false, {}, false};
        default:
            return {true, {-114, -277}, true};
    }
}

// Where the home and heart buttons go.
std::pair<engine::Vector2, engine::Vector2> HomeAndHeartFor(L level) {
    // The first position is home's, the second the heart's. By default the heart sits 163 below
    // home (-114 to -277); the keyboard game puts it 159 to the right at the same height.
    switch (level) {
        case L::LVL_BRAINROT_MERGE:
        case L::LVL_FRUIT_MAKER:
            return {{114, -70}, {114, -218}};
        case L::LVL_KEYBOARD:
            return {{114, -114}, {273, -114}};
        default:
            return {{114, -114}, {114, -277}};
    }
}

GameManager* Controller() {
    return GameManager::Instance.get();
}

PlayerDataManager* Data() {
    return PlayerDataManager::Instance.get();
}

// The lobby's base order (what next walks); null when there is no catalogue.
const std::vector<LEVEL_NAME>* BaseOrder() {
    // The pointer leads into the player data's own list, so callers fetch it for each use and do
    // not keep it.
    PlayerDataManager* data = Data();
    return data && data->DataLevel ? &data->DataLevel->ListLevelChoose : nullptr;
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void StopSecondEffect() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopFxSound2();
}

template <class T>
void Place(const engine::Ref<T>& target, engine::Vector2 anchored) {
    // A widget that is not set, or has no rect, is skipped, so a HUD with fewer buttons still lays
    // out.
    if (!target) return;
    if (auto* rect = engine::ui::GetRectTransform(target->gameObject())) rect->SetAnchoredPosition(anchored);
}

template <class T>
void SetShown(const engine::Ref<T>& target, bool isOn) {
    if (target) target->gameObject()->SetActive(isOn);
}

}  // namespace

void UIInGameNormal::Start() {
    // The handlers are attached at most once, even if Start is called again; a heart tap handled
    // twice would toggle the favourite straight back.
    if (wired_) return;
    wired_ = true;
    UiBuild::OnClick(btnHome, this, &UIInGameNormal::OnClickBtnHome);
    UiBuild::OnClick(btnNextLevel, this, &UIInGameNormal::OnClickBtnNextLevel);
    UiBuild::OnClick(btnHeart, this, &UIInGameNormal::OnClickBtnHeart);
}

void UIInGameNormal::OnDestroy() {
    // Hiding never creates the ad facade: without one nothing shows.
    if (AdManager::HasInstance()) AdManager::Instance().ShowMREC(false);
}

void UIInGameNormal::Show(bool isShown, bool isShowAni) {
    // The base runs first because the next test asks IsShow() for the resulting state and does not
    // rely on the isShown argument.
    UICanvas::Show(isShown, isShowAni);
    if (!IsShow()) {
        // Opening does not touch the hint, so one left active here would still be there the next
        // time.
        if (txtMoveTopList) txtMoveTopList->SetActive(false);
        return;
    }
    InitHeart();
    // Lets ChangeNextLevel run again for the game now on screen.
    isNextLevel = false;
    GameManager* controller = Controller();
    LayOutButtons(controller ? controller->levelNow : -1);
    if (doScaleBtnNext) doScaleBtnNext->Restart();
}

// levelHeart is fixed here, so later taps and reports stay with this game even after the
// controller's levelNow has moved on. isFirstLove keeps the opening state for CheckHeartNew to
// compare with.
void UIInGameNormal::InitHeart() {
    GameManager* controller = Controller();
    PlayerDataManager* data = Data();
    levelHeart = controller ? controller->levelNow : -1;
    isHeartLevel = data && data->GetIsHeartLevel(levelHeart);
    isFirstLove = isHeartLevel;
    SetHeartSprite(isHeartLevel ? 0 : 1);
}

// Index 0 is the picture for on, 1 the one for off. Missing texture data or a list that is too
// short leaves the sprite name empty, so nothing is read out of bounds.
void UIInGameNormal::SetHeartSprite(int index) {
    engine::Image* face = btnHeart ? btnHeart->GetComponent<engine::Image>() : nullptr;
    if (!face) return;
    PlayerDataManager* data = Data();
    const auto* sprites = data && data->DataTexture ? &data->DataTexture->spriteHeartLvl : nullptr;
    face->sprite = sprites && index < static_cast<int>(sprites->size()) ? (*sprites)[index] : std::string{};
    if (!txtHeartGlyph) return;
    // Without the two pictures the heart is drawn as a glyph, red when on.
    txtHeartGlyph->gameObject()->SetActive(!engine::RenderAssets::HasSprite(face->sprite));
    txtHeartGlyph->color = index == 0 ? Theme::kHeartRed : Theme::kHeartOff;
}

void UIInGameNormal::LayOutButtons(int levelNow) {
    const L level = static_cast<L>(levelNow);
    const NextLayout layout = NextLayoutFor(level);
    SetShown(btnNextLevel, layout.nextShown);
    if (layout.nextShown) {
        Place(btnNextLevel, layout.next);
        // Comes after SetShown because it may hide the button again when there is no game to go on
        // to.
        SetupNextLevel();
    }
    SetShown(btnCamera, layout.cameraShown);
    const auto [home, heart] = HomeAndHeartFor(level);
    Place(btnHome, home);
    Place(btnHeart, heart);
}

void UIInGameNormal::SetupNextLevel() {
    GameManager* controller = Controller();
    const std::vector<LEVEL_NAME>* base = BaseOrder();
    if (!controller || !base || base->empty()) {
        // No game to go on to: the button never indexes an empty order.
        levelNext = 0;
        SetShown(btnNextLevel, false);
        return;
    }
    const int size = static_cast<int>(base->size());
    // levelEnterChoose is the place of the game being played only when the list or next entered it.
    // After the campaign, a lobby popup or a change of lobby order it may hold another game's place, or
    // none: the game's own place counts then (none: the order starts again from its first game).
    int entered = controller->levelEnterChoose;
    // The range tests must stay in front: || stops at the first true part, so the list is indexed
    // only with a valid place.
    if (entered < 0 || entered >= size || ToInt((*base)[entered]) != controller->levelNow) {
        auto it = std::find(base->begin(), base->end(), static_cast<LEVEL_NAME>(controller->levelNow));
        entered = it == base->end() ? -1 : static_cast<int>(it - base->begin());
        // The corrected place is written back to the controller, as -1 when the game is not in the
        // order.
        controller->levelEnterChoose = entered;
    }
    // Wraps at the end: of 5 games, place 4 gives 4 + 1 = 5, which is not below 5, so next is 0.
    // An unknown place gives -1 + 1 = 0, the first game as well.
    levelNext = entered + 1 >= size ? 0 : entered + 1;
    if (iconNextLevel) GameIcon::Show(*iconNextLevel, txtIconNextInitials.get(), ToInt((*base)[levelNext]));
}

void UIInGameNormal::ActiveLeftSide(bool isActive) {
    if (objLeftSide) objLeftSide->SetActive(isActive);
}

void UIInGameNormal::ActiveRightSide(bool isActive) {
    if (objRightSide) objRightSide->SetActive(isActive);
}

// Each flag is cleared as it is reported, so a second call without a new tap logs nothing. A game
// opened as a favourite and tapped once logs false. One opened as no favourite and tapped twice
// logs nothing: the second tap took the click flag down, and isFirstLove is false.
void UIInGameNormal::CheckHeartNew() {
    // Counts the calls, including those that find nothing to log.
    ++heartChecks;
    if (isClickBtnHeart) {
        isClickBtnHeart = false;
        Analytics::LogTouchBtnHeart(levelHeart, true);
    }
    if (isFirstLove && !isHeartLevel) {
        isFirstLove = false;
        Analytics::LogTouchBtnHeart(levelHeart, false);
    }
}

void UIInGameNormal::OnClickBtnHeart() {
    isHeartLevel = !isHeartLevel;
    // The favourite is stored at once; only its analytics event waits until the game is left.
    if (PlayerDataManager* data = Data()) data->SetHeartLevel(levelHeart, isHeartLevel);
    SetHeartSprite(isHeartLevel ? 0 : 1);
    if (txtMoveTopList) {
        txtMoveTopList->SetActive(isHeartLevel);
        auto* hint = engine::ui::GetRectTransform(txtMoveTopList.get());
        if (isHeartLevel && hint) hint->SetAnchoredPosition(kHintPosition);
    }
    isClickBtnHeart = isHeartLevel;
    PlayClick();
}

// Without a controller nothing is loaded, but the click sound and the interstitial request still
// run.
void UIInGameNormal::OnClickBtnHome() {
    GameManager* controller = Controller();
    if (controller) controller->isPlaying = 0;
    StopSecondEffect();
    if (controller) controller->LoadHome();
    PlayClick();
    TalmorAdManager::ShowInterstitial("inter_choose_home", true);
}

void UIInGameNormal::OnClickBtnNextLevel() {
    GameManager* controller = Controller();
    PlayerDataManager* data = Data();
    const std::vector<LEVEL_NAME>* base = BaseOrder();
    if (!controller || !data || !base || base->empty()) return;
    // levelNext was worked out when the HUD opened, so it is checked again against the list as it
    // is now.
    if (levelNext < 0 || levelNext >= static_cast<int>(base->size())) levelNext = 0;
    const LEVEL_NAME next = (*base)[levelNext];
    int lockIndex = data->DataLevel->IndexOfLock(next);
    // GetUnlockLvl reads against its name here: true means the lock still stands, false clears the
    // index. A negative lockIndex is what the test below takes as free to enter.
    if (lockIndex >= 0 && !data->GetUnlockLvl(next)) lockIndex = -1;  // unlocked already
    const bool mergeIsFree = next == L::LVL_BRAINROT_MERGE && controller->isConfigFreeMergeBrainrot();
    if (lockIndex < 0 || mergeIsFree) {
        ChangeNextLevel(false);
        return;
    }
    // A locked game does not load: the player goes to the lobby, where its unlock popup waits.
    controller->LoadHome();
    PlayClick();
    UiController* ui = controller->uiController.get();
    if (!ui) return;
    // This game is handed to OpenTryModeUnlock and does not reach the popup below.
    if (next == L::LVL_BRAINROT_MERGE) {
        controller->OpenTryModeUnlock();
        return;
    }
    PopUpUnlockLevel* popup = ui->UIChooseLevel ? ui->UIChooseLevel->popUpUnlockLevel.get() : nullptr;
    if (!popup) return;
    popup->Show(true, true);
    // The popup may answer after this HUD is gone. The callback tests the Ref first, where a plain
    // this would dangle.
    engine::Ref<UIInGameNormal> self(this);
    popup->Init(ToInt(next), lockIndex, [self](bool isFake) {
        if (self) self->ChangeNextLevel(isFake);
    });
}

void UIInGameNormal::ChangeNextLevel(bool /*isFake*/) {
    // A second tap, or a popup answer that arrives after next was already used, ends here until
    // Show clears the flag.
    if (isNextLevel) return;
    GameManager* controller = Controller();
    const std::vector<LEVEL_NAME>* base = BaseOrder();
    if (!controller || !base || base->empty()) return;
    controller->isPlaying = 0;
    StopSecondEffect();
    // Set only after the checks above, so an attempt that could not start does not block a later
    // one.
    isNextLevel = true;
    // A heart changed in the game being left is reported for that game, as going home reports it.
    CheckHeartNew();
    if (levelNext < 0 || levelNext >= static_cast<int>(base->size())) levelNext = 0;
    // SetupNextLevel counts on from this place once levelNow is the game entered. If a game is
    // listed twice, the stored place is what tells the two apart, as a search finds only the
    // first.
    controller->levelEnterChoose = levelNext;
    // Item choices are indexes into the strips of the game being left, so the next game starts
    // from item 0 in both directions.
    controller->numChooseVertical = 0;
    controller->numChooseHorizontal = 0;
    controller->typeLevelPlay = TypeLevelPlay::NORMAL;
    const LEVEL_NAME next = (*base)[levelNext];
    controller->CurrentMinigamePlaying = next;
    controller->LoadAddressbleLevel(ToInt(next));
    if (controller->uiController) controller->uiController->OpenChooseLevel(false);
    // Hiding returns from Show before isNextLevel is cleared, so further taps have no effect until
    // the next opening.
    Show(false, true);
    TalmorAdManager::ShowInterstitial("inter_level_next", true);
    Analytics::LogEventByName("click_next_level_normal");
    PlayClick();
    LobbyBars::HideForPlay();
}
