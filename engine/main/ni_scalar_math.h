// Single-precision scalar helpers of the engine's math, and its bounded
// formatted print.
#pragma once

#include <cstddef>

float NiAbs(float f);
// sin and cos of one angle, computed together in double precision.
void NiSinCos(float fAngle, float& fSin, float& fCos);
// Remainder of x / y with the sign of x.
float NiFmod(float fX, float fY);
float NiATan(float f);
// The double-precision floor and ceiling, returned as float.
float NiFloor(float f);
float NiCeil(float f);

// Bounded print into pcBuffer: size 0 writes nothing and answers 0; otherwise
// the text is cut to fit and terminated. Answers the characters written, or
// -1 when the text was cut.
int NiSprintf(char* pcBuffer, std::size_t stBufferSize, const char* pcFormat, ...)
    __attribute__((format(printf, 3, 4)));
