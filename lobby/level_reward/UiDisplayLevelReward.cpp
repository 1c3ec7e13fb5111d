/*
 * Runs the window that hands over a level's rewards. Display filters and grants the rewards,
 * resets the parts and starts Opening, which times the sound, the reveal and the moment a tap may
 * close the window. ShowRewards picks the avatar row or the announcement panel by the kind of the
 * first reward. Closing hides the window and refills the experience bar. The window is reused, so
 * each opening has to undo what the last one left visible.
 */
#include "lobby/level_reward/UiDisplayLevelReward.h"

#include "core/game_manager/GameManager.h"
#include "core/helpers/PavlekStringHelper.h"
#include "core/helpers/Yielders.h"
#include "core/sound/SoundManager.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/render/RenderAssets.h"
#include "lobby/level_reward/LevelRewards.h"
#include "lobby/player_level/PlayerLevelController.h"
#include "lobby/top_bar/UiTop.h"
#include "lobby/top_bar/UiTopLeftSide.h"
#include "ui/UiController.h"
#include "ui/lobby_list/GameIcon.h"

namespace {
constexpr int kHeadingSize = 45;
constexpr engine::Color kFeatureTile{0.6f, 0.38f, 0.88f, 1};  // a feature without a picture

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// An index outside the list gives an empty string, which ShowAnnouncement takes as having no
// picture.
std::string At(const std::vector<std::string>& list, LEVEL_NAME game) {
    const int index = ToInt(game);
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::string{};
}

// The scene search, which includes inactive objects, runs only when the controllers cannot lead to
// the top bar.
UiTopLeftSide* ExperiencePanel() {
    GameManager* controller = GameManager::Instance.get();
    if (controller && controller->uiController && controller->uiController->UiTop)
        return controller->uiController->UiTop->UiTopLeftSide.get();
    return engine::FindObjectOfType<UiTopLeftSide>(true);
}
}  // namespace

void UiDisplayLevelReward::Awake() {
    // A second listener would run the close twice for each tap. With no button yet the flag stays
    // false, so a later call can still wire it.
    if (isWired_ || !btnTapToClose) return;
    isWired_ = true;
    btnTapToClose->onClick.AddListener(this, [this] { OnClickBtnClose(); });
}

void UiDisplayLevelReward::Display(const std::vector<DataLevelReward>& allRewards) {
    const std::vector<DataLevelReward> arrRewards = LevelRewards::Available(allRewards);
    // Granting comes before any animation, so the rewards do not depend on the opening running to
    // its end.
    GrantRewards(arrRewards);
    if (btnTapToClose) btnTapToClose->SetInteractable(false);
    SetAnimation(animIdle, true);
    SetActive(rewardMinigame, false);
    SetActive(rewardAvatar, false);
    SetActive(fxOpen, false);
    SetActive(objTapToClose, false);
    StopAllRoutines();  // a window reopened at once starts its timings over
    gameObject()->SetActive(true);
    SetAnimation(animOpen, false);
    StartRoutine(Opening(arrRewards));
}

// The list is taken by value because the routine goes on after Display has returned and its local
// list is gone.
engine::Routine UiDisplayLevelReward::Opening(std::vector<DataLevelReward> arrRewards) {
    auto& untilSound = Yielders::Get(kGiftSoundSeconds);
    co_await untilSound;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(SoundManager::GameSound::Story_Open_Gift);
    // Both constants count from the start of the opening, so this waits only for the difference:
    // with the sound at 0.3 s and the rewards at 0.8 s it would be 0.5 s.
    auto& untilRewards = Yielders::Get(kRewardsSeconds - kGiftSoundSeconds);
    co_await untilRewards;
    SetActive(fxOpen, true);
    ShowRewards(arrRewards);
    auto& untilClosable = Yielders::Get(kClosableAfterRewardsSeconds);
    co_await untilClosable;
    SetActive(objTapToClose, true);
    if (btnTapToClose) btnTapToClose->SetInteractable(true);
}

void UiDisplayLevelReward::GrantRewards(const std::vector<DataLevelReward>& arrRewards) {
    LevelRewards::Grant(arrRewards, dataAvatar.get());
}

