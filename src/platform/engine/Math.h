/*
 * Provides the vector, colour, rectangle and scalar arithmetic that other code builds on. The
 * types hold nothing but their floats and are copied freely; the plain operators return new
 * values, while the compound assignments change the left side in place. A Vector2 widens to a
 * Vector3 with z = 0, and xy() goes back by dropping z. Nearly everything is inline; SmoothDamp is
 * only declared here.
 */
#pragma once
// Small value types shared by the engine and everything above it.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Divides without a check: a zero s gives infinities or NaN, so test the divisor first.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    // Compares the floats exactly, so results that differ by rounding alone are unequal and NaN
    // equals nothing.
    constexpr bool operator==(const Vector2&) const = default;
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vector3&) const = default;
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector2 xy() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

struct Color {
    // The default is opaque white, which leaves the other operand of operator* unchanged.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB or 0xRRGGBBAA with hasAlpha.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Reads the low 24 bits and takes alpha from its own parameter: 0xFF8000 gives r = 1, g =
        // 128 / 255 = 0.502 and b = 0.
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f,
                alpha};
    }
    static Color Lerp(Color a, Color b, float t) {
        // Clamped, so t = 1.5 returns b. The channels mix without being weighted by alpha.
        t = std::clamp(t, 0.f, 1.f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // origin at the bottom-left corner
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        // Half-open: the low edges belong to the rectangle and the high ones do not, so a point on
        // an edge shared by two neighbours lies in one of them.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons, so rectangles that merely touch along an edge do not overlap.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Rad2Deg = 57.29578f;
constexpr float Deg2Rad = PI / 180.f;
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Extrapolates outside [0, 1]: from 0 to 10 with t = 1.2 gives 12.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// A cast alone truncates towards zero; with floor first, -0.5 gives -1.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
// Halves go to the even neighbour, as banker's rounding does.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Critically damped smoothing towards target; velocity is kept between calls.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime);
}  // namespace Mathf

}  // namespace platform
