/*
 * Simulates and draws particles kept in a packed pool: slots below m_alive are live, the rest are
 * spare. Step ages and moves the live ones, then emits new ones from the rate and the bursts,
 * slice by slice through the cycle. FinishIfDone runs the stop action once emission has ended and
 * nothing is left alive. Settings pass through SetSettings, which repairs non-finite numbers and
 * sizes the pool. DrawWith turns the live particles into screen-space quads and hands them to the
 * renderer as one triangle list.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace sky {

namespace {
constexpr float kGravity = 9.81f;
// Float sums of 1/60 land a hair off a cycle's end; closer than this counts as on it.
constexpr float kTimeEpsilon = 1e-5f;
// Shared by all systems. Step applies it to the rate and to burst counts; a direct Emit(count) is
// not scaled.
float g_emissionScale = 1.0f;

// Keys in time order; between two keys the value is mixed linearly, outside them it holds.
template <class Key, class Value, class Get, class Mix>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value none, Get get, Mix mix) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    // The first key at or past t ends the span: with keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 /
    // 0.4 = 0.25. Two keys at one time make a hard step, where that instant still takes the
    // earlier key and anything later starts from the second.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}

// White for an empty list leaves the particle's colour unchanged when DrawWith multiplies by it.
Color Evaluate(const std::vector<ColorKey>& keys, float t) {
    return EvaluateKeys(
        keys, t, Color::White(), [](const ColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
}

float Evaluate(const std::vector<SizeKey>& keys, float t) {
    return EvaluateKeys(
        keys, t, 1.0f, [](const SizeKey& k) { return k.value; },
        [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
}

// Takes the bounds in either order. Equal bounds return at once without touching the random
// stream.
float Between(Rng& rng, float a, float b) { return a == b ? a : rng.Range(std::min(a, b), std::max(a, b)); }

// More per second than any pool holds; also keeps the carried count far from int overflow.
constexpr float kMaxRate = 1.0e6f;

// A non-finite setting would spread NaN into every particle (and into the emitted count, whose
// conversion to int is undefined), so each is put back to its default, once logged.
bool FixSetting(float& value, float fallback) {
    if (std::isfinite(value)) return false;
    value = fallback;
    return true;
}

// Repairs the settings in place and returns how many values were replaced, for SetSettings to log.
// A new float setting has to be added to the table below, or it goes unchecked.
int FixNonFinite(ParticleSystem::Settings& s) {
    const ParticleSystem::Settings d;
    int fixed = 0;
    const std::pair<float*, float> fields[] = {
        {&s.duration, d.duration},
        {&s.startDelay, d.startDelay},
        {&s.startLifetimeMin, d.startLifetimeMin},
        {&s.startLifetimeMax, d.startLifetimeMax},
        {&s.startSpeedMin, d.startSpeedMin},
        {&s.startSpeedMax, d.startSpeedMax},
        {&s.startSizeMin, d.startSizeMin},
        {&s.startSizeMax, d.startSizeMax},
        {&s.startRotationMin, d.startRotationMin},
        {&s.startRotationMax, d.startRotationMax},
        {&s.angularVelocity, d.angularVelocity},
        {&s.gravityModifier, d.gravityModifier},
        {&s.rateOverTime, d.rateOverTime},
        {&s.shapeRadius, d.shapeRadius},
        {&s.shapeAngle, d.shapeAngle},
    };
    for (const auto& [value, fallback] : fields) fixed += FixSetting(*value, fallback) ? 1 : 0;
    const ParticleBurst burst;
    for (ParticleBurst& b : s.bursts) {
        fixed += FixSetting(b.time, burst.time) ? 1 : 0;
        fixed += FixSetting(b.interval, burst.interval) ? 1 : 0;
    }
    for (ColorKey& k : s.colorOverLifetime) fixed += FixSetting(k.time, 0.0f) ? 1 : 0;
    for (SizeKey& k : s.sizeOverLifetime) {
        fixed += FixSetting(k.time, 0.0f) ? 1 : 0;
        fixed += FixSetting(k.value, 1.0f) ? 1 : 0;
    }
    // Comes after the repairs because clamp does not catch NaN. A rate cut here is not counted as
    // fixed.
    s.rateOverTime = std::clamp(s.rateOverTime, 0.0f, kMaxRate);
    return fixed;
}
}  // namespace

ParticleSystem::ParticleSystem() {
    Renderer::Get().RegisterSimulator(this);
    // Gives the system a usable pool even if SetSettings is never called.
    m_pool.resize(static_cast<size_t>(m_settings.maxParticles));
}

ParticleSystem::~ParticleSystem() {
    // Find may return null, as it does when no engine is current; then there is no list to leave.
    if (Renderer* r = Renderer::Find()) r->UnregisterSimulator(this);
}

void ParticleSystem::SetSettings(const Settings& settings) {
    m_settings = settings;
    if (int fixed = FixNonFinite(m_settings); fixed > 0) {
        Log::Warning(Log::Format("ParticleSystem: %d non-finite setting(s) put back to their defaults", fixed), this);
    }
    int cap = std::clamp(settings.maxParticles, 0, kMaxPoolSize);
    if (cap != settings.maxParticles) Log::Warning(Log::Format("ParticleSystem: max particles %d clamped", settings.maxParticles), this);
    m_settings.maxParticles = cap;
    m_pool.resize(static_cast<size_t>(cap));
    // Shrinking drops live particles from the tail; m_alive must never pass the pool size.
    m_alive = std::min(m_alive, cap);
    // One counter per burst, since Step indexes both lists with the same number.
    m_burstFired.assign(m_settings.bursts.size(), 0);
}

void ParticleSystem::SetStartColor(const std::vector<ParticleSystem*>& systems, Color c) {
    for (ParticleSystem* s : systems) {
        if (s != nullptr) s->SetStartColor(c);
    }
}

void ParticleSystem::SetEmissionScale(float scale) {
    // A refused value leaves the old scale in force. Zero is accepted and silences both rate and
    // bursts.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning(Log::Format("ParticleSystem: emission scale %g refused", scale));
        return;
    }
    g_emissionScale = scale;
}

float ParticleSystem::emissionScale() { return g_emissionScale; }

void ParticleSystem::ForEachChild(const std::function<void(ParticleSystem&)>& fn) {
    std::vector<ParticleSystem*> list;
    gameObject()->GetComponentsInChildren(list, false);
    // Handles are taken first because fn may run a stop action that destroys something still in
    // the list.
    std::vector<Ref<ParticleSystem>> refs(list.begin(), list.end());
    for (const auto& r : refs) {
        ParticleSystem* p = r.get();
        if (p != nullptr && p != this) fn(*p);
    }
}

// A system that is not playing starts a fresh cycle with its delay. One that was stopped but still
// has live particles resumes emitting from its current time. One already emitting is left alone.
// Children are called with false so they are not reached again through their own parents.
void ParticleSystem::Play(bool withChildren) {
    if (!m_playing || !m_emitting) {
        if (!m_playing) {
            m_time = 0.0f;
            m_rateCarry = 0.0f;
            m_burstFired.assign(m_settings.bursts.size(), 0);
            m_delayLeft = std::max(0.0f, m_settings.startDelay);
        }
        m_playing = true;
        m_emitting = true;
    }
    if (withChildren) ForEachChild([](ParticleSystem& p) { p.Play(false); });
}

// Without clear, live particles finish their lives and a later Step runs the stop action. With
// clear, the stop action runs within this call.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    m_emitting = false;
    if (clear) m_alive = 0;
    if (withChildren) ForEachChild([clear](ParticleSystem& p) { p.Stop(false, clear); });
    // Comes last because it may disable or destroy the object through which the children are
    // found.
    FinishIfDone();
}

// Resets just the live count: a playing system goes on emitting, and a pending stop action waits
// for the next Step.
void ParticleSystem::Clear(bool withChildren) {
    m_alive = 0;
    if (withChildren) ForEachChild([](ParticleSystem& p) { p.Clear(false); });
}

void ParticleSystem::Emit(int count) {
    // A full pool drops the rest of the count; living particles are not recycled to make room.
    for (int i = 0; i < count && m_alive < static_cast<int>(m_pool.size()); ++i) EmitOne();
}

const ParticleSystem::Particle& ParticleSystem::GetParticle(int index) const {
    if (index < 0 || index >= m_alive) {
        Log::Warning(Log::Format("ParticleSystem: no particle %d of %d", index, m_alive), this);
        static const Particle kNone;
        // With maxParticles 0 there is no first slot, so a static default particle is returned
        // instead.
        return m_pool.empty() ? kNone : m_pool.front();
    }
    return m_pool[static_cast<size_t>(index)];
}

void ParticleSystem::OnEnable() {
    if (m_settings.playOnAwake) Play(false);
}

// Resets the state directly rather than through Stop, so switching the system off does not run its
// stop action.
void ParticleSystem::OnDisable() {
    m_playing = false;
    m_emitting = false;
    m_alive = 0;
}

// Called from the renderer's reset hook. Time, carry and burst counters can stay as they are,
// because Play resets them whenever m_playing is false.
void ParticleSystem::OnReuse() {
    m_playing = false;
    m_emitting = false;
    m_alive = 0;
}

void ParticleSystem::EmitOne() {
    if (m_alive >= static_cast<int>(m_pool.size())) return;
    Rng& rng = Random::Visual();
    // The slot may still hold a dead particle's values, so every field has to be written below.
    Particle& p = m_pool[static_cast<size_t>(m_alive++)];
    Vec3 localPos;
    Vec3 localDir;
    if (m_settings.shape == ParticleShape::Circle) {
        float angle = rng.Range(0.0f, 360.0f);
        // Area grows with the square of the radius, so the square root spreads points evenly over
        // the disc: a value of 0.25 lands at half the radius.
        float r = m_settings.emitFromEdge ? 1.0f : std::sqrt(rng.Value());
        Vec2 dir{Mathf::CosDeg(angle), Mathf::SinDeg(angle)};
        localPos = Vec3(dir * (r * m_settings.shapeRadius));
        localDir = Vec3(dir);
    } else {
        float angle = rng.Range(-m_settings.shapeAngle, m_settings.shapeAngle);
        // The cone is flat: particles start on a line along local X and leave within shapeAngle of
        // up.
        localPos = {rng.Range(-m_settings.shapeRadius, m_settings.shapeRadius), 0.0f, 0.0f};
        localDir = Vec3(Vec2::FromUpAngle(angle));
    }
    float speed = Between(rng, m_settings.startSpeedMin, m_settings.startSpeedMax);
    p.age = 0.0f;
    // The floor keeps age / lifetime in DrawWith from dividing by zero.
    p.lifetime = std::max(1e-3f, Between(rng, m_settings.startLifetimeMin, m_settings.startLifetimeMax));
    p.size = Between(rng, m_settings.startSizeMin, m_settings.startSizeMax);
    p.rotation = Between(rng, m_settings.startRotationMin, m_settings.startRotationMax);
    p.angularVelocity = m_settings.angularVelocity;
    p.color = m_settings.startColor;
    // World particles take the object's transform once, at birth, and do not follow it afterwards.
    // Local ones are transformed again whenever their position is needed.
    if (m_settings.simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(localPos);
        p.velocity = transform()->TransformDirection(localDir) * speed;
    } else {
        p.position = localPos;
        p.velocity = localDir * speed;
    }
}

void ParticleSystem::Kill(int index) {
    // Swap with the last live one: the pool stays packed.
    m_pool[static_cast<size_t>(index)] = m_pool[static_cast<size_t>(m_alive - 1)];
    --m_alive;
}

void ParticleSystem::Simulate() {
    float dt = m_settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(dt);
}

void ParticleSystem::Step(float dt) {
    // Refuses NaN as well as zero. With time stopped nothing moves, and no stop action is run from
    // here.
    if (!(dt > 0.0f)) return;
    // Move and age what is alive.
    float g = m_settings.gravityModifier * kGravity * dt;
    Vec3 down = Vec3::Down();
    // Local velocities live in the object's frame, so world down is turned into it; otherwise
    // gravity would rotate with the object.
    if (m_settings.simulationSpace == SimulationSpace::Local) down = transform()->InverseTransformDirection(Vec3::Down());
    for (int i = 0; i < m_alive;) {
        Particle& p = m_pool[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put: the particle swapped into this slot has not been stepped yet.
            Kill(i);
            continue;
        }
        p.velocity += down * g;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    // Emission follows the move, so new particles end this step at age 0 in the place where they
    // were born.
    if (m_playing && m_emitting) {
        float step = dt;
        // The delay eats into the step first and the rest still emits: 0.01 s of delay in a 0.016
        // s step leaves 0.006 s.
        if (m_delayLeft > 0.0f) {
            float used = std::min(m_delayLeft, step);
            m_delayLeft -= used;
            step -= used;
        }
        // The step is cut at cycle ends, so a long frame runs through each cycle it covers. With
        // duration 1, time 0.9 and a step of 0.3, the slices are 0.1 and then 0.2.
        while (step > 0.0f && m_emitting) {
            float duration = std::max(1e-3f, m_settings.duration);
            float before = m_time;
            float slice = std::min(step, duration - m_time);
            float after = before + slice;
            step -= slice;
            if (step < kTimeEpsilon) step = 0.0f;
            if (after > duration - kTimeEpsilon) after = duration;
            // Rate over time, carried between steps so a low rate still emits.
            m_rateCarry += m_settings.rateOverTime * g_emissionScale * slice;
            // The whole part is emitted and the fraction kept: 10 per second at 1/60 s adds about
            // 0.167 a step, so one particle appears roughly every sixth step.
            int n = static_cast<int>(m_rateCarry);
            m_rateCarry -= static_cast<float>(n);
            Emit(n);
            for (size_t b = 0; b < m_settings.bursts.size(); ++b) {
                const ParticleBurst& burst = m_settings.bursts[b];
                float interval = std::max(1e-3f, burst.interval);
                // Zero cycles means as many as fit: duration 5, time 1 and interval 2 give 1 + 2 =
                // 3 firings, at 1, 3 and 5 seconds.
                int cycles = burst.cycles <= 0 ? 1 + static_cast<int>((duration - burst.time) / interval) : burst.cycles;
                while (m_burstFired[b] < cycles) {
                    float at = std::max(0.0f, burst.time) + interval * static_cast<float>(m_burstFired[b]);
                    // Due inside this slice; the cycle's last instant belongs to the slice that ends it.
                    bool due = at >= before && (at < after || (after >= duration && at <= duration));
                    // Firing times only rise, so nothing after this one can be due either.
                    if (!due) break;
                    ++m_burstFired[b];
                    // Rounded with halves away from zero: a burst of 5 at scale 0.5 emits 3.
                    Emit(static_cast<int>(std::lround(static_cast<float>(burst.count) * g_emissionScale)));
                }
            }
            m_time = after;
            if (m_time >= duration) {
                if (m_settings.loop) {
                    m_time = 0.0f;
                    // Without this the bursts would count as spent and stay silent in the next
                    // cycle.
                    m_burstFired.assign(m_settings.bursts.size(), 0);
                } else {
                    m_emitting = false;
                }
            }
        }
    }
    FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
    if (!m_playing || m_emitting || m_alive > 0) return;
    // Cleared before the action, so a nested call returns at the top and a callback can start the
    // system again with Play.
    m_playing = false;
    switch (m_settings.stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleStopAction::Destroy: GameObject::Destroy(gameObject()); break;
        case ParticleStopAction::Callback:
            if (m_onStopped) {
                // Runs a copy, because the callback may replace m_onStopped or destroy this system
                // while it is running.
                auto cb = m_onStopped;
                cb();
            }
            break;
    }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return m_settings.simulationSpace == SimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

bool ParticleSystem::GetWorldBounds(Rect& out) const {
    // With no bounds, UpdateVisibility counts the system as unseen.
    if (m_alive == 0) return false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < m_alive; ++i) {
        const Particle& p = m_pool[static_cast<size_t>(i)];
        Vec3 w = WorldPosition(p);
        float h = p.size;  // generous: covers any rotation and size-over-life up to 2x
        if (i == 0) {
            // The first particle sets the box; starting from the zeros would drag the world origin
            // into it.
            x0 = w.x - h, x1 = w.x + h, y0 = w.y - h, y1 = w.y + h;
            continue;
        }
        x0 = std::min(x0, w.x - h);
        x1 = std::max(x1, w.x + h);
        y0 = std::min(y0, w.y - h);
        y1 = std::max(y1, w.y + h);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void ParticleSystem::DrawWith(Renderer& renderer, const ViewTransform& view) {
    if (m_alive == 0) return;
    const Texture* tex = m_material.mainTexture != nullptr ? m_material.mainTexture.get() : renderer.DotTexture().get();
    size_t quads = static_cast<size_t>(m_alive);
    if (m_vertices.size() < quads * 4) {
        // Grows once to the pool size, never per particle.
        m_vertices.resize(m_pool.size() * 4);
        m_indices.resize(m_pool.size() * 6);
        for (size_t q = 0; q < m_pool.size(); ++q) {
            int b = static_cast<int>(q * 4);
            int* idx = &m_indices[q * 6];
            // The index pattern depends on the slot alone (the second quad uses 4, 5, 6, 4, 6, 7),
            // so it is filled in when the buffers grow and reused after that.
            idx[0] = b, idx[1] = b + 1, idx[2] = b + 2, idx[3] = b, idx[4] = b + 2, idx[5] = b + 3;
        }
    }
    Vec3 scale = transform()->lossyScale();
    // One factor serves both axes so particles stay square: a scale of (2, -4) gives 3.
    float scaleXY = (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
    for (size_t i = 0; i < quads; ++i) {
        const Particle& p = m_pool[i];
        float life = p.age / p.lifetime;
        float half = p.size * Evaluate(m_settings.sizeOverLifetime, life) * scaleXY * 0.5f * view.pixelsPerUnit;
        Color c = p.color * Evaluate(m_settings.colorOverLifetime, life) * m_material.color;
        Vec2 center = view.ToScreen(WorldPosition(p));
        // Corners are built in screen space, so the camera's roll has to be taken off here.
        float angle = p.rotation - view.rollDegrees;
        float cs = Mathf::CosDeg(angle) * half;
        float sn = Mathf::SinDeg(angle) * half;
        Vertex* v = &m_vertices[i * 4];
        // At angle 0 this is the bottom-left corner, (-half, -half) from the centre. Its v is 1
        // because screen y runs up while texture v runs down.
        v[0] = {{center.x - cs + sn, center.y - sn - cs}, c, {0.0f, 1.0f}};
        v[1] = {{center.x + cs + sn, center.y + sn - cs}, c, {1.0f, 1.0f}};
        v[2] = {{center.x + cs - sn, center.y + sn + cs}, c, {1.0f, 0.0f}};
        v[3] = {{center.x - cs - sn, center.y - sn + cs}, c, {0.0f, 0.0f}};
    }
    // Counts come from the live quads, not the buffer sizes: the tail may hold vertices from a
    // fuller frame.
    renderer.DrawTriangles(tex, m_vertices.data(), static_cast<int>(quads * 4), m_indices.data(), static_cast<int>(quads * 6),
                           m_material.blend);
}

}  // namespace sky
