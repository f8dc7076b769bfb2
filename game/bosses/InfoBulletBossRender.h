#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace sky {
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace sky

class Done_DestroyByContact_For_Bullet;

// A pooled boss bullet: turned and set moving once when fired, it flies straight until it touches
// the fighter or leaves the screen, and then goes back to the pool.
class InfoBulletBossRender : public sky::Behaviour {
public:
    static constexpr const char* kTemplate = "Bullets/BossBullet";
    static constexpr int kPoolSize = 160;
    // How far past the screen's edge a bullet may fly before it leaves play.
    static constexpr float kScreenMargin = 1.0f;

    sky::Ref<Done_DestroyByContact_For_Bullet> DoneDestroyByContactForBullet;
    sky::Ref<sky::SpriteRenderer> MySpriteRenderer;
    sky::Ref<sky::Rigidbody2D> MyRigidbody2D;

    // The boss-bullet template, defined once per process, and its pool in the current scene.
    static sky::Template* Template();
    static void EnsurePool();

    void Update() override;
};

// A bullet template may carry this marker; it does nothing.
class bulet_hipebol : public sky::Behaviour {};

namespace Bosses {

inline constexpr float kDegToRad = 0.017453292f;

// The aim angle from a point to a target in degrees, 0 straight down, growing as the target moves
// right of that line. The shot follows the line through the target on the lower side of the point,
// so a target above is answered with its mirror through the point.
float AimAngle(sky::Vec3 from, sky::Vec3 target);
// The fighter's position (the screen's bottom centre when there is no fighter).
sky::Vec3 PlayerPosition();

// One boss bullet: from `origin`, along `direction` (degrees counter-clockwise from the boss's
// right axis: 270 is straight down for an unturned boss), at `speed` units per second, wearing
// entry `sprite` of `sprites` when there is one, at `scale`. Answers the bullet (null when none).
struct BossShot {
    sky::Vec3 origin{};
    float direction = 270.0f;
    float speed = 0.0f;
    int sprite = 0;
    sky::Vec3 scale{1.0f, 1.0f, 1.0f};
};
InfoBulletBossRender* FireBullet(const sky::Transform& boss, const std::vector<std::shared_ptr<sky::Sprite>>& sprites,
                                 const BossShot& shot);

}  // namespace Bosses
