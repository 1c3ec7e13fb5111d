// Time, loops, directions and callbacks: how a tween or a sequence moves along its timeline.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/TweenCore.h"

namespace engine::detail {
namespace {

// Guards floor() against a position that sits on a loop boundary but divides to just under it.
constexpr double kIndexSlack = 1e-9;

// Snaps onto a loop boundary (or the end) reached within kTimeEpsilon, so frame-step drift neither
// holds a loop a frame too long nor carries into the next one. A boundary is snapped to only by the step
// that reaches it, so even a step shorter than the epsilon moves the tween on.
double Snap(const TweenCore* core, double to, double prev, bool forward) {
    const double full = core->FullDuration();
    if (to <= 0) return 0;
    if (std::isfinite(full) && to >= full) return full;
    const double d = core->duration;
    if (d <= 0) return 0;
    const double loops = to / d;
    const double below = std::floor(loops + kIndexSlack) * d;
    const double above = std::ceil(loops - kIndexSlack) * d;
    if (forward) {
        if (above - to < kTimeEpsilon) return std::isfinite(full) ? std::min(above, full) : above;
        if (below > prev && to - below < kTimeEpsilon) return below;
    } else {
        if (to - below < kTimeEpsilon) return below;
        if (above < prev && above - to < kTimeEpsilon) return above;
    }
    return to;
}

int LoopsDoneAt(const TweenCore* core, double position) {
    const double full = core->FullDuration();
    if (std::isfinite(full) && position >= full) return core->loops;
    return static_cast<int>(std::floor(position / core->duration + kIndexSlack));
}

double ChildSpan(const TweenCore* child) {
    return child->delay + child->FullDuration();
}

// A sequence's timeline position within loop `index`: odd yoyo loops run it backwards.
double LocalAt(const TweenCore* seq, int index, double positionInLoop) {
    positionInLoop = std::clamp(positionInLoop, 0.0, seq->duration);
    return seq->loopType == LoopType::Yoyo && (index & 1) ? seq->duration - positionInLoop : positionInLoop;
}

void ChildGoto(TweenCore* child, double localTime, bool forward, GotoMode mode) {
    if (child->killed || child->targetLost) return;
    if (!TweenSystem::TargetAlive(child)) {
        child->targetLost = true;
        return;
    }
    const bool untouched = !child->startedOnce && child->elapsed == 0 && !child->complete;
    double position = localTime - child->delay;
    if (position < 0) {
        if (untouched) return;  // not reached yet
        position = 0;
    }
    const double full = child->FullDuration();
    // The position comes from the sequence's time, not from summed steps: snapping it loses nothing.
    if (position < kTimeEpsilon) position = 0;
    if (std::isfinite(full) && position > full - kTimeEpsilon) position = full;
    const bool instant = full <= 0;
    bool needed = position != child->elapsed;
    if (!needed) {
        if (forward)
            needed = (mode != GotoMode::Silent && !child->startedOnce) || (instant && !child->complete);
        else
            needed = instant && child->complete;
    }
    if (needed) Goto(child, position, mode, forward);
}

// Moves the children and fires the callbacks between the sequence's last local time and `to`.
void DriveLocal(TweenCore* seq, double to, bool forward, GotoMode mode) {
    const double from = seq->local;
    const bool zeroStep = forward && seq->zeroPending && from == 0 && to == 0;
    const bool instantBack = !forward && seq->duration <= 0;
    if (to == from && !zeroStep && !instantBack) return;
    if (to != from) forward = to > from;
    seq->local = to;
    const bool callbacks = mode != GotoMode::Silent;
    auto& entries = seq->entries;
    if (forward) {
        const bool includeZero = seq->zeroPending && from == 0;
        seq->zeroPending = false;
        for (size_t i = 0; i < entries.size(); ++i) {
            SequenceEntry& entry = entries[i];
            if (entry.at > to) break;  // sorted by time
            if (!entry.tween) {
                if (callbacks && (entry.at > from || (includeZero && entry.at == 0))) Fire(entry.callback);
            } else if (entry.at + ChildSpan(entry.tween) >= from) {
                ChildGoto(entry.tween, to - entry.at, true, mode);
            }
            if (seq->killed) return;
        }
    } else {
        for (size_t i = entries.size(); i-- > 0;) {
            SequenceEntry& entry = entries[i];
            if (entry.at > from) continue;
            if (!entry.tween) {
                if (callbacks && entry.at < from && entry.at >= to) Fire(entry.callback);
            } else if (entry.at + ChildSpan(entry.tween) >= to) {
                ChildGoto(entry.tween, to - entry.at, false, mode);
            }
            if (seq->killed) return;
        }
        if (to <= 0) seq->zeroPending = true;
    }
}

// Walks the loops between two positions, so every loop's children and callbacks run in order.
void DriveSequence(TweenCore* seq, double prev, double to, bool forward, GotoMode mode) {
    const double d = seq->duration;
    if (d <= 0) {
        DriveLocal(seq, 0, forward, mode);
        return;
    }
    const double full = seq->FullDuration();
    const int lastLoop = std::isfinite(full) ? seq->loops - 1 : std::numeric_limits<int>::max();
    // Restart (and incremental, which a sequence plays as restart) jumps back to the timeline's start at
    // a loop boundary: the children are rewound silently first.
    auto segment = [&](int index, double fromPos, double toPos) {
        double a = LocalAt(seq, index, fromPos), b = LocalAt(seq, index, toPos);
        if (std::fabs(seq->local - a) > kIndexSlack) DriveLocal(seq, a, a > seq->local, GotoMode::Silent);
        if (seq->killed) return;
        DriveLocal(seq, b, forward, mode);
    };
    if (forward) {
        auto indexOf = [&](double x) {
            return std::min(lastLoop, static_cast<int>(std::floor(x / d + kIndexSlack)));
        };
        const int first = indexOf(prev), last = indexOf(to);
        for (int i = first; i <= last && !seq->killed; ++i)
            segment(i, i == first ? prev - i * d : 0, i == last ? to - i * d : d);
    } else {
        auto indexOf = [&](double x) {
            return std::max(0, static_cast<int>(std::ceil(x / d - kIndexSlack)) - 1);
        };
        const int first = indexOf(prev), last = indexOf(to);
        for (int i = first; i >= last && !seq->killed; --i)
            segment(i, i == first ? prev - i * d : d, i == last ? to - i * d : 0);
    }
}

void ApplyTween(TweenCore* core, double to, bool forward) {
    const double d = core->duration;
    if (d <= 0) {
        ApplyValue(core, 0, forward ? 1.f : 0.f);
        return;
    }
    const double full = core->FullDuration();
    int index;
    double t;
    if (std::isfinite(full) && to >= full) {
        index = core->loops - 1;
        t = 1;
    } else {
        index = static_cast<int>(std::floor(to / d + kIndexSlack));
        t = std::clamp((to - index * d) / d, 0.0, 1.0);
    }
    if (core->loopType == LoopType::Yoyo && (index & 1)) t = 1 - t;
    ApplyValue(core, index, static_cast<float>(t));
}

bool AtStart(const TweenCore* core) {
    return core->elapsed <= 0 && !core->complete;
}

}  // namespace

void Fire(std::function<void()>& slot) {
    if (!slot) return;
    // Moved out, not copied (no allocation): the callback may assign a new one to its own slot.
    std::function<void()> running = std::move(slot);
    slot = nullptr;
    running();
    if (!slot) slot = std::move(running);
}

void Goto(TweenCore* core, double to, GotoMode mode, bool forward) {
    TweenBusyScope busy;
    to = Snap(core, to, core->elapsed, forward);
    if (!core->isSequence && !core->startupDone) Startup(core);
    core->startupDone = true;
    if (!core->startedOnce && mode != GotoMode::Silent) {
        core->startedOnce = true;
        Fire(core->onStart);
        if (core->killed) return;
    }
    const double prev = core->elapsed;
    const bool wasComplete = core->complete;
    const double full = core->FullDuration();
    core->elapsed = to;
    core->complete = core->duration <= 0 ? forward : std::isfinite(full) && to >= full;
    if (core->isSequence)
        DriveSequence(core, prev, to, forward, mode);
    else
        ApplyTween(core, to, forward);
    if (core->killed || mode == GotoMode::Silent) return;

    Fire(core->onUpdate);
    if (core->killed) return;
    if (core->onStepComplete) {
        int steps = 0;
        if (core->duration <= 0)
            steps = core->complete && !wasComplete ? 1 : 0;
        else if (forward)
            steps = std::max(0, LoopsDoneAt(core, to) - LoopsDoneAt(core, prev));
        if (mode == GotoMode::Jump) steps = std::min(steps, 1);
        for (int i = 0; i < steps; ++i) {
            Fire(core->onStepComplete);
            if (core->killed) return;
        }
    }
    if (core->complete && !wasComplete) {
        if (!core->parent) core->playing = false;
        Fire(core->onComplete);
        // The callback may have restarted it.
        if (!core->killed && core->complete && !core->parent && core->autoKill) TweenSystem::Kill(core, true);
        return;
    }
    if (!forward && to <= 0 && (prev > 0 || wasComplete)) {
        if (!core->parent) core->playing = false;
        Fire(core->onRewind);
    }
}

void Advance(TweenCore* core, double dt) {
    TweenBusyScope busy;
    if (!core->delayDone) {
        if (core->backwards) return;  // the delay only runs forwards, and there is nothing behind it
        core->delayElapsed += dt;
        if (core->delayElapsed < core->delay - kTimeEpsilon) return;
        dt = core->delayElapsed - core->delay;
        if (dt < kTimeEpsilon) dt = 0;  // drift, not time: the tween starts exactly at its start value
        core->delayDone = true;
    }
    Goto(core, core->elapsed + (core->backwards ? -dt : dt), GotoMode::Update, !core->backwards);
}

void PlayForward(TweenCore* core) {
    core->backwards = false;
    core->playing = !core->complete;
}

void PlayBackwards(TweenCore* core) {
    core->backwards = true;
    core->playing = !AtStart(core);
}

void SmoothRewind(TweenCore* core) {
    const double d = core->duration;
    if (d > 0 && core->loopType != LoopType::Incremental && !AtStart(core)) {
        // Carry the spot the value shows now into the first loop, so it goes back without a jump.
        const double full = core->FullDuration();
        int index;
        double t;
        if (std::isfinite(full) && core->elapsed >= full) {
            index = core->loops - 1;
            t = 1;
        } else {
            index = static_cast<int>(std::floor(core->elapsed / d + kIndexSlack));
            t = std::clamp((core->elapsed - index * d) / d, 0.0, 1.0);
        }
        if (core->loopType == LoopType::Yoyo && (index & 1)) t = 1 - t;
        core->elapsed = t * d;
        core->complete = std::isfinite(full) && core->elapsed >= full;
    }
    PlayBackwards(core);
}

void Rewind(TweenCore* core, bool fireOnRewind) {
    TweenBusyScope busy;
    const bool moved = !AtStart(core);
    core->playing = false;
    core->backwards = false;
    core->delayDone = false;
    core->delayElapsed = 0;
    if (moved && (core->startupDone || core->isSequence)) Goto(core, 0, GotoMode::Silent, false);
    core->elapsed = 0;
    core->complete = false;
    if (core->isSequence) core->zeroPending = true;
    if (moved && fireOnRewind) Fire(core->onRewind);
}

void Restart(TweenCore* core, bool includeDelay) {
    TweenBusyScope busy;
    Rewind(core, false);
    if (core->killed) return;
    core->delayDone = !includeDelay || core->delay <= 0;
    core->playing = true;
}

void Complete(TweenCore* core) {
    if (core->Endless() || core->complete) return;
    TweenBusyScope busy;
    core->delayDone = true;
    core->backwards = false;
    Goto(core, core->FullDuration(), GotoMode::Jump, true);
}

}  // namespace engine::detail
