#pragma once
// The UI root of the master scene: the lobby's screens and popups, both in-game HUDs, the win emoji and
// the loading cover, and the few operations around them. Built by the template "UiController"
// (app/UiRoot.h); each field's object is named after the field ("UiController/Loading").
#include <functional>
#include <vector>

#include "core/player_data/PlayerDataTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PauseHold.h"

class UiPopupNewMode;
class UIPopUpTryMode;
class UIPopUpTryModeUnlock;
class UiPopupNoti;
class UiChooseAvatar;
class NavigationBar;
class LoadingCanvas;
class UIChooseLevel;
class UIInGameChallenge;
class UIInGameNormal;
class UIInGame;
class UISetting;
class UIBlindBag;
class PopupUnlockMode;
class PopupShopStamp;
namespace LobbyDecoration {
class UiTop;
}

class UiController : public engine::Behaviour {
public:
    engine::Ref<::UiPopupNewMode> UiPopupNewMode;
    engine::Ref<::UiPopupNewMode> UiPopupNewChapter;
    engine::Ref<::UIPopUpTryMode> UiPopUpTryMode;
    engine::Ref<::UIPopUpTryModeUnlock> UiPopUpTryModeUnlock;
    engine::Ref<::UiPopupNoti> uiPopupNoti;
    engine::Ref<::LobbyDecoration::UiTop> UiTop;
    engine::Ref<::UiChooseAvatar> UiChooseAvatar;
    engine::Ref<::NavigationBar> NavigationBar;
    engine::Ref<::LoadingCanvas> Loading;
    engine::Ref<::UIChooseLevel> UIChooseLevel;
    engine::Ref<::UIInGameChallenge> UIInGameChallenge;
    engine::Ref<::UIInGameNormal> UIInGameNormal;
    engine::Ref<::UIInGame> UIEmoji;
    engine::Ref<::UISetting> uISetting;
    engine::Ref<::UIBlindBag> UIBlindBag;
    engine::Ref<::PopupUnlockMode> PopupUnlockMode;
    engine::Ref<::PopupShopStamp> PopupShopStamp;
    engine::Ref<engine::Transform> odeeoIconAnchor;  // where the audio-ad icon sits in the lobby
    float finishLoadTime = 0;                        // earliest game time the cover may close

    // Called at the game controller's creation.
    void Init();
    // true: the cover animates in, actDone runs once it is fully in, and it may not close for 0.5 s of
    // game time; false: the cover closes once that moment has come.
    void OpenLoading(bool isLoading, std::function<void()> actDone = nullptr);
    void OpenChooseLevel(bool isActive);
    // Fills and opens the mode-unlock popup; its unlock action becomes actUnlockDone, in place of any
    // earlier opening's, so only the last caller is answered. With a caller given, the action is tied
    // to it: a caller gone by the time of the unlock (its scene unloaded) is not called.
    void OpenPopupUnlockMode(TypeModeUnlock type, std::function<void()> actUnlockDone);
    void OpenPopupUnlockMode(TypeModeUnlock type, const engine::Object* caller,
                             std::function<void()> actUnlockDone);
    void PopupText(const std::string& textToDisplay);
    void InitAnchorOdee();
    // The lobby's top bar and toast sit in the layer above: they install these from their own source
    // files, and Init and PopupText reach them through here.
    static inline void (*initTopBar)(const engine::Ref<LobbyDecoration::UiTop>& top) = nullptr;
    static inline void (*showToast)(const engine::Ref<::UiPopupNoti>& toast,
                                    const std::string& text) = nullptr;

    // The mini-game list opened over a running mini-game holds that game: its time, its countdown and
    // its sounds stop, and its HUD steps aside. Closed back to the game, the game goes on where it was;
    // when the list closes because another game (or the lobby) is on its way, the old game stays held
    // until its scene is gone, so it can neither win nor lose under the loading cover.
    void HoldGameUnderList(bool listShown);
    bool IsGameHeldUnderList() const { return listHold_.Taken(); }
    void Update() override;

private:
    engine::Routine CloseLoadingWhenAllowed();
    void ReleaseGameUnderList();
    void HoldSounds(int sceneId);
    void SetHudsAside(bool aside);

    engine::PauseHold listHold_;
    int heldScene_ = 0;
    bool releaseWhenFree_ = false;
    std::vector<engine::Ref<engine::AudioSource>> heldSounds_;
    std::vector<engine::Ref<engine::GameObject>> hudsAside_;
};
