#pragma once
// Every click the simulated ad networks took, in order: a press on a banner, an MREC, the collapsible
// banner or a full-screen ad's body. A real network counts these on its side; ours keeps them here so
// a script or a test can see that a press on an ad went to the ad (and to nothing beneath it).
#include <string>
#include <vector>

namespace platform::ad_clicks {

struct Click {
    std::string format;  // "BANNER", "MREC", "COLLAPSIBLE", "INTER", "REWARDED", "APPOPEN"
    std::string unit;
};

void Note(std::string format, std::string unit);
const std::vector<Click>& All();
void Reset();

}  // namespace platform::ad_clicks
