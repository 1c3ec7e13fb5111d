#pragma once
// Our stand-in for the device's internet reachability: reachable unless the settings (network.reachable)
// or the driver step `network off` say otherwise. The simulated ad and consent SDKs fail their
// requests while it is not reachable, as the real ones do without a connection.
namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    static NetworkReachability InternetReachability();
    static bool IsReachable() { return InternetReachability() != NetworkReachability::NotReachable; }
    // Overrides the setting for the rest of the run.
    static void SetReachable(bool reachable);
    static void Reset();  // back to the setting
};

}  // namespace platform
