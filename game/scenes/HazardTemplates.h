#pragma once

#include <string>

namespace sky {
class GameObject;
class Template;
}  // namespace sky

// The templates of what surrounds the enemies: presents, drumsticks, the flying gem, the coin,
// enemy eggs, meteor rocks and the enemies a shower throws, plus the gun, dive and beam every enemy
// body carries.
namespace HazardTemplates {

inline constexpr const char* kEggBullet = "Hazards/EggBullet";
inline constexpr const char* kRock = "Hazards/MeteorRock";
inline constexpr const char* kShowerEnemy = "Hazards/ShowerEnemy";
inline constexpr const char* kDrumstick = "Hazards/Drumstick";
inline constexpr const char* kGem = "Hazards/Gem";
inline constexpr const char* kCoin = "Hazards/Coin";
inline constexpr const char* kPresentPrefix = "Hazards/Present";

// Defines the templates once per process.
void Define();
sky::Template* Present(int kind);
// Gives an enemy body its gun (eggs, homing and multi-way emitters, the death ring), its dive and
// its electric beam. Enemy body templates call it.
void ArmBody(sky::GameObject& root);

}  // namespace HazardTemplates
