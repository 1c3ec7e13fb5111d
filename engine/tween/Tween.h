#pragma once
// Tweens: a value driven from its current state to an end over time, through a getter and a setter.
//
//   DOMove(transform, {3, 0, 0}, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//   Tweens::To<float>(image, [image] { return image->alpha; },
//                     [image](float a) { image->alpha = a; }, 0, 0.3f);
//
// A tween with a target (an engine::Object) never calls its getter or setter once the target is destroyed
// (or waits for destruction at the end of the frame): it dies with it, silently, no callback. So getters
// and setters may hold a raw pointer to their target.
//
// Tweens start playing at once and get their first time step on the next update of their phase (one
// created during a frame's Update moves from the next frame on). Start values are read when the tween
// first starts, after its delay. A finished tween is killed unless SetAutoKill(false); handles to a
// killed tween stay safe: every call on them does nothing.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop plays backwards
    Incremental,  // each loop goes on from where the last ended, by the same change
};
// Where in the frame a tween advances: after routines, after LateUpdate, or in the fixed step.
enum class UpdateType { Normal, Late, Fixed };
// Paths: the last argument is the time for the whole path, or the speed in units per second.
enum class PathTiming { Duration, Speed };

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Quaternion> || std::same_as<T, Color>;

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(T)>;

namespace detail {
// Slot plus generation: a recycled slot gets a new generation, so old handles resolve to nothing.
struct TweenId {
    uint32_t index = 0;  // 0: no tween
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};
struct TweenOps;
}  // namespace detail

// The calls shared by tweens and sequences. Setters return the handle so calls chain.
template <class Self>
class TweenHandle {
public:
    // False once killed (or finished and auto-killed).
    bool IsActive() const;
    // True while it runs, its delay included; false when paused, finished or dead.
    bool IsPlaying() const;
    bool IsBackwards() const;
    // At its end, every loop done (an endless tween never is).
    bool IsComplete() const;
    // Seconds into the tween, all loops counted, delay excluded.
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const;
    int CompletedLoops() const;

    Self& SetId(const std::string& id);
    Self& SetId(int id);
    // The object whose destruction kills the tween; the key for Tweens::Kill and Tweens::IsTweening.
    Self& SetTarget(Object* target);
    // loops: 1 plays once, -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetDelay(float seconds);
    // unscaled: real time, going on while Time::timeScale is 0.
    Self& SetUpdate(bool unscaled);
    Self& SetUpdate(UpdateType type, bool unscaled = false);
    // Multiplies the time step of this tween alone.
    Self& SetTimeScale(float scale);
    // false keeps a finished tween alive, so it can be played again.
    Self& SetAutoKill(bool autoKill);

    Self& OnStart(std::function<void()> callback);         // once, when it first starts (after the delay)
    Self& OnUpdate(std::function<void()> callback);        // after each step of the value
    Self& OnStepComplete(std::function<void()> callback);  // at the end of every loop
    Self& OnComplete(std::function<void()> callback);      // at the end of the last loop
    Self& OnKill(std::function<void()> callback);          // when killed, finished and auto-killed included
    Self& OnRewind(std::function<void()> callback);        // back at the start: played backwards, or Rewind()

    // Resumes in the direction it had.
    Self& Play();
    Self& Pause();
    void PlayForward();
    void PlayBackwards();
    // Plays back from where it stands to the start, past loops skipped (except incremental ones).
    void SmoothRewind();
    // Jumps to the start and pauses; the delay will run again.
    void Rewind();
    void Restart(bool includeDelay = true);
    // Jumps to the end (no effect on an endless tween).
    void Complete();
    // complete: jump to the end first, firing OnComplete.
    void Kill(bool complete = false);

    detail::TweenId id() const { return id_; }
    bool operator==(const TweenHandle& other) const { return id_ == other.id_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(detail::TweenId id) : id_(id) {}
    Self& self() { return static_cast<Self&>(*this); }
    detail::TweenId id_;
};

class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::TweenId id) : TweenHandle(id) {}

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // The end value counts from the start value (read when the tween starts). Set it before From().
    Tween& SetRelative(bool relative = true);
    // Starts from this value instead of the current one, and sets it at once.
    Tween& From(float value);
    Tween& From(int value);
    Tween& From(Vector2 value);
    Tween& From(Vector3 value);
    Tween& From(Quaternion value);
    Tween& From(Color value);
};

// A timeline of tweens and callbacks. Nested tweens are driven by their sequence: their own update
// settings are ignored and they cannot be played, paused or killed on their own. A sequence can be
// built until it starts.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::TweenId id) : TweenHandle(id) {}
    operator Tween() const { return Tween(id_); }

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the same time as the tween appended, joined or inserted last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by this much.
    Sequence& PrependInterval(float seconds);
    // Callbacks fire once each time the playhead passes them, forwards or backwards.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

