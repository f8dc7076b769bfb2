#pragma once

#include <string>

// Names of the object templates the fighter area defines.
struct FighterTemplates {
    static constexpr const char* kBullet = "PlayerBullet";
    static constexpr const char* kSeeker = "PlayerSeekerBullet";
    static constexpr const char* kSideSeeker = "PlayerSideSeekerBullet";
    static constexpr const char* kCharge = "PlayerChargedShot";
    static constexpr const char* kAtomBoom = "AtomBoom";
    // "Fighter1" to "Fighter7" for ids 0 to 6.
    static std::string FighterName(int id);
};
