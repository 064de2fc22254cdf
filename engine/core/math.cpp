/*
 * Builds, combines, applies and inverts affine transforms. Matrices multiply column vectors, so in
 * a product the right-hand factor acts first, and the translation sits in elements 3, 7 and 11.
 * The point and direction functions ignore the bottom row, which the builder and the inverse keep
 * at 0, 0, 0, 1.
 */
#include "engine/core/math.h"

#include <numbers>

namespace engine::core {
namespace {

// A positive angle turns +Y towards +Z.
Matrix4 rotationX(float rad) {
    Matrix4 r;
    float c = std::cos(rad), s = std::sin(rad);
    r.m = {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1};
    return r;
}
// The sine signs are mirrored against the other two, so a positive angle turns +Z towards +X.
Matrix4 rotationY(float rad) {
    Matrix4 r;
    float c = std::cos(rad), s = std::sin(rad);
    r.m = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1};
    return r;
}
// A positive angle turns +X towards +Y.
Matrix4 rotationZ(float rad) {
    Matrix4 r;
    float c = std::cos(rad), s = std::sin(rad);
    r.m = {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return r;
}

}  // namespace

Matrix4 Matrix4::fromTransform(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    constexpr float toRad = std::numbers::pi_v<float> / 180.0f;
    Matrix4 s;
    s.m = {scale.x, 0, 0, 0, 0, scale.y, 0, 0, 0, 0, scale.z, 0, 0, 0, 0, 1};
    Matrix4 rotation = Matrix4{};
    if (eulerDegrees.x != 0 || eulerDegrees.y != 0 || eulerDegrees.z != 0)
        rotation = rotationY(eulerDegrees.y * toRad) * rotationX(eulerDegrees.x * toRad) *
                   rotationZ(eulerDegrees.z * toRad);
    // The product has no translation yet, so the position written next is neither scaled nor
    // rotated.
    Matrix4 result = rotation * s;
    result.m[3] = position.x;
    result.m[7] = position.y;
    result.m[11] = position.z;
    return result;
}

// Sums go into a separate result, so m = m * m reads unchanged operands.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            r.m[static_cast<size_t>(row * 4 + col)] = sum;
        }
    return r;
}

Vec3 Matrix4::transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation but keeps scale, so a unit vector may come back with another length.
Vec3 Matrix4::transformDirection(Vec3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Matrix4 Matrix4::inverse() const {
    // General 3x3 inverse of the linear part; the translation follows from it.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // Reached when an axis has scale 0, for example; the caller gets the identity and no other
    // sign that there was no inverse.
    if (det == 0) return Matrix4{};
    float inv = 1.0f / det;
    Matrix4 r;
    // The transposed cofactors divided by the determinant.
    r.m = {(e * i - f * h) * inv,
           (c * h - b * i) * inv,
           (b * f - c * e) * inv,
           0,
           (f * g - d * i) * inv,
           (a * i - c * g) * inv,
           (c * d - a * f) * inv,
           0,
           (d * h - e * g) * inv,
           (b * g - a * h) * inv,
           (a * e - b * d) * inv,
           0,
           0,
           0,
           0,
           1};
    // Undoing p' = L * p + t gives p = L⁻¹ * p' - L⁻¹ * t. With scale 2 and x offset 10, the
    // inverse has scale 0.5 and offset -5, taking 12 back to 1.
    Vec3 t = r.transformDirection({at(0, 3), at(1, 3), at(2, 3)});
    r.m[3] = -t.x;
    r.m[7] = -t.y;
    r.m[11] = -t.z;
    return r;
}

}  // namespace engine::core
