#pragma once
// One chapter's room as it stands in the lobby: the root knows the chapter's record, its buildable
// objects (position i holds object id i) and its tappables. An object is made of parts that stay
// hidden until it is built, then play their appear tweens.
#include <memory>
#include <vector>

#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "lobby/decoration/DecorData.h"
#include "lobby/decoration/InteractableObject.h"

class AppearableObject : public engine::Behaviour {
public:
    float animDuration = 0.5f;
    bool isSkeleton = false;
    engine::Ref<engine::WorldSkeleton> skeletonRenderer;
    bool isSpriteRender = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isScale = false;
    engine::Ref<engine::Transform> targetScaler;
    float initialScale = 1.2f;
    float defaultScale = 1;
    engine::Ease easeScale = engine::Ease::Linear;
    bool isAlpha = false;
    float initialAlpha = 0;
    float defaultAlpha = 1;
    engine::Ease easeAlpha = engine::Ease::Linear;
    bool isTriggerAfterAnim = false;
    engine::Ref<InteractableObject> interactableObject;
    bool isLocalPos = false;
    engine::Ref<engine::Transform> targetPoser;
    engine::Vector3 initialPos;
    engine::Vector3 defaultPos;
    engine::Ease easePos = engine::Ease::Linear;
    bool isEffectAppear = false;
    engine::Ref<engine::GameObject> fxAppear;
    engine::Tween tweenSkeleton;  // built on the first fade and replayed after
    float tmpAlpha = 0;

    void Appear();
    // The first call fixes the target and the length; later calls replay that same fade.
    void TweenAlpha(float targetAlpha, float duration);
    void SetColor();
    void OnDestroy() override;

private:
    void SetSkeletonAlpha(float alpha);
    float fadeTarget_ = 1;
};

class ChapterObject : public engine::Behaviour {
public:
    int objectId = 0;
    std::vector<engine::Ref<AppearableObject>> arrObjects;

    int Id() const { return objectId; }
    void SetId(int id) { objectId = id; }
    // Shown or hidden at once: every part, then the object.
    void ToggleObject(bool isOn);
    // Built just now: shown with its sound, each part appearing in turn.
    void Unlock();
};

class ChapterController : public engine::Behaviour {
public:
    std::vector<engine::Ref<ChapterObject>> arrObjectToUnlock;  // position = object id
    std::shared_ptr<const D_ChapterInfo> dataChapter;
    std::vector<engine::Ref<InteractableObject>> arrInteractableObjects;

    const std::vector<engine::Ref<InteractableObject>>& InteractableObjects() const {
        return arrInteractableObjects;
    }
    const D_ChapterInfo* DataChapter() const { return dataChapter.get(); }
    const std::vector<engine::Ref<ChapterObject>>& ArrObjects() const { return arrObjectToUnlock; }

    // Each object shown as its stored built flag says, without animation.
    void Initialize();
    void Toggle(bool isOn);
    // The object at that position; null outside the list.
    ChapterObject* GetObject(int index) const;
};
