#pragma once

#include <string>
#include <vector>

namespace sky {
class GameObject;
class Template;
}  // namespace sky

namespace Tovrin::Collection {
class ObjectPool;
}

// The enemy body templates of the gameplay scene: the chicken of the waves, the chick an egg
// hatches and one body per boss id.
namespace EnemyTemplates {

inline constexpr const char* kEnemy = "Enemy/Chicken";
inline constexpr const char* kChick = "Enemy/Chick";
inline constexpr const char* kBossPrefix = "Enemy/Boss";
inline constexpr const char* kDefaultSkeleton = "Enemy/creep_normal_1";
inline constexpr int kBossCount = 30;
// Enough idle copies for the largest formation plus the chicks of an egg wave.
inline constexpr int kEnemyPoolSize = 48;
inline constexpr int kChickPoolSize = 24;

// Defines the templates once per process.
void Define();
std::string BossName(int id);
std::vector<sky::Template*> BossTemplates();
// The scene's object pool under the root (made there when the scene has none yet).
Tovrin::Collection::ObjectPool* FindScenePool(sky::GameObject& root);

}  // namespace EnemyTemplates
