/*
 * Scalar helpers and small value types for vectors, rotations, colours and rectangles. The types
 * hold only floats, are passed by value and own nothing. Short operations are inline here and
 * longer ones are defined out of line. Quaternions use Vec3 for their axis and for rotating
 * vectors, and the interpolations not marked unclamped limit t to 0..1 through Mathf::Clamp01.
 * Constructors enforce neither unit length nor a value range, so callers that need one must
 * normalise or clamp.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace sky {

// Single-precision maths shared by every facility. Angles are degrees unless a name says otherwise.
namespace Mathf {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Vec2 and Vec3 Normalized treat anything shorter than this as having no direction and return
// zero.
inline constexpr float kEpsilon = 1e-5f;
inline constexpr float kInfinity = INFINITY;

inline bool IsFinite(float v) { return std::isfinite(v); }
float Clamp(float v, float lo, float hi);  // NaN is logged and yields lo
float Clamp01(float v);
// Arguments must be all int or all float: a mix of the two is ambiguous between the overloads and
// does not compile.
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// A NaN t is logged and counts as 0, giving a.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v);
// maxDelta is a step size; a negative one moves away from the target.
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
bool Approximately(float a, float b);
// Unlike fmod, the result is not negative for a negative t when length is positive.
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);  // in (-180, 180]
float WrapAngle(float degrees);                 // in (-180, 180]
float LerpAngle(float a, float b, float t);
float SmoothStep(float from, float to, float t);
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float SinDeg(float d) { return std::sin(d * kDeg2Rad); }
inline float CosDeg(float d) { return std::cos(d * kDeg2Rad); }
inline float Atan2Deg(float y, float x) { return std::atan2(y, x) * kRad2Deg; }
int TruncToInt(float v);  // toward zero
int FloorToInt(float v);
int CeilToInt(float v);
int RoundToInt(float v);  // half to even
float RoundHalfToEven(float v);
}  // namespace Mathf

// A 2D point or direction with y up; angles grow counter-clockwise. The default is the origin.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }
    static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vec2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vec2 Right() { return {1.0f, 0.0f}; }

    float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; compare it with a squared limit, as ClampMagnitude does.
    float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const;
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }

    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise of a: Right with Up gives 1. SignedAngle takes its
    // sign from this.
    static float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b);
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);
    static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t);
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
    static float Angle(Vec2 from, Vec2 to);        // unsigned, degrees
    static float SignedAngle(Vec2 from, Vec2 to);  // counter-clockwise positive
    static Vec2 Reflect(Vec2 dir, Vec2 normal);
    static Vec2 ClampMagnitude(Vec2 v, float maxLength);
    static Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
    // Direction for an angle in degrees where 0 is up (+y) and counter-clockwise is positive.
    static Vec2 FromUpAngle(float degrees);

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(Vec2 o) const;  // within 1e-5
    bool operator!=(Vec2 o) const { return !(*this == o); }
};
inline Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // A Vec2 converts to Vec3 silently with z = 0, while the way back is explicit, so z is not
    // dropped by accident.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the engine's 2D use

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    Vec2 XY() const { return {x, y}; }
    explicit operator Vec2() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const;
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float Distance(Vec3 a, Vec3 b);
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Angle(Vec3 from, Vec3 to);
    static Vec3 Reflect(Vec3 dir, Vec3 normal);
    static Vec3 Project(Vec3 v, Vec3 onNormal);
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
    static Vec3 ClampMagnitude(Vec3 v, float maxLength);
    static Vec3 Slerp(Vec3 a, Vec3 b, float t);
    // Both arguments are changed in place: the normal keeps its direction, and the tangent loses
    // whatever part of it ran along the normal.
    static void OrthoNormalize(Vec3& normal, Vec3& tangent);

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(Vec3 o) const;  // within 1e-5
    bool operator!=(Vec3 o) const { return !(*this == o); }
};
inline Vec3 operator*(float s, Vec3 v) { return v * s; }

// A rotation stored as axis * sin(half angle) in x, y, z and cos(half angle) in w; the default is
// no rotation. Rotating, comparing and measuring angles assume unit length, so call Normalized
// after long chains of products, where rounding drifts.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat Inverse(Quat q);
    static float Angle(Quat a, Quat b);
    static Quat LookRotation2D(Vec2 dir);  // z rotation so +y points along dir

    Vec3 EulerAngles() const;  // each in [0, 360)
    float ZAngle() const;      // EulerAngles().z, without the other two
    Quat Normalized() const;

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    bool operator==(Quat o) const;
};

// Inline: every transform write and read goes through these.
inline Quat Quat::operator*(Quat o) const {
    // For unit quaternions (a * b) * v equals a * (b * v), so the right factor turns first.
    // Swapping the operands generally gives another rotation.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vec3 Quat::operator*(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vec3 q(x, y, z);
    // For 90 degrees about z and v = (1, 0, 0): t is about (0, 1.414, 0), v + t * w is (1, 1, 0),
    // and the last cross adds (-1, 0, 0), giving (0, 1, 0).
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
}

inline Quat Quat::Inverse(Quat q) {
    // Dividing the conjugate by the squared length makes this a true inverse for non-unit input
    // too; a near-zero quaternion gives identity instead of a division by zero.
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (n < 1e-20f) return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

inline Quat Quat::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    // Here n is a length, not a square as in Inverse, so the same 1e-20 is a much smaller limit.
    if (n < 1e-20f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

// Channels nominally run from 0 to 1 but are stored as given; R8 and its siblings clamp when
// converting to bytes. The default is opaque white, which leaves another colour unchanged under
// operator*.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // "RRGGBB" or "RRGGBBAA", with or without a leading '#'. False on bad text.
    static bool FromHex(const char* text, Color& out);
    static Color Lerp(Color a, Color b, float t);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    uint8_t R8() const;
    uint8_t G8() const;
    uint8_t B8() const;
    uint8_t A8() const;

    // Alpha is multiplied too, so tinting with alpha 0.5 halves the opacity.
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(Color o) const;
};

// The corner x, y is the lower one as long as width and height are not negative; otherwise XMax or
// YMax becomes the smaller side and Contains finds nothing.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the border between two touching rectangles
    // belongs to both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace sky
