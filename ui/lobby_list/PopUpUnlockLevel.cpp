/*
 * Runs the popup that unlocks a game through rewarded videos. Init takes the game and the index of
 * its lock entry, loads the stored video count and leaves the layout to ResetUI, which compares
 * that count with the entry's requirement. A finished video comes back through OnRewardVideo,
 * which stores the new count and runs ResetUI again; the pass that finds the requirement met also
 * writes the unlock. Init has to run before the buttons are used, since their handlers work on the
 * game and the action it stored.
 */
#include "ui/lobby_list/PopUpUnlockLevel.h"

#include <string>
#include <type_traits>

#include "core/LevelName.h"
#include "core/helpers/SaturatingMath.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/PlayerLevelDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/util/Log.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiBuild.h"
#include "ui/lobby_list/GameIcon.h"

namespace {

PlayerDataManager* Data() {
    return PlayerDataManager::Instance.get();
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

template <class T>
void SetActive(const engine::Ref<T>& target, bool isOn) {
    if (!target) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        target->SetActive(isOn);
    else
        target->gameObject()->SetActive(isOn);
}

// The player's level as the lobby shows it (1 for a new player).
int DisplayLevel() {
    // Without a running display level the stored level is shifted by one, so a stored 0 shows as
    // 1. The saturating add keeps the largest int from wrapping.
    return PlayerLevelDataManager::RunningDisplayLevel().value_or(
        SaturatingAdd(PlayerLevelDataManager::GetLevel(), 1));
}

}  // namespace

void PopUpUnlockLevel::Awake() {
    // A repeated Awake would add the listeners a second time, and one tap would then run its
    // handler twice.
    if (wired_) return;
    wired_ = true;
    UiBuild::OnClick(btnUnlockVideo, this, &PopUpUnlockLevel::OnClickBtnUnlockVideo);
    UiBuild::OnClick(btnOpenGame, this, &PopUpUnlockLevel::OnClickBtnOpenGame);
    UiBuild::OnClick(btnClosePopUp, this, &PopUpUnlockLevel::OnClickBtnClose);
}

const VideoLevel* PopUpUnlockLevel::LockEntry() const {
    PlayerDataManager* data = Data();
    if (!data || !data->DataLevel) return nullptr;
    const auto& locks = data->DataLevel->ListLevelLock;
    // The index comes from the caller, so both ends are checked: with 3 entries, 0 to 2 pass,
    // while -1 or 3 yields null. The returned pointer refers into the catalogue's vector, so use
    // it at once rather than keep it.
    if (numListLock < 0 || numListLock >= static_cast<int>(locks.size())) return nullptr;
    return &locks[numListLock];
}

int PopUpUnlockLevel::NumVideoRequired() const {
    const VideoLevel* entry = LockEntry();
    return entry ? entry->numVideo : 0;
}

int PopUpUnlockLevel::NumLevelUnlock() const {
    const VideoLevel* entry = LockEntry();
    return entry ? entry->numLevelUnlock : 0;
}

void PopUpUnlockLevel::Init(int numLevel, int numListLockIndex, std::function<void(bool)> onOpenNewLevel) {
    numChoose = numLevel;
    numListLock = numListLockIndex;
    actionOpenNewLevel = std::move(onOpenNewLevel);
    if (!LockEntry())
        engine::Log::Error("PopUpUnlockLevel: no lock entry {} for {}; the game opens at once", numListLock,
                           ToString(static_cast<LEVEL_NAME>(numChoose)));
    if (imgIconLevel) GameIcon::Show(*imgIconLevel, txtIconInitials.get(), numChoose);
    PlayerDataManager* data = Data();
    numVideoUnlock = data ? data->GetVideoUnlockLvl(static_cast<LEVEL_NAME>(numChoose)) : 0;
    const int required = NumVideoRequired();
    // Written before ResetUI, which replaces this text with the game's name when no video is left
    // to watch.
    SetText(txtVideo, "OR WATCH " + std::to_string(required) + (required == 1 ? " VIDEO" : " VIDEOS"));
    ResetUI();
}

void PopUpUnlockLevel::ResetUI() {
    const int required = NumVideoRequired();
    // With 3 videos required, counts 0 to 2 stay in this branch and 3 goes on to the unlock below.
    // A missing lock entry makes the requirement 0, which also leads to the unlock.
    if (numVideoUnlock < required) {
        SetActive(btnUnlockVideo, true);
        SetActive(btnOpenGame, false);
        SetActive(objNewUnlock, false);
        SetActive(txtLimitLevel, true);
        SetText(txtLimitLevel, "LEVEL " + std::to_string(NumLevelUnlock()));
        SetText(txtVideoBtn, std::to_string(numVideoUnlock) + "/" + std::to_string(required));
        SetText(txtProgress,
                "PROGRESS LVL: " + std::to_string(DisplayLevel()) + "/" + std::to_string(NumLevelUnlock()));
        return;
    }
    if (PlayerDataManager* data = Data()) data->SetUnlockLvl(static_cast<LEVEL_NAME>(numChoose));
    SetText(txtVideo, GameIcon::NameOf(numChoose));
    SetActive(btnUnlockVideo, false);
    SetActive(btnOpenGame, true);
    SetActive(objNewUnlock, true);
    SetActive(txtLimitLevel, false);
}

void PopUpUnlockLevel::OnClickBtnUnlockVideo() {
    PlayClick();
    // The reward callback can run after the popup is gone, so it holds a Ref and tests it instead
    // of using a bare this.
    engine::Ref<PopUpUnlockLevel> self(this);
    const std::string placement = "Unlock_" + ToString(static_cast<LEVEL_NAME>(numChoose));
    TalmorAdManager::ShowAdsReward(
        [self] {
            if (self) self->OnRewardVideo();
        },
        placement, true);
}

void PopUpUnlockLevel::OnRewardVideo() {
    numVideoUnlock += 1;
    if (PlayerDataManager* data = Data())
        data->SetVideoUnlockLvl(static_cast<LEVEL_NAME>(numChoose), numVideoUnlock);
    ResetUI();
    // Closed and opened again so the popup pops in with its new layout.
    Show(false, false);
    Show(true, true);
}

void PopUpUnlockLevel::OnClickBtnOpenGame() {
    PlayClick();
    // Hidden first, so the action starts the game with the popup already closed.
    Show(false, false);
    gameObject()->SetActive(false);
    if (actionOpenNewLevel) actionOpenNewLevel(false);
}

void PopUpUnlockLevel::OnClickBtnClose() {
    PlayClick();
    Show(false, false);
}
