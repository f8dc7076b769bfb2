/*
 * Tilts the camera at random for as long as a decaying duration lasts. Both ShakeCamera forms set
 * the start values and go through Begin, which starts the Shake routine unless one is running; a
 * running routine reads the shared fields each frame and so picks up new totals. Start also
 * stretches the listed backgrounds to fill the camera's view.
 */
#include "game/combat/CameraShake.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The normalised linear blend of two rotations, along the shorter way.
sky::Quat Nlerp(sky::Quat a, sky::Quat b, float t) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation, so a negative dot flips b to avoid
    // turning the long way round.
    const float s = dot < 0.0f ? -1.0f : 1.0f;
    const sky::Quat q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                      a.w + (s * b.w - a.w) * t};
    // A straight blend of two unit quaternions comes out shorter than unit length, so it is scaled
    // back to a rotation.
    return q.Normalized();
}

}  // namespace

void CameraShake::Awake() {
    if (s_instance.get() == nullptr) s_instance = this;
}

void CameraShake::Start() {
    const sky::Camera* camera = sky::Camera::main();
    if (camera != nullptr) {
        height = camera->viewHeight();
        width = camera->viewWidth();
    }
    for (const auto& ref : lstSprSize) {
        sky::SpriteRenderer* background = ref.get();
        const sky::Sprite* sprite = background != nullptr ? background->sprite().get() : nullptr;
        if (sprite == nullptr) continue;
        const sky::Vec2 size = sprite->size();
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        // View size over sprite size: a view 12 units wide over a sprite 4 wide gives an x scale
        // of 3.
        background->transform()->SetLocalScale({width / size.x, height / size.y, 0.0f});
    }
    if (debugMode) ShakeCamera();
}

sky::Quat CameraShake::RestRotation() const {
    return haveRota ? sky::Quat::Euler(kRestTiltX, 0.0f, 0.0f) : sky::Quat::Identity();
}

void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    Begin();
}

void CameraShake::ShakeCamera() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    Begin();
}

void CameraShake::Begin() {
    if (isRunning || !gameObject()->activeInHierarchy()) return;
    isRunning = true;
    m_steps = 0;
    StartRoutine("Shake", Shake());
}

sky::Routine CameraShake::Shake() {
    while (true) {
        // Steps from the next frame on, so shakes started in the same frame add up first.
        co_await sky::NextFrame();
        if (shakeDuration <= kEndDuration) break;
        // The upper bound of 1 keeps the factor 1 - dt below from going negative after a very long
        // frame.
        const float dt = std::clamp(sky::Time::deltaTime(), 0.0f, 1.0f);
        // A paused game holds the camera where it is: no random tilt piles up meanwhile.
        if (dt > 0.0f) {
            const sky::Vec3 u = sky::Random::Visual().InsideUnitSphere();
            const float amount = shakeAmount;
            shakePercentage = startDuration > 0.0f ? shakeDuration / startDuration : 0.0f;
            shakeAmount = shakePercentage * startAmount;
            // The duration loses a share of itself, not plain seconds: from 1, at 0.02 s a frame,
            // it takes about 4.6 s to fall to kEndDuration.
            shakeDuration *= 1.0f - dt;
            const sky::Quat r = sky::Quat::Euler(u.x * amount, u.y * amount, 0.0f);
            const sky::Quat current = transform()->localRotation();
            if (smooth) {
                transform()->SetLocalRotation(Nlerp(current, r, std::clamp(dt * smoothAmount, 0.0f, 1.0f)));
            } else {
                // Here each tilt is added to the last one, so the camera wanders until the rest
                // pose is set at the end.
                transform()->SetLocalRotation(current * r);
            }
            ++m_steps;
        }
    }
    // ShakeCamera adds to these totals, so a remainder would leak into the next shake.
    shakeAmount = 0.0f;
    shakeDuration = 0.0f;
    transform()->SetLocalRotation(RestRotation());
    isRunning = false;
}

void CameraShake::OnDisable() {
    // A shake cut short still leaves the camera at rest.
    if (!isRunning) return;
    isRunning = false;
    shakeAmount = 0.0f;
    shakeDuration = 0.0f;
    transform()->SetLocalRotation(RestRotation());
}
