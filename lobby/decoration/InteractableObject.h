#pragma once
// Things in a chapter's room that answer a tap: the tap handler finds the one under the finger by its
// collider and calls it. InteractableWithAnim answers with its animators' touch animation and a sound.
#include <string>
#include <vector>

#include "core/sound/SoundData.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

class InteractableObject : public engine::Behaviour {
public:
    int priorityOrder = 0;  // the larger wins where tappables overlap
    engine::Ref<engine::Collider2D> detectCollider;
    bool isSound = false;
    AudioClipRef interactSound;

    engine::Collider2D* DetectCollider() const { return detectCollider.get(); }
    int PriorityOrder() const { return priorityOrder; }

    virtual void OnClick() = 0;
    virtual void OnRelease() = 0;
    virtual void SetPriorityOrder(int order) { priorityOrder = order; }
};

class InteractableWithAnim : public InteractableObject {
public:
    static inline const std::string kTouchParameter = "isTouch";
    static inline const std::string kIdleParameter = "idleFactor";
    static inline const std::string kTouchSpeedParameter = "touchFactor";

    int isTouch = engine::Animator::StringToHash(kTouchParameter);
    int idleFactor = engine::Animator::StringToHash(kIdleParameter);
    int touchFactor = engine::Animator::StringToHash(kTouchSpeedParameter);
    std::vector<engine::Ref<engine::Animator>> arrAnimators;
    float animIdleSpeed = 1;
    float animTouchSpeed = 1;

    void Start() override;
    void OnClick() override;
    void OnRelease() override {}
};
