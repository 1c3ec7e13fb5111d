/*
 * Drives a row of decor buttons from saved integers: an item is unlocked when its stored flag is
 * 1, and the look of the row is worked out again from storage after a change. Start wires the
 * clicks and saves item 0 as unlocked, then Init paints the row. A click reaches ClickItem through
 * the subclass, which applies an unlocked item, shows a notice, or asks for a rewarded video whose
 * callback unlocks the item. A pick runs Apply, SetCurrent and Init in that order, because Init
 * reads the saved choice back.
 */
#include "games/cards_blocks/solitaire/ButtonDecorManagers.h"

#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "games/cards_blocks/solitaire/DataSolitaire.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"
#include "games/cards_blocks/solitaire/SolitaireUIOut.h"
#include "services/ads/TalmorAdManager.h"

namespace {

constexpr engine::Vector3 kBlindBagNoticePosition{0, 500, 0};

// The scene's decor table, or the default keys when the picker runs without the shell.
const DataSolitaire& Data() {
    // Static, so that the returned reference outlives the call when no shell supplies a table.
    static const DataSolitaire defaults;
    SolitaireManager* shell = SolitaireManager::Ins.get();
    return shell && shell->dataSolitaire ? *shell->dataSolitaire : defaults;
}

// A list shorter than `buttons` and an empty reference both come back as null, so callers have one
// test to make.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

void Show(const std::vector<engine::Ref<engine::GameObject>>& marks, int i, bool shown) {
    if (engine::GameObject* mark = At(marks, i)) mark->SetActive(shown);
}

}  // namespace

void ButtonDecorManager::Start() {
    // Buttons beyond the end of the list keep their picture: with 4 names and 6 buttons, items 4
    // and 5 are untouched.
    const std::vector<std::string>* thumbnails = Thumbnails(Data());
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        engine::Image* picture = At(buttonImages, i);
        if (thumbnails && picture && i < static_cast<int>(thumbnails->size()))
            picture->sprite = (*thumbnails)[i];
        if (engine::Button* button = buttons[i].get())
            button->onClick.AddListener(this, [this, i] { OnClickItem(i); });
    }
    SetUnlockButton(0);
    Init();
}

// Rereads the choice and the flags from the prefs, so a repeated call also shows unlocks written
// elsewhere since the last one.
void ButtonDecorManager::Init() {
    indexNow = GetCurrent();
    const int count = static_cast<int>(buttons.size());
    // Resizing keeps the authored flags and fills the missing ones with false; without it the
    // indexing below could run past a shorter list.
    isUnlocked.resize(count, false);
    isInBlindBag.resize(count, false);
    const float grey = Grey();
    for (int i = 0; i < count; ++i) {
        const bool unlocked = GetUnlockButton(i);
        isUnlocked[i] = unlocked;
        Show(objLocks, i, !unlocked);
        Show(objChooses, i, i == indexNow);
        if (engine::Image* picture = At(buttonImages, i))
            picture->color = unlocked ? engine::Color{1, 1, 1, 1} : engine::Color{grey, grey, grey, 1};
        // A locked blind-bag item shows its lock without the video mark.
        Show(objVideos, i, !unlocked && !isInBlindBag[i]);
    }
}

bool ButtonDecorManager::GetUnlockButton(int index) const {
    // Without a stored flag item 0 counts as unlocked and the others as locked.
    return engine::Prefs::GetInt(UnlockPrefix(Data()) + std::to_string(index), index == 0 ? 1 : 0) == 1;
}

void ButtonDecorManager::SetUnlockButton(int index) const {
    engine::Prefs::SetInt(UnlockPrefix(Data()) + std::to_string(index), 1);
}

int ButtonDecorManager::GetCurrent() const {
    return engine::Prefs::GetInt(CurrentKey(Data()), 0);
}

void ButtonDecorManager::SetCurrent(int index) const {
    engine::Prefs::SetInt(CurrentKey(Data()), index);
}

void ButtonDecorManager::ClickItem(int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    // Asks the prefs, not `isUnlocked`, so an unlock saved after the last Init already counts.
    if (GetUnlockButton(index)) {
        ChooseUnlocked(index);
        return;
    }
    if (index < static_cast<int>(isInBlindBag.size()) && isInBlindBag[index]) {
        ShowBlindBagNotice();
        return;
    }
    // Checked again inside the callback, since the video may end after the picker is gone; then
    // nothing is saved or applied.
    engine::Ref<ButtonDecorManager> self(this);
    TalmorAdManager::ShowAdsReward(
        [self, index] {
            ButtonDecorManager* live = self.get();
            if (!live) return;
            // The flag goes first: ChooseUnlocked ends in Init, which would otherwise paint the
            // chosen item as locked.
            live->SetUnlockButton(index);
            live->ChooseUnlocked(index);
        },
        Placement(), true);
}

void ButtonDecorManager::ChooseUnlocked(int index) {
    Apply(index);
    SetCurrent(index);
    Init();
}

void ButtonDecorManager::ShowBlindBagNotice() const {
    SolitaireManager* shell = SolitaireManager::Ins.get();
    SolitaireUIOut* hud = shell ? shell->solitaireUIOut.get() : nullptr;
    engine::GameObject* notice = hud ? hud->objNotiBlindBag.get() : nullptr;
    // A notice already on screen is left where it is, so repeated clicks do not move it back.
    if (!notice || notice->activeSelf()) return;
    notice->SetActive(true);
    notice->transform()->SetLocalPosition(kBlindBagNoticePosition);
}

// ---- the members ----

std::string ButtonBGManager::UnlockPrefix(const DataSolitaire& data) const {
    return data.TextBtnLockBG;
}
std::string ButtonBGManager::CurrentKey(const DataSolitaire& data) const {
    return data.CurrentBGIndex;
}
const std::vector<std::string>* ButtonBGManager::Thumbnails(const DataSolitaire& data) const {
    return &data.spritesBGBtn;
}
// With no shell or HUD nothing is redrawn here, yet ChooseUnlocked still saves the choice.
void ButtonBGManager::Apply(int index) const {
    SolitaireManager* shell = SolitaireManager::Ins.get();
    if (SolitaireUIOut* hud = shell ? shell->solitaireUIOut.get() : nullptr) hud->ChangeBG(index);
}

std::string ButtonCardBackManager::UnlockPrefix(const DataSolitaire& data) const {
    return data.TextBtnLockCardBack;
}
std::string ButtonCardBackManager::CurrentKey(const DataSolitaire& data) const {
    return data.CurrentCardBackIndex;
}
const std::vector<std::string>* ButtonCardBackManager::Thumbnails(const DataSolitaire& data) const {
    return &data.spritesCardBack;
}
void ButtonCardBackManager::Apply(int index) const {
    if (SolitaireManager* shell = SolitaireManager::Ins.get()) shell->ChangeCardBacks(index);
}

std::string ButtonCardFaceManager::UnlockPrefix(const DataSolitaire& data) const {
    return data.TextBtnLockCardFace;
}
std::string ButtonCardFaceManager::CurrentKey(const DataSolitaire& data) const {
    return data.CurrentCardFaceIndex;
}
void ButtonCardFaceManager::Apply(int index) const {
    if (SolitaireManager* shell = SolitaireManager::Ins.get()) shell->ChangeCardFaces(index);
}
