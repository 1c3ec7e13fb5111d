/*
 * Holds delayed work and runs it from a system registered in the input phase, by due time and then
 * posting order. RunDue moves the due items out of the queue before it calls them, so work can
 * post more work without disturbing the loop. SdkPosts stamps each post with its generation;
 * raising the generation turns older posts into no-ops, though they stay queued until due.
 */
#include "platform/MainThreadQueue.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "platform/Platform.h"

namespace platform {

MainThreadQueue::MainThreadQueue() {
    systemId_ = engine::Runtime::AddSystem(engine::Phase::Input, [this] { RunDue(); });
}

MainThreadQueue::~MainThreadQueue() {
    engine::Runtime::RemoveSystem(systemId_);
}

void MainThreadQueue::Post(double delaySeconds, std::function<void()> work) {
    items_.push_back(
        {engine::Clock::Monotonic() + std::max(0.0, delaySeconds), nextOrder_++, std::move(work)});
}

void MainThreadQueue::RunDue() {
    const double now = engine::Clock::Monotonic();
    std::vector<Item> due;
    // Items still waiting go to the front: at time 5, dues of 3, 7 and 5 leave 7 in the queue and
    // take out 3 and 5.
    auto split = std::stable_partition(items_.begin(), items_.end(),
                                       [now](const Item& item) { return item.due > now; });
    std::move(split, items_.end(), std::back_inserter(due));
    items_.erase(split, items_.end());
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Work posted while these run waits for a later frame.
    for (auto& item : due) item.work();
}

void SdkPosts::Post(double delaySeconds, std::function<void()> work) {
    Platform::MainThread().Post(delaySeconds, [this, postedIn = generation_, work = std::move(work)] {
        if (postedIn == generation_) work();
    });
}

}  // namespace platform