class Tweens {
public:
    // A tween of any value through a getter and a setter.
    template <Tweenable T>
    static Tween To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter,
                    T endValue, float duration) {
        return To<T>(nullptr, std::move(getter), std::move(setter), endValue, duration);
    }
    // The same with a target: the extension point for helpers on other objects, e.g. a UI fade:
    //   Tween DOFade(Image* image, float alpha, float duration) {
    //       return Tweens::To<float>(image, [image] { return image->color.a; },
    //                                [image](float a) { image->color.a = a; }, alpha, duration);
    //   }
    template <Tweenable T>
    static Tween To(Object* target, std::type_identity_t<TweenGetter<T>> getter,
                    std::type_identity_t<TweenSetter<T>> setter, T endValue, float duration);

    // Euler angles in degrees, each axis the short way round (unless relative).
    static Tween ToAngles(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                          Vector3 endAngles, float duration);
    // Straight segments from the current value through the waypoints, at an even speed.
    // PathTiming::Speed reads the current value at once to measure the path.
    static Tween Path(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                      std::vector<Vector3> waypoints, float durationOrSpeed,
                      PathTiming timing = PathTiming::Duration);
    // Towards the end value while hopping `count` times `power` high on y.
    static Tween Jump(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                      Vector3 endValue, float power, int count, float duration);
    // Swings towards `punch` and back, `vibrato` half swings fading out; elasticity 0..1 scales the
    // swings past the start. Ends where it started.
    static Tween Punch(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                       Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Random offsets up to `strength` per axis, `vibrato` per second; randomness (degrees, 0..180) is how
    // far each offset turns from the opposite of the last. Ends where it started.
    static Tween Shake(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                       float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);

    static engine::Sequence NewSequence();

    // Top-level tweens and sequences on the target (tweens nested in a sequence go with their sequence).
    static int Kill(Object* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillById(int id, bool complete = false);
    // A live tween (playing or paused) on the target, nested ones included.
    static bool IsTweening(Object* target);

    // Applies to tweens created afterwards.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    // Objects made up front so that starting tweens does not allocate; more are made when exceeded.
    static void SetCapacity(int tweens, int sequences);
    static int TweenCapacity();
    static int SequenceCapacity();
    // Live top-level tweens and sequences.
    static int ActiveCount();
};

// ---- the operations behind the handles ----

namespace detail {
struct TweenOps {
    static bool IsActive(TweenId id);
    static bool IsPlaying(TweenId id);
    static bool IsBackwards(TweenId id);
    static bool IsComplete(TweenId id);
    static float Elapsed(TweenId id);
    static float Duration(TweenId id);
    static int CompletedLoops(TweenId id);

    static void SetId(TweenId id, const std::string& value);
    static void SetIntId(TweenId id, int value);
    static void SetTarget(TweenId id, Object* target);
    static void SetLoops(TweenId id, int loops, LoopType type);
    static void SetDelay(TweenId id, float seconds);
    static void SetUpdate(TweenId id, UpdateType type, bool unscaled);
    static void SetUnscaled(TweenId id, bool unscaled);
    static void SetTimeScale(TweenId id, float scale);
    static void SetAutoKill(TweenId id, bool autoKill);
    enum class Callback { Start, Update, StepComplete, Complete, Kill, Rewind };
    static void SetCallback(TweenId id, Callback which, std::function<void()> callback);

    static void Play(TweenId id);
    static void Pause(TweenId id);
    static void PlayForward(TweenId id);
    static void PlayBackwards(TweenId id);
    static void SmoothRewind(TweenId id);
    static void Rewind(TweenId id);
    static void Restart(TweenId id, bool includeDelay);
    static void Complete(TweenId id);
    static void Kill(TweenId id, bool complete);

    static void SetEase(TweenId id, Ease ease, float overshoot);
    static void SetRelative(TweenId id, bool relative);
    template <class T>
    static void From(TweenId id, T value);

    static TweenId Create(Object* target, TweenGetter<float> getter, TweenSetter<float> setter, float end,
                          float duration);
    static TweenId Create(Object* target, TweenGetter<int> getter, TweenSetter<int> setter, int end,
                          float duration);
    static TweenId Create(Object* target, TweenGetter<Vector2> getter, TweenSetter<Vector2> setter,
                          Vector2 end, float duration);
    static TweenId Create(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                          Vector3 end, float duration);
    static TweenId Create(Object* target, TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter,
                          Quaternion end, float duration);
    static TweenId Create(Object* target, TweenGetter<Color> getter, TweenSetter<Color> setter, Color end,
                          float duration);

    static void Append(TweenId sequence, TweenId tween);
    static void Join(TweenId sequence, TweenId tween);
    static void Insert(TweenId sequence, double at, TweenId tween);
    static void AppendInterval(TweenId sequence, float seconds);
    static void PrependInterval(TweenId sequence, float seconds);
    static void AppendCallback(TweenId sequence, std::function<void()> callback);
    static void InsertCallback(TweenId sequence, double at, std::function<void()> callback);
};
}  // namespace detail

// ---- inline definitions ----

template <Tweenable T>
Tween Tweens::To(Object* target, std::type_identity_t<TweenGetter<T>> getter,
                 std::type_identity_t<TweenSetter<T>> setter, T endValue, float duration) {
    return Tween(detail::TweenOps::Create(target, std::move(getter), std::move(setter), endValue, duration));
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return detail::TweenOps::IsActive(id_);
}
template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    return detail::TweenOps::IsPlaying(id_);
}
template <class Self>
bool TweenHandle<Self>::IsBackwards() const {
    return detail::TweenOps::IsBackwards(id_);
}
template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    return detail::TweenOps::IsComplete(id_);
}
template <class Self>
float TweenHandle<Self>::Elapsed() const {
    return detail::TweenOps::Elapsed(id_);
}
template <class Self>
float TweenHandle<Self>::Duration() const {
    return detail::TweenOps::Duration(id_);
}
template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    return detail::TweenOps::CompletedLoops(id_);
}

