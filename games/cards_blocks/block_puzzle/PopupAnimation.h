#pragma once
// A window's optional open and close motion: its content plays "Open" or "Close", its dark backdrop
// "FadeIn" or "FadeOut", and a closing window stays up for the 0.2 s of its close before it hides.
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class PopupAnimation : public engine::Behaviour {
public:
    static constexpr float kCloseSeconds = 0.2f;

    bool AnimateOnLoad = true;
    bool AnimateOnDestroy = true;
    bool UseBackgroundFadeEffect = true;
    engine::Ref<engine::Image> BlackLayImage;
    engine::Ref<engine::GameObject> WindowContent;
    engine::Ref<engine::Animator> PopupAnimator;
    engine::Ref<engine::Animator> BlackLayFadeAnimator;
    engine::Event<> showPopup;
    engine::Event<> closePopup;

    void Awake() override;
    void OnWindowAdded();
    void ShowStartAnimation();
    void OnWindowRemove();
    void OnRemoveTransitionComplete();

private:
    engine::RoutineHandle closing_;
};
