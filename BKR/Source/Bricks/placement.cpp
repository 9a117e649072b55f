#include "BKR/Source/Bricks/placement.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "BKR/Source/Foundation/text_conversions.h"

namespace Orvo {

std::uint32_t ReadUnsignedText(const char* text, const char** end) {
    const char* p = text;
    while (IsSpace(*p)) ++p;
    const bool negative = *p == '-';
    char* stop = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &stop, 10);
    if (end != nullptr) *end = stop;
    if (stop == text) return 0;
    if (errno == ERANGE || value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    if (negative && value != 0) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(value);
}

float ReadFloatText(const char* text, const char** end) {
    char* stop = nullptr;
    const double value = std::strtod(text, &stop);
    if (end != nullptr) *end = stop;
    return static_cast<float>(value);
}

bool ReadVectorAttribute(const char* name, const char* value, Vector3& target, const char* xName,
                         const char* yName, const char* zName) {
    if (std::strcmp(name, xName) == 0) {
        target.x = ReadFloatText(value);
    } else if (std::strcmp(name, yName) == 0) {
        target.y = ReadFloatText(value);
    } else if (std::strcmp(name, zName) == 0) {
        target.z = ReadFloatText(value);
    } else {
        return false;
    }
    return true;
}

bool Placement::ReadAttribute(const char* name, const char* value) {
    if (std::strcmp(name, "angle") == 0) {
        angle = ReadFloatText(value) * kFilePi / 180.0f;
        return true;
    }
    return ReadVectorAttribute(name, value, axis, "ax", "ay", "az") ||
           ReadVectorAttribute(name, value, translation, "tx", "ty", "tz");
}

void Placement::ToMatrix(Matrix3D& out) const {
    if (axis.IsZero() || angle == 0.0f) {
        out.SetIdentity();
        out.SetTranslation(translation);
        return;
    }
    Vector3 unit = axis;
    unit.Normalize();
    out.SetRotationAbout(unit, angle, translation, center);
}

}  // namespace Orvo