void UiDisplayLevelReward::ShowRewards(const std::vector<DataLevelReward>& arrRewards) {
    // Both panels stay hidden as Display left them; Opening still goes on to make the window
    // closable.
    if (arrRewards.empty()) return;
    const DataLevelReward& first = arrRewards.front();
    switch (LevelRewards::KindOf(arrRewards)) {
        case TypeLevelReward::AVATAR:
            ShowAvatars(arrRewards);
            break;
        // ShowAnnouncement opens the panel and sets the text first; GameIcon::Show comes after it
        // because both set the same icon.
        case TypeLevelReward::MINIGAME: {
            const std::string name =
                dataTexture ? At(dataTexture->nameGame, first.typeMinigame) : ToString(first.typeMinigame);
            ShowAnnouncement(dataTexture ? At(dataTexture->spriteItem, first.typeMinigame) : std::string{},
                             LevelRewards::Announcement("NEW GAME", kHeadingSize, name), name);
        }
            // The game's face as the lobby shows it: its picture, or its tile with its initials.
            if (iconGame) GameIcon::Show(*iconGame, txtIconInitials.get(), ToInt(first.typeMinigame));
            break;
        case TypeLevelReward::CARD:
            SetActive(rewardMinigame, false);
            SetActive(rewardAvatar, false);
            break;
        case TypeLevelReward::FEATURES:
            ShowAnnouncement(first.featureIcon,
                             LevelRewards::Announcement("NEW FEATURE", kHeadingSize, first.featureName),
                             first.featureName);
            break;
    }
}

// Cells beyond the rewards hide; an avatar id outside the table shows no cell.
void UiDisplayLevelReward::ShowAvatars(const std::vector<DataLevelReward>& arrRewards) {
    SetActive(rewardAvatar, true);
    SetActive(rewardMinigame, false);
    // Runs over the cells, not the rewards, so cells left from an earlier opening are hidden: with
    // two rewards and four cells, the last two find no avatar.
    for (size_t i = 0; i < arrItems.size(); ++i) {
        ItemDisplayReward* cell = arrItems[i].get();
        if (!cell) continue;
        const DataAvatar* avatar =
            i < arrRewards.size() && dataAvatar ? dataAvatar->Find(arrRewards[i].Id) : nullptr;
        cell->gameObject()->SetActive(avatar != nullptr);
        if (avatar) cell->Display(dataAvatar->GetIcon(avatar->Id), avatar->backgroundSprite);
    }
}

void UiDisplayLevelReward::ShowAnnouncement(const std::string& icon, const std::string& text,
                                            const std::string& name) {
    SetActive(rewardMinigame, true);
    SetActive(rewardAvatar, false);
    if (txtGameName) txtGameName->text = text;
    if (!iconGame) return;
    // A picture that is missing shows as a tile with the initials of what it announces, never as a
    // blank square.
    const bool hasPicture = !icon.empty() && engine::RenderAssets::HasSprite(icon);
    // Picture, colour and initials are set in both cases, as the icon may still carry the last
    // announcement. White leaves a picture untinted.
    iconGame->sprite = hasPicture ? icon : std::string{};
    iconGame->color = hasPicture ? engine::Color::white() : kFeatureTile;
    if (txtIconInitials) {
        txtIconInitials->gameObject()->SetActive(!hasPicture);
        // Taken from the bare name, since the text also holds the heading and its formatting.
        txtIconInitials->text = GameIcon::InitialsOf(name);
    }
}

void UiDisplayLevelReward::SetAnimation(const std::string& anim, bool isLoop) {
    // Without a skeleton nothing plays, but the timings in Opening run on regardless.
    if (giftSkeletonGraphic && giftSkeletonGraphic->state())
        giftSkeletonGraphic->state()->SetAnimation(0, anim, isLoop);
}

void UiDisplayLevelReward::OnClickBtnClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    gameObject()->SetActive(false);
    if (UiTopLeftSide* panel = ExperiencePanel()) panel->FillExpBar(PlayerLevelController::Instance.get());
}

void UiDisplayLevelReward::DelayedCall(float delayTime, std::function<void()> callback) {
    PavlekStringHelper::CoroutineDelayedCall(this, delayTime, std::move(callback));
}
