/*
 * Turns a shot's numbers into spawned bullets over time. Fire checks the settings and runs a new
 * Emission through Advance; what remains is queued, and Update moves each queued Emission's clock
 * and calls Advance again. Advance loops over the volleys that are due, EmitVolley picks headings
 * and speeds for the pattern, and EmitBullet hands one bullet to the pool. Params, style, target
 * and spiral angle belong to the shot, not to an Emission, so edits also reach runs already under
 * way. m_origin and m_volleyBullets are scratch values that Advance must set before EmitVolley.
 */
#include "engine/bullet/Shot.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/bullet/BulletAim.h"
#include "engine/bullet/BulletPool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace sky {

namespace {

// These are the patterns that go through EmitLine. A new line pattern has to be listed here for
// TotalPositions to look at its wayCount.
bool UsesWays(BulletPattern p) {
    switch (p) {
        case BulletPattern::NWay:
        case BulletPattern::NWayLockOn:
        case BulletPattern::SineWaveNWay:
        case BulletPattern::WavingNWay:
        case BulletPattern::WavingNWayLockOn: return true;
        default: return false;
    }
}

bool IsSpiral(BulletPattern p) {
    return p == BulletPattern::Spiral || p == BulletPattern::MultiSpiral || p == BulletPattern::RandomMultiSpiral;
}

// Sorts the bounds first, so a minimum typed above its maximum still gives a proper range. Draws
// come from the gameplay stream, so adding or removing one shifts the later draws.
float RandomBetween(float a, float b) { return Random::Gameplay().Range(std::min(a, b), std::max(a, b)); }

}  // namespace

void Shot::SetBulletStyle(BulletStyle style) {
    m_style = std::move(style);
    m_styleDirty = true;
}

void Shot::SetBulletSprite(std::shared_ptr<Sprite> sprite) {
    m_style.sprite = std::move(sprite);
    m_styleDirty = true;
}

// The pool is asked for an index only when a bullet is emitted after a style change, so several
// setter calls in a row cost one lookup. Code that changes m_style must set m_styleDirty, or
// bullets keep the old index.
uint16_t Shot::StyleIndex() {
    if (m_styleDirty) {
        m_styleIndex = BulletPool::Get().InternStyle(m_style);
        m_styleDirty = false;
    }
    return m_styleIndex;
}

float Shot::LockOnAngle() const {
    Transform* t = m_target.get();
    if (t == nullptr) return BulletAim::kStraightDown;
    return BulletAim::AimAngle(transform()->position().XY(), t->position().XY());
}

