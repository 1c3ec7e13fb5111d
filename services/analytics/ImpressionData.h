#pragma once
// One paid ad impression, as the ad facade builds it from the mediation SDK's report.
#include <string>

struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;  // the network that served the impression
    std::string AdUnitIdentifier;
    std::string Placement;  // the placement name the game showed the ad with
    double Revenue = 0;     // US dollars
    std::string AdFormat;   // the mediation SDK's format label ("INTER", "REWARDED", "banner" ...)
};
