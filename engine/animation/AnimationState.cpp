/*
 * Plays skeleton animations on numbered tracks and tells listeners what happened. Update moves
 * each track's playhead and pushes notices into one queue; Drain then calls the handlers, so no
 * handler runs while a track is being advanced. SetAnimation, AddAnimation and ClearTrack drain
 * the same queue themselves. Entries are shared between tracks, mixes and pending notices, which
 * keeps an entry alive until its last notice is raised. Apply is separate and changes no playback
 * state: it reads the current times and writes a pose.
 */
#include "engine/animation/AnimationState.h"

#include <cmath>
#include <set>

#include "engine/animation/Skeleton.h"
#include "engine/core/Runtime.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// A frame that spans more passes than this (a huge step on a tiny loop) raises only the last ones.
constexpr int kMaxPassesPerUpdate = 64;

// Turns the short way round. From 350 to 10 the difference of -340 becomes 20, so halfway gives
// 360, not 180. The result is not wrapped back into one turn.
float LerpAngle(float from, float to, float t) {
    return from + std::remainder(to - from, 360.f) * t;
}

// Overwrites just the channels the animation has keys for, so a bone or slot it does not key keeps
// what a lower track left. Bone keys are relative to the set-up pose: rotation and position are
// added to it and scale is multiplied, so a set-up scale of 2 with a key of 1.5 gives 3. Slot
// colours and attachments replace the value outright.
void ApplyEntry(const TrackEntry& entry, const RigData& rig, std::vector<BonePose>& bones,
                std::vector<SlotPose>& slots) {
    float time = entry.AnimationTime();
    const AnimationData& anim = entry.animation();
    for (const BoneTimeline& line : anim.bones) {
        BonePose& pose = bones[static_cast<size_t>(line.bone)];
        const BoneData& setup = rig.bones[static_cast<size_t>(line.bone)];
        if (!line.rotate.empty()) pose.rotation = setup.rotation + SampleRotation(line.rotate, time);
        if (!line.translate.empty()) pose.position = setup.position + SampleVector(line.translate, time);
        if (!line.scale.empty()) pose.scale = Vector2::Scale(setup.scale, SampleVector(line.scale, time));
    }
    for (const SlotTimeline& line : anim.slots) {
        SlotPose& pose = slots[static_cast<size_t>(line.slot)];
        if (!line.color.empty()) pose.color = SampleColor(line.color, time);
        if (const std::string* name = SampleAttachment(line.attachment, time)) pose.attachment = *name;
    }
}

// A mix's pose between the outgoing (a) and incoming (b) poses; attachments switch halfway.
void Blend(std::vector<BonePose>& a, const std::vector<BonePose>& b, std::vector<SlotPose>& sa,
           const std::vector<SlotPose>& sb, float alpha) {
    for (size_t i = 0; i < a.size(); ++i) {
        a[i].rotation = LerpAngle(a[i].rotation, b[i].rotation, alpha);
        a[i].position = Vector2::Lerp(a[i].position, b[i].position, alpha);
        a[i].scale = Vector2::Lerp(a[i].scale, b[i].scale, alpha);
    }
    for (size_t i = 0; i < sa.size(); ++i) {
        sa[i].color = Color::Lerp(sa[i].color, sb[i].color, alpha);
        // A name cannot be interpolated, so below one half the outgoing attachment stays.
        if (alpha >= 0.5f) sa[i].attachment = sb[i].attachment;
    }
}

// Shared by every AnimationState in the process, so a name missing from a rig is logged once
// however many objects ask for it.
std::set<std::string>& WarnedNames() {
    static std::set<std::string> warned;
    return warned;
}
}  // namespace

// With a duration of 2 and a track time of 5, a looping entry is at 1 and a single play is held at
// 2. Exactly 2 wraps to 0 when looping. Negative track times, as after SetTrackTime(-1), read as
// 0.
float TrackEntry::AnimationTime() const {
    float d = animation_->duration;
    if (d <= 0) return 0;
    if (loop) return std::fmod(std::max(0.f, trackTime_), d);
    return std::min(std::max(0.f, trackTime_), d);
}

AnimationState::AnimationState(std::shared_ptr<const RigData> rig) : rig_(std::move(rig)) {}

// The pair is ordered: a mix set from walk to run says nothing about run to walk. Negative lengths
// are stored as 0, which is a hard cut.
void AnimationState::SetMix(const std::string& from, const std::string& to, float seconds) {
    mixes_[{from, to}] = std::max(0.f, seconds);
}

float AnimationState::GetMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix : it->second;
}

