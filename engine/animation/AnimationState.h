#pragma once
// Tracks of skeleton animations: each track plays one animation, looping or once, with more queued
// behind it; a change of animation mixes from the old pose over a mix duration. Higher tracks are
// applied over lower ones. Notices (start, completion of each pass, end, events) are raised during
// Update, after the times moved, so a handler may start the next animation or clear a track.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/RigData.h"

namespace engine {

class Skeleton;

class TrackEntry {
public:
    const AnimationData& animation() const { return *animation_; }
    const std::string& name() const { return animation_->name; }
    int trackIndex() const { return track_; }
    bool loop = false;
    float timeScale = 1;
    float mixDuration = 0;  // seconds over which this entry takes over from the one before it
    // Seconds before it starts: for a queued entry, counted after the entry ahead completes a pass.
    float delay = 0;

    float trackTime() const { return trackTime_; }
    // Moves the playhead without raising the events it skips.
    void SetTrackTime(float seconds) { trackTime_ = seconds; }
    float duration() const { return animation_->duration; }
    // The time within the animation: wrapped when looping, held at the end when not.
    float AnimationTime() const;
    bool IsComplete() const { return completions_ > 0; }
    float mixTime() const { return mixTime_; }

    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
    std::function<void(TrackEntry&, const AnimationEvent&)> onEvent;

private:
    friend class AnimationState;
    const AnimationData* animation_ = nullptr;
    int track_ = 0;
    float trackTime_ = 0;
    float mixTime_ = 0;
    int completions_ = 0;
    bool ended_ = false;
    std::shared_ptr<TrackEntry> mixingFrom_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const RigData> rig);

    float timeScale = 1;   // 0 freezes every track
    float defaultMix = 0;  // seconds, for pairs without their own
    void SetMix(const std::string& from, const std::string& to, float seconds);
    float GetMix(const std::string& from, const std::string& to) const;

    // nullptr (logged once per name) when the rig has no such animation.
    TrackEntry* SetAnimation(int track, const std::string& animation, bool loop);
    TrackEntry* AddAnimation(int track, const std::string& animation, bool loop, float delay = 0);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Notices for every entry, after the entry's own.
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
    std::function<void(TrackEntry&, const AnimationEvent&)> onEvent;

    void Update(float deltaSeconds);
    // Poses the skeleton: the set-up pose, then each track over the ones below it.
    void Apply(Skeleton& skeleton) const;

private:
    enum class NoticeKind { Start, Complete, End, Event };
    struct Notice {
        NoticeKind kind;
        std::shared_ptr<TrackEntry> entry;
        const AnimationEvent* event = nullptr;
    };
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& animation, bool loop);
    Track& TrackAt(int track);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry, float startTime);
    void Advance(int track, float deltaSeconds);
    void PassTime(const std::shared_ptr<TrackEntry>& entry, float from, float to);
    void End(const std::shared_ptr<TrackEntry>& entry);
    void Queue(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry,
               const AnimationEvent* event = nullptr);
    void Drain();

    std::shared_ptr<const RigData> rig_;
    std::vector<Track> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::deque<Notice> notices_;
    bool draining_ = false;
};

}  // namespace engine
