#pragma once

#include <string_view>

namespace Game::Core {

// Physics layers of the gameplay scene. Line casts and overlap queries select by these.
namespace Layers {
inline constexpr int kDefault = 0;
inline constexpr int kPlayer = 8;        // the fighter's body collider
inline constexpr int kEnemy = 9;         // enemy bodies: chickens, eggs, meteorites, bosses
inline constexpr int kPlayerBullet = 10; // the fighter's bullets
inline constexpr int kEnemyBullet = 11;  // eggs, lasers and other pooled enemy bullets
inline constexpr int kPickup = 12;       // presents and drumsticks
inline constexpr int kPatternBullet = 13;  // bullets of the bullet-pattern library
}  // namespace Layers

// Contact tags shared with the authored content.
namespace Tags {
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kBattu = "battu";        // invulnerable enemy part
inline constexpr std::string_view kCongmang = "congmang";  // extra-life pickup
inline constexpr std::string_view kCongdan = "congdan";    // bullet-level pickup
inline constexpr std::string_view kDandich = "dandich";    // enemy bullet
inline constexpr std::string_view kDan = "dan";            // player bullet
inline constexpr std::string_view kPow = "pow";            // power pickup
inline constexpr std::string_view kDestroy = "Destroy";
inline constexpr std::string_view kDuiGa = "DuiGa";        // drumstick coin
inline constexpr std::string_view kXoaDuiGa = "XoaDuiGa";  // removes drumsticks
}  // namespace Tags

}  // namespace Game::Core
