#pragma once

#include <map>
#include <string>

namespace sky {

// Which platform mediated the ad whose revenue is reported.
enum class MediationPlatform { Mediation, SecondNetwork };

struct AdRevenueReport {
    std::string network;  // the network that served the ad
    MediationPlatform platform = MediationPlatform::Mediation;
    double revenue = 0.0;
    std::string currency = "USD";
    std::map<std::string, std::string> extra;
};

// The attribution SDK as the game sees it.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void Activate() = 0;
    virtual void TrackEvent(const std::string& name) = 0;
    virtual void TrackAdRevenue(const AdRevenueReport& report) = 0;
};

}  // namespace sky
