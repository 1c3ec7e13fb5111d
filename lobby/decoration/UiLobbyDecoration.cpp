/*
 * Progress is worked out afresh from the manager's current chapter and never stored in the panel.
 * Update re-reads it on a timer for the text, the bar and the badge, while the Build button's
 * visibility is decided elsewhere, when the panel is shown or a toggle or click changes the
 * layout. Init has to supply the manager first: until then the timer stands still and the chapter
 * lookups answer null, zero or an empty list. Widgets that are not set are skipped.
 */
#include "lobby/decoration/UiLobbyDecoration.h"

#include "core/game_manager/GameManager.h"
#include "core/helpers/StringFormat.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Time.h"
#include "lobby/LobbyAccess.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "lobby/decoration/UiDecorBuild.h"
#include "lobby/decoration/UiDecorStory.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/top_bar/UiTop.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"

namespace {
constexpr const char* kInterHideUi = "inter_show_in_decor";

using lobby_access::PlayButtonSound;
using lobby_access::Stars;
using lobby_access::Ui;
void SetShown(const engine::Ref<engine::Button>& button, bool isOn) {
    if (button) button->gameObject()->SetActive(isOn);
}
}  // namespace

void UiLobbyDecoration::Init(DecorManager* manager) {
    decorManager = manager;
    isInit = true;
}

void UiLobbyDecoration::Start() {
    UiBuild::OnClick(btnBuild, this, &UiLobbyDecoration::OnClickBtnBuild);
    UiBuild::OnClick(btnStory, this, &UiLobbyDecoration::OnClickBtnStory);
    UiBuild::OnClick(btnBackToStory, this, &UiLobbyDecoration::OnClickBtnBackToStory);
    UiBuild::OnClick(btnTurnOffUi, this, &UiLobbyDecoration::OnClickBtnTurnOffUi);
}

// Frame times add up until checkTimer is reached, then the count restarts from zero and the excess
// is dropped. At 0.016 s a frame and a timer of 0.1, six frames give 0.096, so the refresh comes
// on the seventh.
void UiLobbyDecoration::Update() {
    if (!isInit) return;
    checkTime += engine::Time::deltaTime;
    if (checkTime < checkTimer) return;
    checkTime = 0;
    Refresh();
}

void UiLobbyDecoration::Show(bool _isShown, bool isShowAni) {
    UICanvas::Show(_isShown, isShowAni);
    if (!_isShown) return;
    Refresh();
    // Refresh leaves the Build button alone, so its visibility has to be settled here as well.
    SetShown(btnBuild, IsBuildOffered());
    DecorTutorialManager::SwitchStep(DecorTutorialManager::kStepLobbyHand,
                                     DecorTutorialManager::IsEligible());
}

const D_ChapterInfo* UiLobbyDecoration::CurrentChapter() const {
    if (!decorManager || !decorManager->Chapter()) return nullptr;
    return decorManager->Chapter()->DataChapter();
}

// Without a chapter the answer is false, which is why IsBuildOffered tests for the chapter
// separately. A chapter with no objects counts as complete, since 0 >= 0.
bool UiLobbyDecoration::IsChapterComplete() const {
    const D_ChapterInfo* chapter = CurrentChapter();
    return chapter && GetNumberOfUnlockedObjects() >= chapter->GetNumberOfObjects();
}

bool UiLobbyDecoration::IsBuildOffered() const {
    return decorManager && decorManager->UiDecorBuild && CurrentChapter() && !IsChapterComplete();
}

void UiLobbyDecoration::Refresh() {
    const D_ChapterInfo* chapter = CurrentChapter();
    if (!chapter) return;
    const int built = GetNumberOfUnlockedObjects();
    const int total = chapter->GetNumberOfObjects();
    if (txtProgressBuild) txtProgressBuild->text = StringFormat::Format("{0}/{1}", built, total);
    // The cast keeps this from being an integer division, which would stay at 0 until the end: 3
    // of 8 fills 0.375. A total of zero gives an empty bar instead of a division by zero.
    if (imgProgressBuild) imgProgressBuild->fillAmount = total > 0 ? static_cast<float>(built) / total : 0.f;
    if (notiBuild) notiBuild->SetActive(built < total && CheckBuildNotification(*chapter));
}

