// Scalar helpers of the engine's math: single-precision wrappers, the fast
// inverse square root, random numbers, dequantisation, and the two
// process-wide point-array functions.
#pragma once

#include <cstdint>

class NiMatrix3;
class NiPoint3;
class NiTransform;

inline constexpr float NI_PI = 3.1415927f;
inline constexpr float NI_HALF_PI = 1.5707964f;
inline constexpr float NI_TWO_PI = 6.2831853f;

// The larger (smaller) of two floats; b when they are equal or unordered.
inline float NiMax(float a, float b) { return a > b ? a : b; }
inline float NiMin(float a, float b) { return a < b ? a : b; }

float NiSin(float f);
float NiCos(float f);
float NiTan(float f);
float NiPow(float fBase, float fExponent);
float NiExp(float f);
float NiSqrt(float f);
float NiATan2(float fY, float fX);
// Pi at or below -1, 0 at or above 1, else the arc cosine.
float NiACos(float f);
float NiACosUnclamped(float f);
// -pi/2 at or below -1, pi/2 at or above 1, else the arc sine.
float NiASin(float f);

// 0x5F3759DF minus half the float's bits, then one Newton step.
float NiFastInvSqrt(float f);
// x times its fast inverse square root.
float NiFastSqrt(float f);

// rand() / 32767 in [0, 1]; 2 rand() / 32767 - 1 in [-1, 1].
float NiUnitRandom();
float NiSymmetricRandom();

// output[i] = value[i] / 32767 * scale + offset.
void NiDequantizeShorts(const std::int16_t* psValues, std::uint32_t uiCount, float fScale, float fOffset,
                        float* pfOutput);

// The table of the table-driven square root: 256 mantissas, entry i the
// square root's mantissa of 1 + i/128, entry 128 + i that of 2 (1 + i/128).
// Engine-allocated; free with NiFree.
std::uint32_t* NiBuildFastSqrtTable();
