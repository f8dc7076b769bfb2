#pragma once

#include <string>
#include <vector>

namespace VMSDK {

// One ad network as the partner ad SDK reports it.
struct AdsInformation {
    std::string Mediation;
    std::string Name;
    bool Available = false;
    std::string Id;
    std::string Detail;
};

// The partner ad SDK's per-network information, asked of the platform side as one text: entries
// separated by "$$$", the fields of an entry by "~~~" (mediation, name, available, id, detail).
class KorrinSDK {
public:
    static constexpr const char* kPlatformClass = "KorrinSDK";
    static constexpr const char* kPlatformMethod = "MediationInfo";

    static std::vector<AdsInformation> MediationInfo();
    // Empty entries are skipped; missing fields stay empty (an entry with no name is logged).
    static std::vector<AdsInformation> Parse(const std::string& text);
};

}  // namespace VMSDK