void UiLobbyDecoration::ShowBars(bool isOn) {
    UiController* ui = Ui();
    if (!ui) return;
    if (ui->NavigationBar) ui->NavigationBar->ToggleNavBar(isOn);
    if (ui->UiTop) {
        ui->UiTop->ToggleTopAvatar(isOn);
        ui->UiTop->ToggleTopStar(isOn);
    }
}

// Unlike the hide-UI tap, turning things off here hides the hide-UI button too. Turning them on
// still leaves Build hidden for a finished chapter, and the Back button has its own toggle.
void UiLobbyDecoration::ToggleInteractable(bool isOn) {
    SetShown(btnTurnOffUi, isOn);
    SetShown(btnBuild, isOn && IsBuildOffered());
    SetShown(btnStory, isOn);
    ShowBars(isOn);
}

void UiLobbyDecoration::ToggleBtnBackToStory(bool isOn) {
    SetShown(btnBackToStory, isOn);
}

void UiLobbyDecoration::OnClickBtnBuild() {
    PlayButtonSound();
    // The tutorial hand goes away on the tap itself, even when there is no build panel to open.
    DecorTutorialManager::SwitchStep(DecorTutorialManager::kStepLobbyHand, false);
    if (!decorManager || !decorManager->UiDecorBuild) return;
    decorManager->UiDecorBuild->Show(true, true);
    decorManager->UiDecorBuild->Refresh();
}

void UiLobbyDecoration::OnClickBtnStory() {
    PlayButtonSound();
    if (decorManager && decorManager->UiDecorStory) decorManager->UiDecorStory->Show(true, true);
}

// Ends the viewing of a completed chapter by restoring the usual buttons and bars; it does not
// open the chapter list itself.
void UiLobbyDecoration::OnClickBtnBackToStory() {
    PlayButtonSound();
    SetShown(btnBackToStory, false);
    SetShown(btnTurnOffUi, true);
    SetShown(btnBuild, IsBuildOffered());
    SetShown(btnStory, true);
    ShowBars(true);
}

// One button works both ways, with isUiOn remembering the state. The ad is requested on the way
// back, so hiding the buttons to look at the room is not interrupted by it.
void UiLobbyDecoration::OnClickBtnTurnOffUi() {
    PlayButtonSound();
    if (isUiOn) {
        isUiOn = false;
        SetShown(btnBuild, false);
        SetShown(btnStory, false);
        ShowBars(false);  // the hide-UI button itself stays, to come back
        return;
    }
    isUiOn = true;
    SetShown(btnBuild, IsBuildOffered());
    SetShown(btnStory, true);
    ShowBars(true);
    TalmorAdManager::ShowInterstitialInGameFruit(kInterHideUi);
}

int UiLobbyDecoration::GetNumberOfUnlockedObjects() const {
    const D_ChapterInfo* chapter = CurrentChapter();
    return chapter ? DecorManager::CountBuiltObjects(*chapter) : 0;
}

// True as soon as one object on offer is affordable by itself and not yet built. With 5 stars,
// unbuilt objects at 8 and 3 raise the badge because of the second; ids without info are passed
// over.
bool UiLobbyDecoration::CheckBuildNotification(const D_ChapterInfo& dataChapter) const {
    const int stars = Stars();
    for (int id : GetObjectsToDisplay(dataChapter.chapterIndex, dataChapter.GetUnlockOrder())) {
        const InfoObject* info = dataChapter.TryGetInfo(id);
        if (info && info->numberToUnlock <= stars &&
            !LobbyDecorDataManager::IsObjectUnlocked(dataChapter.chapterIndex, id))
            return true;
    }
    return false;
}

std::vector<int> UiLobbyDecoration::GetObjectsToDisplay(
    int chapterIndex, const std::vector<std::vector<int>>& unlockOrder) const {
    return decorManager ? decorManager->GetObjectsToDisplay(chapterIndex, unlockOrder) : std::vector<int>{};
}
