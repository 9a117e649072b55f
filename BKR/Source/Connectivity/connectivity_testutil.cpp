#include "BKR/Source/Connectivity/connectivity_testutil.h"

#include <cmath>

namespace Orvo::test {

Matrix3D Translation(float x, float y, float z) {
    Matrix3D m;
    m.SetTranslationMatrix(x, y, z);
    return m;
}

Matrix3D TurnY(float angle, const Vector3& translation) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Rows are the images of the local axes: X -> (c, 0, s), Z -> (-s, 0, c).
    return Matrix3D(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, translation.x, translation.y, translation.z, 1);
}

Matrix3D Turn(const Vector3& axis, float angle, const Vector3& translation) {
    Matrix3D m;
    m.SetRotation(axis, angle);
    m.SetTranslation(translation);
    return m;
}

}  // namespace Orvo::test
