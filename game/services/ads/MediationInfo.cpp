/*
 * Turns the platform side's one-string report on ad networks into AdsInformation records:
 * MediationInfo fetches the text and Parse cuts it into entries and then into fields.
 */
#include "game/services/ads/MediationInfo.h"

#include "engine/sdk/Sdk.h"
#include "game/collection/RVDebug.h"

namespace VMSDK {

namespace {

// Returns at least one part, the whole text when the separator is absent, so Parse can read f[0]
// without a check. A trailing separator gives an empty last part, which Parse skips between
// entries.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

}  // namespace

std::vector<AdsInformation> KorrinSDK::MediationInfo() {
    return Parse(sky::Sdk::Bridge().Call(kPlatformClass, kPlatformMethod));
}

std::vector<AdsInformation> KorrinSDK::Parse(const std::string& text) {
    std::vector<AdsInformation> out;
    if (text.empty()) return out;
    for (const std::string& entry : Split(text, "$$$")) {
        if (entry.empty()) continue;
        const std::vector<std::string> f = Split(entry, "~~~");
        AdsInformation info;
        info.Mediation = f[0];
        if (f.size() > 1) info.Name = f[1];
        if (f.size() > 2) info.Available = f[2] == "true" || f[2] == "True" || f[2] == "1";
        if (f.size() > 3) info.Id = f[3];
        if (f.size() > 4) info.Detail = f[4];
        // An entry of three fields such as m~~~n~~~1 is kept with Available true and Id and Detail
        // empty, and is logged as 3 of 5.
        if (f.size() < 5) RVDebug::Log("MediationInfo: an entry with " + std::to_string(f.size()) + " of 5 fields: " + entry);
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace VMSDK