template <class Self>
Self& TweenHandle<Self>::SetId(const std::string& id) {
    detail::TweenOps::SetId(id_, id);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetId(int id) {
    detail::TweenOps::SetIntId(id_, id);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetTarget(Object* target) {
    detail::TweenOps::SetTarget(id_, target);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    detail::TweenOps::SetLoops(id_, loops, type);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    detail::TweenOps::SetDelay(id_, seconds);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaled) {
    detail::TweenOps::SetUnscaled(id_, unscaled);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetUpdate(UpdateType type, bool unscaled) {
    detail::TweenOps::SetUpdate(id_, type, unscaled);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetTimeScale(float scale) {
    detail::TweenOps::SetTimeScale(id_, scale);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    detail::TweenOps::SetAutoKill(id_, autoKill);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    detail::TweenOps::SetCallback(id_, detail::TweenOps::Callback::Start, std::move(callback));
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    detail::TweenOps::SetCallback(id_, detail::TweenOps::Callback::Update, std::move(callback));
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnStepComplete(std::function<void()> callback) {
    detail::TweenOps::SetCallback(id_, detail::TweenOps::Callback::StepComplete, std::move(callback));
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    detail::TweenOps::SetCallback(id_, detail::TweenOps::Callback::Complete, std::move(callback));
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback) {
    detail::TweenOps::SetCallback(id_, detail::TweenOps::Callback::Kill, std::move(callback));
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnRewind(std::function<void()> callback) {
    detail::TweenOps::SetCallback(id_, detail::TweenOps::Callback::Rewind, std::move(callback));
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Play() {
    detail::TweenOps::Play(id_);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::Pause() {
    detail::TweenOps::Pause(id_);
    return self();
}
template <class Self>
void TweenHandle<Self>::PlayForward() {
    detail::TweenOps::PlayForward(id_);
}
template <class Self>
void TweenHandle<Self>::PlayBackwards() {
    detail::TweenOps::PlayBackwards(id_);
}
template <class Self>
void TweenHandle<Self>::SmoothRewind() {
    detail::TweenOps::SmoothRewind(id_);
}
template <class Self>
void TweenHandle<Self>::Rewind() {
    detail::TweenOps::Rewind(id_);
}
template <class Self>
void TweenHandle<Self>::Restart(bool includeDelay) {
    detail::TweenOps::Restart(id_, includeDelay);
}
template <class Self>
void TweenHandle<Self>::Complete() {
    detail::TweenOps::Complete(id_);
}
template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    detail::TweenOps::Kill(id_, complete);
}

inline Tween& Tween::SetEase(Ease ease, float overshoot) {
    detail::TweenOps::SetEase(id_, ease, overshoot);
    return *this;
}
inline Tween& Tween::SetRelative(bool relative) {
    detail::TweenOps::SetRelative(id_, relative);
    return *this;
}
inline Tween& Tween::From(float value) {
    detail::TweenOps::From(id_, value);
    return *this;
}
inline Tween& Tween::From(int value) {
    detail::TweenOps::From(id_, value);
    return *this;
}
inline Tween& Tween::From(Vector2 value) {
    detail::TweenOps::From(id_, value);
    return *this;
}
inline Tween& Tween::From(Vector3 value) {
    detail::TweenOps::From(id_, value);
    return *this;
}
inline Tween& Tween::From(Quaternion value) {
    detail::TweenOps::From(id_, value);
    return *this;
}
inline Tween& Tween::From(Color value) {
    detail::TweenOps::From(id_, value);
    return *this;
}

inline Sequence& Sequence::Append(Tween tween) {
    detail::TweenOps::Append(id_, tween.id());
    return *this;
}
inline Sequence& Sequence::Join(Tween tween) {
    detail::TweenOps::Join(id_, tween.id());
    return *this;
}
inline Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    detail::TweenOps::Insert(id_, atSeconds, tween.id());
    return *this;
}
inline Sequence& Sequence::AppendInterval(float seconds) {
    detail::TweenOps::AppendInterval(id_, seconds);
    return *this;
}
inline Sequence& Sequence::PrependInterval(float seconds) {
    detail::TweenOps::PrependInterval(id_, seconds);
    return *this;
}
inline Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    detail::TweenOps::AppendCallback(id_, std::move(callback));
    return *this;
}
inline Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    detail::TweenOps::InsertCallback(id_, atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