// May resize tracks_, which invalidates references to other tracks. The index must not be
// negative; MakeEntry refuses those before its callers get here.
AnimationState::Track& AnimationState::TrackAt(int track) {
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

// Makes an entry without touching any track, so a bad name or a negative track leaves what is
// playing undisturbed. The entry points at the animation data without owning it; rig_ is what this
// object holds on to.
std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const std::string& animation, bool loop) {
    const AnimationData* data = track >= 0 ? rig_->FindAnimation(animation) : nullptr;
    if (!data) {
        if (WarnedNames().insert(rig_->name + "/" + animation).second)
            Log::Warn("AnimationState '{}': no animation \"{}\" (track {})", rig_->name, animation, track);
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = data;
    entry->track_ = track;
    entry->loop = loop;
    return entry;
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& animation, bool loop) {
    auto entry = MakeEntry(track, animation, loop);
    if (!entry) return nullptr;
    Track& t = TrackAt(track);
    // Queued entries that never started still get their End notice.
    for (auto& queued : t.queue) End(queued);
    t.queue.clear();
    if (t.current) entry->mixDuration = GetMix(t.current->name(), animation);
    SetCurrent(track, entry, 0);
    // Unless this call comes from inside a handler, Start is raised here, before the caller has
    // the entry. A callback put on the returned entry is then too late for that Start, while the
    // state's own onStart does see it.
    Drain();
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& animation, bool loop, float delay) {
    auto entry = MakeEntry(track, animation, loop);
    if (!entry) return nullptr;
    Track& t = TrackAt(track);
    // The mix length depends on the entry that will play just before this one, which is the end of
    // the queue, or the current entry when nothing is queued.
    const std::shared_ptr<TrackEntry>& last = t.queue.empty() ? t.current : t.queue.back();
    entry->delay = std::max(0.f, delay);
    // On an idle track the entry becomes current at once and keeps its delay, which Advance counts
    // down while Apply leaves the entry out.
    if (!last) {
        SetCurrent(track, entry, 0);
        Drain();
        return entry.get();
    }
    entry->mixDuration = GetMix(last->name(), animation);
    t.queue.push_back(entry);
    return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

// Needs entry->mixDuration to be set already, because it decides whether the old entry lives on as
// mixingFrom_ or ends now. At most two entries are ever posed on a track, since a mix already
// under way is cut short here.
void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry, float startTime) {
    Track& t = TrackAt(track);
    std::shared_ptr<TrackEntry> old = std::move(t.current);
    if (old) {
        // The outgoing entry keeps playing under the mix; one it was itself mixing from is done.
        if (old->mixingFrom_) End(old->mixingFrom_), old->mixingFrom_.reset();
        if (entry->mixDuration > 0) {
            entry->mixingFrom_ = old;
        } else {
            End(old);
        }
    }
    entry->trackTime_ = startTime;
    t.current = entry;
    Queue(NoticeKind::Start, entry);
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (t.current) {
        if (t.current->mixingFrom_) End(t.current->mixingFrom_);
        End(t.current);
    }
    for (auto& queued : t.queue) End(queued);
    // Emptied before the handlers run, so one that starts a new animation on this track finds it
    // free and its entry is not wiped afterwards.
    t = Track{};
    Drain();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
    tracks_.clear();
}

void AnimationState::Update(float deltaSeconds) {
    float dt = deltaSeconds * timeScale;
    // With no time passing the tracks stay put, yet waiting notices are still raised.
    if (dt > 0)
        for (size_t i = 0; i < tracks_.size(); ++i) Advance(static_cast<int>(i), dt);
    Drain();
}

void AnimationState::Advance(int track, float dt) {
    Track& t = tracks_[static_cast<size_t>(track)];
    std::shared_ptr<TrackEntry> entry = t.current;
    if (!entry) return;
    float step = dt * entry->timeScale;
    if (std::shared_ptr<TrackEntry> from = entry->mixingFrom_) {
        // Each side of a mix runs at its own time scale, while the mix itself progresses at the
        // incoming entry's.
        float fromStep = dt * from->timeScale;
        PassTime(from, from->trackTime_, from->trackTime_ + fromStep);
        from->trackTime_ += fromStep;
        entry->mixTime_ += step;
        if (entry->mixTime_ >= entry->mixDuration) {
            entry->mixingFrom_.reset();
            End(from);
        }
    }
    if (entry->delay > 0) {
        entry->delay -= step;
        if (entry->delay > 0) return;
        // The time left over after the delay is played. With a delay of 0.1 and a step of 0.25,
        // the delay falls to -0.15 and the entry moves 0.15.
        step = -entry->delay;
        entry->delay = 0;
    }
    float before = entry->trackTime_;
    entry->trackTime_ += step;
    PassTime(entry, before, entry->trackTime_);

    // The next queued entry starts once this one has completed a pass and the next one's delay ran.
    if (t.queue.empty()) return;
    std::shared_ptr<TrackEntry> next = t.queue.front();
    float startsAt = std::max(entry->duration(), 0.f) + next->delay;
    if (entry->trackTime_ < startsAt) return;
    t.queue.pop_front();
    // The overshoot goes to the next entry so that no time is lost. With a duration of 1, a delay
    // of 0.25 and a track time of 1.3, the next entry starts at 0.05, and events in that first
    // stretch are still raised.
    float carried = entry->trackTime_ - startsAt;
    next->delay = 0;
    SetCurrent(track, next, carried);
    PassTime(next, 0, carried);
}

// Queues the events and completions between two track times without moving the playhead; Advance
// does that. Backward or zero movement raises nothing.
void AnimationState::PassTime(const std::shared_ptr<TrackEntry>& entry, float from, float to) {
    if (!(to > from)) return;
    const AnimationData& anim = entry->animation();
    float d = anim.duration;
    // There is no length to divide by, so a single play completes once and a looping one completes
    // on each forward step.
    if (d <= 0) {
        if (entry->completions_++ == 0 || entry->loop) Queue(NoticeKind::Complete, entry);
        return;
    }
    std::vector<const AnimationEvent*> passed;
    if (!entry->loop) {
        // Events up to and including the end, then one completion the first time the end is reached.
        EventsPassed(anim.events, d, false, from, to, passed);
        for (const AnimationEvent* e : passed) Queue(NoticeKind::Event, entry, e);
        if (from < d && to >= d && entry->completions_++ == 0) Queue(NoticeKind::Complete, entry);
        return;
    }
    // Pass by pass, so each completion comes after that pass's events and before the next one's.
    int firstPass = static_cast<int>(std::floor(from / d));
    int lastPass = static_cast<int>(std::floor(to / d));
    firstPass = std::max(firstPass, lastPass - kMaxPassesPerUpdate);
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        float base = static_cast<float>(pass) * d, end = base + d;
        passed.clear();
        EventsPassed(anim.events, d, true, std::max(from, base), std::min(to, end), passed);
        for (const AnimationEvent* e : passed) Queue(NoticeKind::Event, entry, e);
        // With a duration of 1, going from 0.9 to 2.1 visits passes 0, 1 and 2, and completes
        // twice, at 1 and at 2. An end equal to the old time was counted by the step that reached
        // it.
        if (end > from && end <= to) {
            ++entry->completions_;
            Queue(NoticeKind::Complete, entry);
        }
    }
}

