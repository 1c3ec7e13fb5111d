/*
 * Builds one tween from the component's fields and steers it forward or back, so a caller can wait
 * on a callback at either end. Most calls go through EnsureTween first, then act on the handle in
 * tween_. The tween reports its ends through NotifyForward and NotifyRewind, and the play methods
 * call these directly when no movement is left to trigger them.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/tween/AlphaAccess.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"

namespace engine {

void TweenAnimation::Start() {
    EnsureTween();
    if (autoPlay) PlayForward();
}

void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

// Fields such as duration, to and loops are read only here, so changing them does nothing to a
// live tween. Auto-kill is off because a finished tween must survive to be played backwards, and
// it is left paused because a new record starts out playing.
void TweenAnimation::EnsureTween() {
    if (tween_.IsActive()) return;
    Transform* t = transform();
    Tween built;
    switch (kind) {
        case TweenAnimationKind::Move:
            built = DOMove(t, to, duration).From(from);
            break;
        case TweenAnimationKind::LocalMove:
            built = DOLocalMove(t, to, duration).From(from);
            break;
        case TweenAnimationKind::Scale:
            built = DOScale(t, to, duration).From(from);
            break;
        case TweenAnimationKind::Rotate:
            built = Tweens::To<Vector3>(
                        t, [t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, to,
                        duration)
                        .From(from);
            break;
        case TweenAnimationKind::Fade: {
            // Looked up once per build: an alpha registered later is not picked up by this tween.
            auto alpha = AlphaAccess::Find(gameObject());
            if (!alpha)
                Log::Warn(
                    "TweenAnimation on '{}': no alpha registered for the object; the fade only keeps time",
                    gameObject()->name);
            built = Tweens::To<float>(
                        this, [this] { return value_; },
                        [this, alpha](float a) {
                            value_ = a;
                            if (alpha) alpha->set(a);
                        },
                        toValue, duration)
                        .From(fromValue);
            break;
        }
        case TweenAnimationKind::Value:
            built = Tweens::To<float>(
                        this, [this] { return value_; },
                        [this](float v) {
                            value_ = v;
                            // Read on each step, so onValue may be assigned after the tween is
                            // built.
                            if (onValue) onValue(v);
                        },
                        toValue, duration)
                        .From(fromValue);
            break;
    }
    // Targeting the component: its callbacks reach into it, so the tween must not outlive it.
    built.SetTarget(this)
        .SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetUpdate(unscaled)
        .SetAutoKill(false)
        .OnComplete([this] { NotifyForward(); })
        .OnRewind([this] { NotifyRewind(); })
        .Pause();
    tween_ = built;
}

// Elapsed alone is not enough: a tween of zero duration stays at 0 even once complete.
bool TweenAnimation::AtStart() const {
    return tween_.Elapsed() <= 0 && !tween_.IsComplete();
}

void TweenAnimation::NotifyForward() {
    auto callback = onForwardComplete;  // a copy: the callback may replace itself
    if (callback) callback();
}

void TweenAnimation::NotifyRewind() {
    auto callback = onRewindComplete;
    if (callback) callback();
}

void TweenAnimation::PlayForward() {
    EnsureTween();
    // A complete tween would not move again, so its own completion callback would never fire.
    if (tween_.IsComplete()) {
        NotifyForward();
        return;
    }
    tween_.PlayForward();
}

void TweenAnimation::PlayBackwards() {
    EnsureTween();
    if (AtStart()) {
        NotifyRewind();
        return;
    }
    tween_.PlayBackwards();
}

void TweenAnimation::SmoothRewind() {
    EnsureTween();
    // Folds later loops into the first: with duration 1 and restart loops, 2.4 seconds elapsed
    // becomes 0.4, and only that is played back.
    tween_.SmoothRewind();
    // Already at the start (or a yoyo that ended there): nothing to play back.
    if (!tween_.IsPlaying() && AtStart()) NotifyRewind();
}

void TweenAnimation::Rewind() {
    EnsureTween();
    tween_.Rewind();
}

void TweenAnimation::Restart() {
    EnsureTween();
    tween_.Restart();
}

void TweenAnimation::Play() {
    EnsureTween();
    tween_.Play();
}

void TweenAnimation::Pause() {
    // Nothing is built here, since an unbuilt tween is not running.
    tween_.Pause();
}

bool TweenAnimation::IsPlaying() const {
    return tween_.IsPlaying();
}

Tween TweenAnimation::tween() {
    EnsureTween();
    return tween_;
}

}  // namespace engine
