#pragma once
// Small value types for positions, rotations and colours; float like the game's own fields.
#include <array>
#include <cmath>

namespace engine::core {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
};

// Red, green, blue, alpha in 0..1.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Colour, Colour) = default;
};

// Affine transform as a 4x4 matrix (column vectors, row-major storage).
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    // Scale, then rotate (Euler degrees: about Z, then X, then Y), then translate.
    static Matrix4 fromTransform(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    Matrix4 operator*(const Matrix4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    Matrix4 inverse() const;
    float at(int row, int col) const { return m[static_cast<size_t>(row * 4 + col)]; }
};

}  // namespace engine::core
