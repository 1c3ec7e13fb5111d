#pragma once
// The stand-in SDKs deliver their completions here: on the main thread, in the frame loop's input
// phase, once their latency has passed on the monotonic clock. Nothing runs while the app is
// suspended, as no game code may.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    MainThreadQueue();  // hooks its pump into the frame loop
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Runs `work` in the first frame whose monotonic time is at least now + delaySeconds (0: the next
    // frame at the earliest). Same-time work runs in posting order.
    void Post(double delaySeconds, std::function<void()> work);
    void RunDue();
    size_t PendingCount() const { return items_.size(); }

private:
    struct Item {
        double due;
        uint64_t order;
        std::function<void()> work;
    };
    std::vector<Item> items_;
    uint64_t nextOrder_ = 0;
    int systemId_ = 0;
};

// What one stand-in SDK posts to the platform's main-thread queue. Its Reset calls DropPosted, so work
// posted before it does nothing when it comes due. Kept in the SDK's static state, which outlives
// every post.
class SdkPosts {
public:
    void Post(double delaySeconds, std::function<void()> work);
    void DropPosted() { ++generation_; }

private:
    uint64_t generation_ = 1;
};

}  // namespace platform