// The list has to name every float in ShotParams, plus the style radius; a float added there and
// not here goes unchecked.
bool Shot::ParamsAreFinite() const {
    const ShotParams& p = m_params;
    const float values[] = {p.speed,          p.accelerationSpeed, p.accelerationTurn, p.autoReleaseTime,
                            p.angleStep,      p.centerAngle,       p.angleRange,       p.startAngle,
                            p.shiftAngle,     p.betweenDelay,      p.lineDelay,        p.randomSpeedMin,
                            p.randomSpeedMax, p.randomDelayMin,    p.randomDelayMax,   p.holeCenterAngle,
                            p.holeSize,       p.homingTurnSpeed,   p.waveSpeed,        p.waveRange,
                            m_style.radius};
    for (float v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// A shot never takes more bullets than the pool can hold at once: a mistyped count of millions
// would otherwise spin through millions of refused bullets inside one frame.
int Shot::TotalPositions() const {
    if (m_params.bulletCount <= 0) return 0;
    const int limit = static_cast<int>(BulletPool::kMaxLiveBullets);
    if (m_params.bulletCount > limit) return limit;
    if (UsesWays(m_pattern) && m_params.wayCount <= 0) return 0;
    if ((m_pattern == BulletPattern::MultiSpiral || m_pattern == BulletPattern::RandomMultiSpiral) &&
        m_params.spiralWayCount <= 0) {
        return 0;
    }
    return m_params.bulletCount;
}

bool Shot::Fire() {
    const char* name = gameObject() != nullptr ? gameObject()->Name().c_str() : "?";
    if (!isActiveAndEnabled()) {
        Log::Warning(Log::Format("bullets: shot '%s' is not active; nothing fired", name), gameObject());
        return false;
    }
    if (!ParamsAreFinite()) {
        Log::Warning(Log::Format("bullets: shot '%s' (%s) has a non-finite number; nothing fired", name,
                                 BulletPatternName(m_pattern)),
                     gameObject());
        return false;
    }
    // The flag is not cleared again, so a shot fired many times logs its cap once.
    if (m_params.bulletCount > static_cast<int>(BulletPool::kMaxLiveBullets) && !m_countCapLogged) {
        m_countCapLogged = true;
        Log::Warning(Log::Format("bullets: shot '%s' asks for %d bullets; it fires at most %zu", name,
                                 m_params.bulletCount, BulletPool::kMaxLiveBullets),
                     gameObject());
    }
    if (TotalPositions() <= 0) return true;
    // The base remembers which startAngle the running spiral was seeded from. The exact comparison
    // is enough because both sides are copies of the same field, and an unchanged value lets the
    // spiral continue.
    if (IsSpiral(m_pattern) && (!m_spiralStarted || m_params.startAngle != m_spiralBase)) {
        m_spiralAngle = m_params.startAngle;
        m_spiralBase = m_params.startAngle;
        m_spiralStarted = true;
    }
    Emission e;
    // The aim is frozen for the whole run: a target that moves later does not bend the lock-on
    // volleys still to come.
    e.aim = LockOnAngle();
    e.startFrame = Time::frameCount();
    Advance(e);
    // Advance worked on the local copy, so a pattern that is done within this call, such as a
    // circle or one with zero delays, never enters the list and IsEmitting stays false for it.
    if (e.fired < TotalPositions()) m_emissions.push_back(e);
    return true;
}

void Shot::StopEmitting() { m_emissions.clear(); }

void Shot::OnDisable() { m_emissions.clear(); }

void Shot::Update() {
    if (m_emissions.empty()) return;
    float dt = Time::deltaTime();
    // A paused clock adds no time. Written as a negation so that NaN leaves here too.
    if (!(dt > 0.0f)) return;
    long long frame = Time::frameCount();
    for (size_t i = 0; i < m_emissions.size(); ++i) {
        Emission& e = m_emissions[i];
        if (e.startFrame == frame) continue;  // fired earlier in this step; its time starts next step
        e.elapsed += dt;
        Advance(e);
    }
    // The total is read afresh, so lowering bulletCount during a run ends emissions that have
    // already used that many positions.
    int total = TotalPositions();
    m_emissions.erase(std::remove_if(m_emissions.begin(), m_emissions.end(),
                                     [total](const Emission& e) { return e.fired >= total; }),
                      m_emissions.end());
}

// Catches up on every volley due by now, so the spacing does not depend on the frame rate. With a
// delay of 0.1 s and a first step of 0.25 s, the volleys due at 0.1 and 0.2 both leave here, late
// by 0.15 and 0.05, and the next is due at 0.3. A delay of 0 empties the pattern in one call.
void Shot::Advance(Emission& e) {
    while (e.fired < TotalPositions() && e.elapsed >= e.nextDue) {
        float late = static_cast<float>(e.elapsed - e.nextDue);
        m_origin = transform()->position().XY();
        m_volleyBullets = 0;
        double delay = EmitVolley(e, late);
        // A volley that the pool refused in full, or whose places all fell in the hole, makes no
        // sound.
        if (m_volleyBullets > 0) {
            if (AudioSource* sound = m_bulletSound.get()) sound->Play();
        }
        // Counting from the due time rather than from now keeps lateness from adding up. Negative
        // delays count as 0, so the due time never moves back.
        e.nextDue += std::max(0.0, delay);
    }
}

double Shot::EmitVolley(Emission& e, float late) {
    const ShotParams& p = m_params;
    const int total = TotalPositions();
    switch (m_pattern) {
        case BulletPattern::NWay:
            EmitLine(e, p.centerAngle, late, false);
            return p.lineDelay;
        case BulletPattern::NWayLockOn:
            EmitLine(e, e.aim, late, false);
            return p.lineDelay;
        case BulletPattern::SineWaveNWay:
            EmitLine(e, p.centerAngle, late, true);
            return p.lineDelay;
        case BulletPattern::WavingNWay:
        case BulletPattern::WavingNWayLockOn: {
            float base = m_pattern == BulletPattern::WavingNWay ? p.centerAngle : e.aim;
            // The phase comes from the due time, not the elapsed time, so the swing is the same at
            // any frame rate. With waveSpeed 180 and waveRange 30, a line due at 0.5 s has phase
            // 90 and swings by the full 30 degrees.
            float swing = p.waveRange * Mathf::SinDeg(p.waveSpeed * static_cast<float>(e.nextDue));
            EmitLine(e, base + swing, late, false);
            return p.lineDelay;
        }
        case BulletPattern::Linear:
        case BulletPattern::LinearLockOn:
            EmitBullet(m_pattern == BulletPattern::Linear ? p.centerAngle : e.aim, p.speed, late, false, false);
            ++e.fired;
            return p.betweenDelay;
        case BulletPattern::Random:
        case BulletPattern::RandomLockOn: {
            float center = m_pattern == BulletPattern::Random ? p.centerAngle : e.aim;
            float half = std::fabs(p.angleRange) * 0.5f;
            float angle = center + RandomBetween(-half, half);
            float speed = RandomBetween(p.randomSpeedMin, p.randomSpeedMax);
            EmitBullet(angle, speed, late, false, false);
            ++e.fired;
            return RandomBetween(p.randomDelayMin, p.randomDelayMax);
        }
        case BulletPattern::Spiral:
            EmitBullet(m_spiralAngle, p.speed, late, false, false);
            ++e.fired;
            // Overlapping runs of this shot share the angle, so each one's bullets also turn the
            // other's spiral. Repeat wraps it: 350 plus a shift of 20 becomes 10.
            m_spiralAngle = Mathf::Repeat(m_spiralAngle + p.shiftAngle, 360.0f);
            return p.betweenDelay;
        case BulletPattern::MultiSpiral:
        case BulletPattern::RandomMultiSpiral: {
            int ways = p.spiralWayCount;
            float step = 360.0f / static_cast<float>(ways);
            // The last volley may be cut short: 10 bullets over 4 ways leave as 4, 4 and 2.
            for (int k = 0; k < ways && e.fired < total; ++k) {
                float speed = m_pattern == BulletPattern::MultiSpiral ? p.speed
                                                                      : RandomBetween(p.randomSpeedMin, p.randomSpeedMax);
                EmitBullet(m_spiralAngle + step * static_cast<float>(k), speed, late, false, false);
                ++e.fired;
            }
            m_spiralAngle = Mathf::Repeat(m_spiralAngle + p.shiftAngle, 360.0f);
            return p.betweenDelay;
        }
        case BulletPattern::Circle:
        case BulletPattern::HoleCircle:
        case BulletPattern::HoleCircleLockOn: {
            bool hole = m_pattern != BulletPattern::Circle;
            float holeCenter = m_pattern == BulletPattern::HoleCircle ? p.holeCenterAngle : e.aim;
            float halfHole = std::fabs(p.holeSize) * 0.5f;
            float step = 360.0f / static_cast<float>(total);
            for (int i = 0; i < total; ++i) {
                float angle = p.startAngle + step * static_cast<float>(i);
                // The edges belong to the gap. With 12 places (30 degrees apart, starting at 180),
                // a hole at 180 and a size of 60, the places at 150, 180 and 210 are skipped and 9
                // bullets leave.
                if (hole && std::fabs(Mathf::DeltaAngle(angle, holeCenter)) <= halfHole) continue;
                EmitBullet(angle, p.speed, late, false, false);
            }
            // Skipped places count as used; otherwise Advance would fire the circle again.
            e.fired = total;
            return 0.0;
        }
        case BulletPattern::Homing: {
            Transform* t = m_target.get();
            // Unlike the lock-on kinds, each homing bullet aims afresh at where the target is when
            // it leaves.
            float angle = t != nullptr ? BulletAim::AimAngle(m_origin, t->position().XY()) : p.centerAngle;
            EmitBullet(angle, p.speed, late, true, false);
            ++e.fired;
            return p.betweenDelay;
        }
    }
    // A pattern value without a case above ends its run here, which also lets the loop in Advance
    // stop.
    e.fired = total;
    return 0.0;
}

// Spreads the ways evenly about the center. Five ways at a step of 10 around 180 run from 160 to
// 200; four run from 165 to 195, with none on the center itself. A line cut short by the total
// keeps its first headings.
void Shot::EmitLine(Emission& e, float center, float late, bool wave) {
    const ShotParams& p = m_params;
    const int total = TotalPositions();
    const int ways = p.wayCount;
    float first = center - p.angleStep * static_cast<float>(ways - 1) * 0.5f;
    for (int w = 0; w < ways && e.fired < total; ++w) {
        EmitBullet(first + p.angleStep * static_cast<float>(w), p.speed, late, false, wave);
        ++e.fired;
    }
}

void Shot::EmitBullet(float angle, float speed, float late, bool homing, bool wave) {
    const ShotParams& p = m_params;
    BulletSpawn s;
    s.position = m_origin;
    s.angle = angle;
    s.speed = speed;
    s.accelerationSpeed = p.accelerationSpeed;
    s.accelerationTurn = p.accelerationTurn;
    // The switch on with a time of 0 still means "release at once", not "never".
    s.autoReleaseTime = p.useAutoRelease ? std::max(p.autoReleaseTime, 1e-6f) : 0.0f;
    s.radius = m_style.radius;
    s.style = StyleIndex();
    s.source = this;
    if (homing) {
        s.homingTarget = m_target;
        s.homingTurnSpeed = p.homingTurnSpeed;
    }
    if (wave) {
        s.waveRange = p.waveRange;
        s.waveSpeed = p.waveSpeed;
    }
    // The lateness goes along with the bullet, so that volleys caught up in one frame need not sit
    // on top of each other.
    s.preStep = late;
    // A refused bullet still uses up its position, because the callers raise fired regardless; it
    // is only left out of the volley's sound count.
    if (BulletPool::Get().Spawn(s)) ++m_volleyBullets;
}

}  // namespace sky
