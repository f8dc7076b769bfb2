/*
 * Implements the scalar, vector, quaternion and colour operations that are too long to sit inline.
 * The scalar helpers build on each other: Repeat feeds WrapAngle, which feeds DeltaAngle and
 * through it the stepping and blending of angles. Functions that divide by a length test for tiny
 * or zero values first, and those that call acos keep its input within -1..1, since rounding could
 * otherwise yield NaN. No state is kept between calls; the one side effect beyond the arguments is
 * the warning Clamp logs for NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace sky {

namespace Mathf {

float Clamp(float v, float lo, float hi) {
    // Comparisons with NaN are false, so without this test NaN would pass straight through the
    // last line.
    if (std::isnan(v)) {
        Log::Warning("Mathf::Clamp got NaN; using the lower bound");
        return lo;
    }
    return v < lo ? lo : (v > hi ? hi : v);
}

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float InverseLerp(float a, float b, float v) {
    // An empty range would divide by zero. A reversed range works: from 10 to 0, the value 2.5
    // gives 0.75.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    // From 350 toward 10 by 5, the delta is 20 rather than -340, so the result is 355. Results are
    // not wrapped and can pass 360.
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 near 1000; the fixed floor of
    // roughly 1e-6 serves values near zero.
    float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, 1.1920929e-07f * 8.0f);
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Rounding down keeps negatives in range: -30 with length 360 gives -30 + 360 = 330. The clamp
    // below absorbs rounding past either end.
    float r = t - std::floor(t / length) * length;
    return Clamp(r, 0.0f, length);
}

float PingPong(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // The doubled period holds one rise and one fall: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float WrapAngle(float degrees) {
    float a = Repeat(degrees, 360.0f);
    // 270 becomes -90, while exactly 180 stays 180.
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

float DeltaAngle(float current, float target) { return WrapAngle(target - current); }

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

int TruncToInt(float v) { return static_cast<int>(v); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
float RoundHalfToEven(float v) { return std::nearbyint(v); }
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace Mathf

Vec2 Vec2::Normalized() const {
    float len = Length();
    if (len < Mathf::kEpsilon) return Zero();
    return {x / len, y / len};
}

float Vec2::Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Vec2 Vec2::LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float len = d.Length();
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}
float Vec2::Angle(Vec2 from, Vec2 to) {
    float denom = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denom < 1e-15f) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::kRad2Deg;
}
float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    float a = Angle(from, to);
    return Cross(from, to) < 0.0f ? -a : a;
}
// The normal must have unit length: (1, -1) off (0, 1) gives (1, -1) - (0, -2) = (1, 1).
Vec2 Vec2::Reflect(Vec2 dir, Vec2 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength) {
    float sq = v.SqrLength();
    if (sq > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}
Vec2 Vec2::FromUpAngle(float degrees) {
    float r = degrees * Mathf::kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}
// Compares squared distance, so 1e-10 here is a distance of 1e-5. Being a tolerance, this equality
// is not transitive.
bool Vec2::operator==(Vec2 o) const { return (*this - o).SqrLength() < 1e-10f; }

Vec3 Vec3::Normalized() const {
    float len = Length();
    if (len < Mathf::kEpsilon) return Zero();
    return {x / len, y / len, z / len};
}
float Vec3::Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vec3 Vec3::LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}
float Vec3::Angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denom < 1e-15f) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::kRad2Deg;
}
Vec3 Vec3::Reflect(Vec3 dir, Vec3 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
    // Dividing by the squared length lets onNormal have any length; a near-zero one gives zero, so
    // ProjectOnPlane then returns v unchanged.
    float sq = onNormal.SqrLength();
    if (sq < 1e-15f) return Zero();
    return onNormal * (Dot(v, onNormal) / sq);
}
Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
    if (v.SqrLength() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}
// Turns the direction and blends the length separately: halfway from (1, 0, 0) to (0, 3, 0) is 45
// degrees at length 2, about (1.41, 1.41, 0).
Vec3 Vec3::Slerp(Vec3 a, Vec3 b, float t) {
    t = Mathf::Clamp01(t);
    float la = a.Length();
    float lb = b.Length();
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vec3 na = a / la;
    Vec3 nb = b / lb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    Vec3 rel = (nb - na * dot).Normalized();
    Vec3 dir = na * std::cos(theta) + rel * std::sin(theta);
    return dir * (la + (lb - la) * t);
}
void Vec3::OrthoNormalize(Vec3& normal, Vec3& tangent) {
    normal = normal.Normalized();
    tangent = ProjectOnPlane(tangent, normal).Normalized();
}
bool Vec3::operator==(Vec3 o) const { return (*this - o).SqrLength() < 1e-10f; }

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * Mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Rotations apply about z, then x, then y, like the editor the content was authored in.
Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // EulerAngles and ZAngle invert this exact product, so a change of order here must be matched
    // in both.
    Quat qx = AngleAxis(xDeg, Vec3(1, 0, 0));
    Quat qy = AngleAxis(yDeg, Vec3(0, 1, 0));
    Quat qz = AngleAxis(zDeg, Vec3(0, 0, 1));
    return qy * qx * qz;
}


Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation; flipping b takes the shorter way round.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal rotations make sin(theta0) tiny, so a straight blend, renormalised, replaces
    // the division.
    if (dot > 0.9995f) {
        return Quat(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t)
            .Normalized();
    }
    float theta0 = std::acos(dot);
    float theta = theta0 * t;
    float s0 = std::cos(theta) - dot * std::sin(theta) / std::sin(theta0);
    float s1 = std::sin(theta) / std::sin(theta0);
    return {a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
}

float Quat::Angle(Quat a, Quat b) {
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    dot = std::min(dot, 1.0f);
    // The dot is the cosine of half the angle, hence the doubling. Differences under about 0.16
    // degrees read as zero.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::kRad2Deg;
}

Quat Quat::LookRotation2D(Vec2 dir) {
    if (dir.SqrLength() < 1e-12f) return Identity();
    // The arctangent measures from +x but the unrotated direction is +y, hence minus 90: (1, 0)
    // gives a turn of -90.
    return AngleAxis(Mathf::Atan2Deg(dir.y, dir.x) - 90.0f, Vec3(0, 0, 1));
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Snaps values just under a full turn to 0, so a tiny negative angle does not read as nearly
    // 360.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of q = qy * qx * qz.
    Quat q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // With x within about 0.8 degrees of 90 or -90, y and z turn about nearly the same axis and
    // cannot be told apart. So x is set to 90 or -90 (returned as 270), z to 0, and y takes the
    // whole turn.
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
             Mathf::kRad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::kRad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             Mathf::kRad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             Mathf::kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

// The z part of EulerAngles() alone, by the same arithmetic: physics and 2D code read only this,
// every body every step.
float Quat::ZAngle() const {
    Quat q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    // Must use the same threshold as EulerAngles, or the two would disagree on z.
    if (std::fabs(sinX) > 0.9999f) return 0.0f;
    return Wrap360(std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::kRad2Deg);
}

bool Quat::operator==(Quat o) const {
    float dot = x * o.x + y * o.y + z * o.z + w * o.w;
    // The absolute value makes q and -q equal, as they are the same rotation. Both sides are
    // expected to be unit length.
    return std::fabs(dot) > 1.0f - 1e-6f;
}

Color Color::FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool Color::FromHex(const char* text, Color& out) {
    if (text == nullptr) return false;
    if (*text == '#') ++text;
    // Counts the characters after any '#'. The result is written only once the whole text has
    // parsed, so a failure leaves the caller's colour alone.
    size_t n = 0;
    while (text[n] != '\0') ++n;
    if (n != 6 && n != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = text[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = FromBytes(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                    static_cast<uint8_t>(v[3]));
    return true;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
// Out-of-range channels saturate; 0.5 gives 127.5, which lround takes to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace
uint8_t Color::R8() const { return ToByte(r); }
uint8_t Color::G8() const { return ToByte(g); }
uint8_t Color::B8() const { return ToByte(b); }
uint8_t Color::A8() const { return ToByte(a); }

bool Color::operator==(Color o) const {
    return std::fabs(r - o.r) < 1e-5f && std::fabs(g - o.g) < 1e-5f && std::fabs(b - o.b) < 1e-5f &&
           std::fabs(a - o.a) < 1e-5f;
}

}  // namespace sky
