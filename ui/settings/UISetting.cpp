/*
 * Runs the settings popup: taps flip the stored music, sound and vibration settings, and links
 * open outside pages. PlayerDataManager holds the state and this class keeps no copy, so each
 * toggle reads the stored value, inverts it and passes the result on to the label, the store and
 * the live sound or game manager. The live managers may be absent, in which case the choice is
 * still stored.
 */
#include "ui/settings/UISetting.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/util/Log.h"
#include "platform/store/Store.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"

namespace {
const char* Label(bool isOn) {
    return isOn ? UISetting::kOn : UISetting::kOff;
}

// The label, and the switch it sits on takes the state's colour.
void WriteLabel(const engine::Ref<engine::Text>& text, bool isOn) {
    if (!text) return;
    text->text = Label(isOn);
    // The colour goes to the text's direct parent, so the caption has to sit right under the
    // switch's image; with another object in between, the words would change but the colour would
    // not.
    if (engine::Transform* face = text->transform()->parent())
        if (auto* image = face->gameObject()->GetComponent<engine::Image>())
            image->color = isOn ? UISetting::kOnColor : UISetting::kOffColor;
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// A toggle that gets null here returns before it touches the label, so a switch never shows a
// state that was not stored.
PlayerDataManager* Data() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) engine::Log::Error("UISetting: no player data to read or store the settings");
    return data;
}
}  // namespace

UISetting::UISetting()
    : facebookUrl(platform::StoreLinks::CommunityPageUrl()),
      tiktokUrl(platform::StoreLinks::VideoPageUrl()) {}

void UISetting::Awake() {
    UiBuild::OnClick(btnMusic, this, &UISetting::ToggleMusic);
    UiBuild::OnClick(btnSound, this, &UISetting::ToggleSound);
    UiBuild::OnClick(btnVibration, this, &UISetting::ToggleVibration);
    UiBuild::OnClick(btnFB, this, &UISetting::OpenFacebook);
    UiBuild::OnClick(btnTK, this, &UISetting::OpenTikTok);
    WriteLabels();
}

void UISetting::WriteLabels() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    // Reads the instance directly instead of through Data(), so missing player data logs no error
    // here.
    if (!data) return;  // the switches keep their built labels
    WriteLabel(txtMusic, data->GetMusicSetting());
    WriteLabel(txtSound, data->GetSoundSetting());
    WriteLabel(txtVibro, data->GetVibrationSetting());
}

void UISetting::Open() {
    Show(true, true);
    PlayClick();
}

// Goes through OnBackPressed rather than Show(false, ...), so the close button and the back action
// share one path.
void UISetting::Close() {
    OnBackPressed();
    PlayClick();
}

// Each switch labels the state after the tap, stores it, clicks, and only then applies it.
void UISetting::ToggleMusic() {
    PlayerDataManager* data = Data();
    if (!data) return;
    const bool isOn = !data->GetMusicSetting();
    WriteLabel(txtMusic, isOn);
    data->SetMusicSetting(isOn);
    PlayClick();
    if (SoundManager* sound = SoundManager::Instance()) sound->SettingMusic(isOn);
}

void UISetting::ToggleSound() {
    PlayerDataManager* data = Data();
    if (!data) return;
    const bool isOn = !data->GetSoundSetting();
    WriteLabel(txtSound, isOn);
    data->SetSoundSetting(isOn);
    PlayClick();
    if (SoundManager* sound = SoundManager::Instance()) sound->SettingFxSound(isOn);
}

void UISetting::ToggleVibration() {
    PlayerDataManager* data = Data();
    if (!data) return;
    const bool isOn = !data->GetVibrationSetting();
    WriteLabel(txtVibro, isOn);
    data->SetVibrationSetting(isOn);
    PlayClick();
    // Vibration has no manager call to apply it; the flag on GameManager is the live copy and has
    // to follow the stored value.
    if (GameManager* controller = GameManager::Instance.get()) controller->isVibration = isOn;
}

void UISetting::Rate() {
    platform::Store::OpenStorePage(platform::StoreLinks::AppId());
}

void UISetting::OpenFacebook() {
    if (!platform::Store::OpenUrl(facebookUrl)) SayNoBrowser("OUR PAGE");
}

void UISetting::OpenTikTok() {
    if (!platform::Store::OpenUrl(tiktokUrl)) SayNoBrowser("OUR VIDEOS");
}

// A link that nothing opens says so, instead of a button that seems to do nothing.
void UISetting::SayNoBrowser(const std::string& what) {
    // OpenFacebook passes "OUR PAGE", giving "NO BROWSER TO OPEN OUR PAGE"; the argument repeats
    // the button's caption, so change the two together. Without a GameManager or its uiController
    // nothing is shown.
    GameManager* controller = GameManager::Instance.get();
    if (controller && controller->uiController)
        controller->uiController->PopupText("NO BROWSER TO OPEN " + what);
}