// An entry can be ended from several places, such as a finished mix and a cleared track; the flag
// keeps the notice to one.
void AnimationState::End(const std::shared_ptr<TrackEntry>& entry) {
    if (entry->ended_) return;
    entry->ended_ = true;
    Queue(NoticeKind::End, entry);
}

void AnimationState::Queue(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry,
                           const AnimationEvent* event) {
    notices_.push_back({kind, entry, event});
}

void AnimationState::Drain() {
    // Handlers may set animations, which queue notices of their own: those are raised in this loop,
    // in order, instead of by a nested one.
    if (draining_) return;
    draining_ = true;
    while (!notices_.empty()) {
        // Taken out of the queue before any handler is called, because handlers may add to it.
        Notice n = std::move(notices_.front());
        notices_.pop_front();
        TrackEntry& e = *n.entry;
        switch (n.kind) {
            case NoticeKind::Start:
                if (e.onStart) e.onStart(e);
                if (onStart) onStart(e);
                break;
            case NoticeKind::Complete:
                if (e.onComplete) e.onComplete(e);
                if (onComplete) onComplete(e);
                break;
            case NoticeKind::End:
                if (e.onEnd) e.onEnd(e);
                if (onEnd) onEnd(e);
                break;
            case NoticeKind::Event:
                if (e.onEvent) e.onEvent(e, *n.event);
                if (onEvent) onEvent(e, *n.event);
                break;
        }
    }
    draining_ = false;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetBonesToSetupPose();
    // Timelines hold bone and slot indices, which are used on the skeleton's own rig, so its bones
    // and slots must be in the order of the rig this state was built with.
    const RigData& rig = skeleton.data();
    for (const Track& t : tracks_) {
        const TrackEntry* entry = t.current.get();
        if (!entry || entry->delay > 0) continue;
        const TrackEntry* from = entry->mixingFrom_.get();
        if (!from) {
            ApplyEntry(*entry, rig, skeleton.bones(), skeleton.slots());
            continue;
        }
        // Pose both over what the tracks below left, then blend by how far the mix has come.
        std::vector<BonePose> incoming = skeleton.bones();
        std::vector<SlotPose> incomingSlots = skeleton.slots();
        ApplyEntry(*from, rig, skeleton.bones(), skeleton.slots());
        ApplyEntry(*entry, rig, incoming, incomingSlots);
        // With a mix time of 0.1 and a mix duration of 0.4, alpha is 0.25: three quarters of the
        // outgoing pose remain.
        float alpha = entry->mixDuration > 0 ? std::min(1.f, entry->mixTime_ / entry->mixDuration) : 1.f;
        Blend(skeleton.bones(), incoming, skeleton.slots(), incomingSlots, alpha);
    }
    skeleton.UpdateWorldTransform();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kWarningsReset{ResetStage::Engine, "animation warnings", [] { WarnedNames().clear(); }};
}  // namespace

}  // namespace engine
