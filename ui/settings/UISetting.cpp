#include "ui/settings/UISetting.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/util/Log.h"
#include "platform/store/Store.h"
#include "ui/UiBuild.h"

namespace {
const char* Label(bool isOn) {
    return isOn ? UISetting::kOn : UISetting::kOff;
}

void WriteLabel(const engine::Ref<engine::Text>& text, bool isOn) {
    if (text) text->text = Label(isOn);
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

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
    if (!data) return;  // the switches keep their built labels
    WriteLabel(txtMusic, data->GetMusicSetting());
    WriteLabel(txtSound, data->GetSoundSetting());
    WriteLabel(txtVibro, data->GetVibrationSetting());
}

void UISetting::Open() {
    Show(true, true);
    PlayClick();
}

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
    if (GameManager* controller = GameManager::Instance.get()) controller->isVibration = isOn;
}

void UISetting::Rate() {
    platform::Store::OpenStorePage(platform::StoreLinks::AppId());
}

void UISetting::OpenFacebook() {
    platform::Store::OpenUrl(facebookUrl);
}

void UISetting::OpenTikTok() {
    platform::Store::OpenUrl(tiktokUrl);
}
