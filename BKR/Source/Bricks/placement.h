#pragma once
// The placement attributes of primitive and model files: a rotation ("angle"
// in degrees about "ax", "ay", "az") and a translation ("tx", "ty", "tz").
#include "BKR/Source/Foundation/math.h"

namespace Orvo {

struct Placement {
    Vector3 axis{0.0f, 1.0f, 0.0f};
    float angle = 0.0f;  // radians
    Vector3 translation;
    Vector3 center;

    // True when the name is one of the placement attributes (and its value is taken).
    bool ReadAttribute(const char* name, const char* value);
    // The identity with the translation when there is no rotation; otherwise
    // the rotation about `center` followed by the translation.
    void ToMatrix(Matrix3D& out) const;
};

// When `name` is one of the three names, reads `value` as a float into the
// matching component of `target`.
bool ReadVectorAttribute(const char* name, const char* value, Vector3& target, const char* xName,
                         const char* yName, const char* zName);

// The number readers of these files, as the C library reads numbers: an
// unsigned integer (white space and sign allowed; no number gives 0; a
// negative one or one beyond 32 bits gives 0xFFFFFFFF), and a float
// (no number gives 0). `end`, when given, receives where reading stopped.
std::uint32_t ReadUnsignedText(const char* text, const char** end = nullptr);
float ReadFloatText(const char* text, const char** end = nullptr);

// The single-precision pi the files' degrees are converted with.
inline constexpr float kFilePi = 3.1415927f;

}  // namespace Orvo
