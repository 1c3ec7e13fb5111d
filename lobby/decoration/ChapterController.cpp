/*
 * Shows a chapter's room either as stored or with a build animation. ChapterController reads the
 * built flags and switches each ChapterObject on or off at once; ChapterObject::Unlock instead
 * plays a sound and has its AppearableObject parts animate. A part runs whichever of its effects
 * are enabled, side by side, each from its initial to its default value.
 */
#include "lobby/decoration/ChapterController.h"

#include <algorithm>

#include "core/sound/SoundManager.h"
#include "engine/tween/TransformTweens.h"
#include "lobby/decoration/LobbyDecorDataManager.h"

namespace {
void Show(engine::GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}
}  // namespace

// ---------------- a part ----------------

void AppearableObject::Appear() {
    if (isEffectAppear && fxAppear) fxAppear->SetActive(true);
    if (isSkeleton && isAlpha) TweenAlpha(defaultAlpha, animDuration);
    if (isSpriteRender && isAlpha && spriteRenderer) {
        engine::SpriteRenderer* sprite = spriteRenderer.get();
        // An earlier fade still running would keep writing the alpha, so it is killed before the
        // reset. By default the alpha then goes from 0 to 1 in 0.5 s.
        engine::Tweens::Kill(sprite);
        sprite->color.a = initialAlpha;
        engine::Tweens::To<float>(
            sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; },
            defaultAlpha, animDuration)
            .SetEase(easeAlpha);
    }
    if (isScale && targetScaler) {
        engine::Tweens::Kill(targetScaler.get());
        targetScaler->SetLocalScale({initialScale, initialScale, initialScale});
        engine::DOScale(targetScaler.get(), defaultScale, animDuration).SetEase(easeScale);
    }
    if (isLocalPos && targetPoser) {
        // When one transform is both scaled and moved, its old tweens were killed above; killing
        // again here would also stop the scale tween just started.
        if (!(isScale && targetScaler.get() == targetPoser.get())) engine::Tweens::Kill(targetPoser.get());
        targetPoser->SetLocalPosition(initialPos);
        engine::DOLocalMove(targetPoser.get(), defaultPos, animDuration).SetEase(easePos);
    }
}

void AppearableObject::SetSkeletonAlpha(float alpha) {
    // Only the upper end is capped, so an alpha of 1.2 is drawn as 1. The colour is reset to white
    // each time.
    if (skeletonRenderer) skeletonRenderer->tint = engine::Color{1, 1, 1, std::min(alpha, 1.f)};
}

void AppearableObject::TweenAlpha(float targetAlpha, float duration) {
    // The starting alpha is applied at once, so the part does not show at its old alpha before the
    // tween's first step.
    tmpAlpha = initialAlpha;
    SetSkeletonAlpha(tmpAlpha);
    if (!tweenSkeleton.IsActive()) {
        fadeTarget_ = targetAlpha;
        engine::Ref<AppearableObject> self(this);
        tweenSkeleton = engine::Tweens::To<float>(
                            this, [this] { return tmpAlpha; },
                            [this](float value) {
                                tmpAlpha = value;
                                SetSkeletonAlpha(value);
                            },
                            targetAlpha, duration)
                            .From(tmpAlpha)
                            .SetEase(easeAlpha)
                            .SetAutoKill(false)
                            .OnComplete([self] {
                                if (!self) return;
                                // Writes the exact target, then may click the linked object. The
                                // click hangs on this skeleton fade alone, so sprite, scale or
                                // move effects do not trigger it, and each replay that completes
                                // clicks again.
                                self->SetSkeletonAlpha(self->fadeTarget_);
                                if (self->isTriggerAfterAnim && self->interactableObject)
                                    self->interactableObject->OnClick();
                            });
    }
    tweenSkeleton.Rewind();
    tweenSkeleton.Play();
}

void AppearableObject::SetColor() {
    SetSkeletonAlpha(defaultAlpha);
}

// The kept tween does not end itself and its closures hold this object, so it must be killed here.
void AppearableObject::OnDestroy() {
    tweenSkeleton.Kill();
}

// ---------------- an object ----------------

void ChapterObject::ToggleObject(bool isOn) {
    for (const auto& part : arrObjects)
        if (part) Show(part->gameObject(), isOn);
    Show(gameObject(), isOn);
}

// The built flag is not stored here. The caller must see to it, or the next Initialize will hide
// the object again.
void ChapterObject::Unlock() {
    Show(gameObject(), true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(SoundManager::GameSound::Story_Object_Appear);
    for (const auto& part : arrObjects) {
        if (!part) continue;
        // Each part is switched on before its tweens start, since ToggleObject may have left it
        // inactive.
        Show(part->gameObject(), true);
        part->Appear();
    }
}

// ---------------- the room ----------------

void ChapterController::Initialize() {
    // Without a record the objects stay as they are. The flag is looked up by the object's own id,
    // not by its position, so the two must agree.
    if (!dataChapter) return;
    for (const auto& object : arrObjectToUnlock)
        if (object)
            object->ToggleObject(
                LobbyDecorDataManager::IsObjectUnlocked(dataChapter->chapterIndex, object->Id()));
}

void ChapterController::Toggle(bool isOn) {
    // The stored flags are read again at each showing, so objects built while the room was hidden
    // appear.
    gameObject()->SetActive(isOn);
    if (isOn) Initialize();
}

// An empty slot inside the list also gives null.
ChapterObject* ChapterController::GetObject(int index) const {
    if (index < 0 || index >= static_cast<int>(arrObjectToUnlock.size())) return nullptr;
    return arrObjectToUnlock[static_cast<size_t>(index)].get();
}
