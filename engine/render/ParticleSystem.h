#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

namespace sky {

struct ParticleBurst {
    float time = 0.0f;      // seconds into the cycle
    int count = 10;
    int cycles = 1;         // 0 = every interval for the rest of the cycle
    float interval = 0.01f;
};

struct ColorKey {
    float time = 0.0f;  // 0..1 of the particle's life
    Color color = Color::White();
};

struct SizeKey {
    float time = 0.0f;  // 0..1 of the particle's life
    float value = 1.0f;
};

enum class ParticleShape { Cone, Circle };
enum class SimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy, Callback };

// Our own particle emitter. Particles live in one contiguous pool sized by maxParticles, so
// emission never allocates. Random values come from the visual stream. The cone points along the
// object's up axis; the circle emits outwards in the XY plane.
class ParticleSystem : public Drawable {
public:
    struct Settings {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetimeMin = 5.0f, startLifetimeMax = 5.0f;
        float startSpeedMin = 5.0f, startSpeedMax = 5.0f;
        float startSizeMin = 1.0f, startSizeMax = 1.0f;       // world units
        float startRotationMin = 0.0f, startRotationMax = 0.0f;  // degrees
        float angularVelocity = 0.0f;                         // degrees per second
        Color startColor = Color::White();
        float gravityModifier = 0.0f;                         // times 9.81 units/s² downwards
        int maxParticles = 1000;
        float rateOverTime = 10.0f;                           // particles per second
        std::vector<ParticleBurst> bursts;
        ParticleShape shape = ParticleShape::Cone;
        float shapeRadius = 1.0f;
        float shapeAngle = 25.0f;                             // cone half angle, degrees
        bool emitFromEdge = false;                            // circle: from the rim only
        std::vector<ColorKey> colorOverLifetime;              // empty: no change
        std::vector<SizeKey> sizeOverLifetime;                // empty: no change
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        ParticleStopAction stopAction = ParticleStopAction::None;
    };

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
        Color color = Color::White();
    };

    static constexpr int kMaxPoolSize = 100000;

    ParticleSystem();
    ~ParticleSystem() override;

    const Settings& settings() const { return m_settings; }
    // Replaces the settings; the pool is resized here (never while emitting).
    void SetSettings(const Settings& settings);
    Color startColor() const { return m_settings.startColor; }
    void SetStartColor(Color c) { m_settings.startColor = c; }
    static void SetStartColor(const std::vector<ParticleSystem*>& systems, Color c);

    // The quality switch: 0.5 halves every system's emission (rate and bursts).
    static void SetEmissionScale(float scale);
    static float emissionScale();

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && m_emitting; }
    int particleCount() const { return m_alive; }
    int poolCapacity() const { return static_cast<int>(m_pool.size()); }
    float time() const { return m_time; }
    const Particle& GetParticle(int index) const;  // out of range: logs, returns the first slot

    // StopAction::Callback: called once the system has stopped and its last particle died.
    void SetStoppedCallback(std::function<void()> cb) { m_onStopped = std::move(cb); }

    // Image of each particle (default: a soft round dot).
    void SetTexture(std::shared_ptr<Texture> texture) { m_material.mainTexture = std::move(texture); }
    Material& material() { return m_material; }

    bool GetWorldBounds(Rect& out) const override;
    void DrawWith(Renderer& renderer, const ViewTransform& view) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Simulate() override;
    void OnReuse() override;

private:
    void Step(float dt);
    void EmitOne();
    void Kill(int index);
    void FinishIfDone();
    void ForEachChild(const std::function<void(ParticleSystem&)>& fn);
    Vec3 WorldPosition(const Particle& p) const;

    Settings m_settings;
    Material m_material;
    std::vector<Particle> m_pool;
    int m_alive = 0;
    bool m_playing = false;
    bool m_emitting = false;
    float m_time = 0.0f;
    float m_delayLeft = 0.0f;
    float m_rateCarry = 0.0f;
    std::vector<int> m_burstFired;
    std::function<void()> m_onStopped;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace sky
