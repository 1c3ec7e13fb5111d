#pragma once
// The base of a template menu screen: the popups and the darkening panels it opened, newest last; and
// the main menu screen built on it. UIScreen is a window base whose init() runs as it is created.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "games/cards_blocks/block_puzzle/Popup.h"

class BaseScene : public engine::Behaviour {
public:
    static constexpr float kPanelFadeSeconds = 0.2f;
    static constexpr float kPanelAlpha = 0.6f;

    engine::Ref<engine::Transform> canvas;
    std::vector<engine::Ref<engine::GameObject>> currentPopups;
    std::vector<engine::Ref<engine::GameObject>> currentPanels;

    // The popup from the window template `popupName` under the canvas, opened; with a darkening panel
    // behind it when asked. None (logged) when there is no such template.
    template <class T>
    T* OpenPopup(const std::string& popupName, std::function<void(T*)> onOpened = nullptr,
                 bool darkenBackground = true) {
        engine::GameObject* popup = OpenPopupObject(popupName, darkenBackground);
        T* component = popup ? popup->GetComponent<T>() : nullptr;
        if (component && onOpened) onOpened(component);
        return component;
    }
    void CloseCurrentPopup();
    void ClosePopup();
    static void FadeIn(engine::Image* image, float time);
    static void FadeOut(engine::Image* image, float time, std::function<void()> onComplete = nullptr);

private:
    engine::GameObject* OpenPopupObject(const std::string& popupName, bool darkenBackground);
};

class MainScreen : public BaseScene {
public:
    static constexpr float kSettingsDelaySeconds = 0.4f;

    void OnClasssicButtonPressed();
    void OnAdvacedButtonPressed();
    void OnSettingPressed();
    void AddAction() {}
};

class UIScreen : public engine::Behaviour {
public:
    void Awake() override { init(); }
    virtual void init() {}
};
