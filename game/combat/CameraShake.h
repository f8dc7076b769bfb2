#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace sky {
class SpriteRenderer;
struct Quat;
}  // namespace sky

// The shake of the gameplay camera that area explosions start: a random tilt that decays with the
// remaining duration. It only moves on scaled time (a pause holds it still) and always puts the
// camera back at its rest pose when it ends or stops.
class CameraShake : public sky::Behaviour {
public:
    static constexpr float kEndDuration = 0.01f;
    static constexpr float kRestTiltX = 60.0f;

    // The first shake created registers; later ones do not replace it.
    static CameraShake* instance() { return s_instance.get(); }

    float shakeAmount = 0.0f;
    float shakeDuration = 0.0f;
    float startAmount = 0.0f;
    float startDuration = 0.0f;
    float shakePercentage = 0.0f;
    bool smooth = false;
    float smoothAmount = 5.0f;
    bool haveRota = false;
    bool isRunning = false;
    bool debugMode = false;
    std::vector<sky::Ref<sky::SpriteRenderer>> lstSprSize;
    float height = 0.0f;
    float width = 0.0f;

    // Adds to the running shake and restarts its decay from the new totals.
    void ShakeCamera(float amount, float duration);
    void ShakeCamera();
    // Frames the running shake has stepped.
    int StepsTaken() const { return m_steps; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    sky::Routine Shake();
    sky::Quat RestRotation() const;
    void Begin();

    int m_steps = 0;
    static inline sky::Ref<CameraShake> s_instance;
};
