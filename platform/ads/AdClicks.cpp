#include "platform/ads/AdClicks.h"

namespace platform::ad_clicks {
namespace {
// A long session must not grow it without bound: past this the oldest go.
constexpr size_t kLimit = 1000;
std::vector<Click>& Clicks() {
    static std::vector<Click> clicks;
    return clicks;
}
}  // namespace

void Note(std::string format, std::string unit) {
    auto& clicks = Clicks();
    if (clicks.size() >= kLimit) clicks.erase(clicks.begin());
    clicks.push_back({std::move(format), std::move(unit)});
}

const std::vector<Click>& All() {
    return Clicks();
}

void Reset() {
    Clicks().clear();
}

}  // namespace platform::ad_clicks
