#include "platform/ads/NetworkReachability.h"

#include <optional>

#include "engine/core/Runtime.h"
#include "platform/ads/AdsStandInSettings.h"

namespace platform {
namespace {
std::optional<bool> overridden;
}  // namespace

NetworkReachability Network::InternetReachability() {
    const bool reachable = overridden ? *overridden : CurrentAdsStandInSettings().network.reachable;
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Network::SetReachable(bool reachable) {
    overridden = reachable;
}

void Network::Reset() {
    overridden.reset();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kNetworkReset{engine::ResetStage::Platform, "network", [] { Network::Reset(); }};
}  // namespace

}  // namespace platform
