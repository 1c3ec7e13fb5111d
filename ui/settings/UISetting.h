#pragma once
// The settings popup of the UI root: music, sound effects and vibration switched by buttons whose
// labels read "ON" or "OFF", the app's store page and the two social pages. A switch is applied and
// stored the moment it is tapped; the popup is opened from the end screens' settings buttons.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class UISetting : public UICanvas {
public:
    static constexpr const char* kOn = "ON";
    static constexpr const char* kOff = "OFF";
    // A switch's face shows its state as well as its label: green when on, grey when off.
    static constexpr engine::Color kOnColor{0.35f, 0.8f, 0.62f, 1};
    static constexpr engine::Color kOffColor{0.62f, 0.6f, 0.66f, 1};

    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Text> txtMusic;
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Text> txtSound;
    engine::Ref<engine::Button> btnVibration;
    engine::Ref<engine::Text> txtVibro;
    engine::Ref<engine::Button> btnFB, btnTK;
    // The rate and close buttons are bound where the popup is built.
    engine::Ref<engine::Button> btnRate, btnClose;
    std::string facebookUrl, tiktokUrl;  // the settings' addresses unless the builder sets others

    UISetting();

    // Binds the three switches and the social buttons, then labels the switches from the stored settings.
    void Awake() override;

    // Animated, with the click.
    void Open();
    void Close();

    void ToggleMusic();
    void ToggleSound();
    void ToggleVibration();
    void Rate();
    void OpenFacebook();
    void OpenTikTok();
    void SayNoBrowser(const std::string& what);

private:
    void WriteLabels();
};
