#include "engine/main/ni_scalar_math.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

float NiAbs(float f) { return std::fabs(f); }

void NiSinCos(float fAngle, float& fSin, float& fCos) {
    double dAngle = fAngle;
    fSin = static_cast<float>(std::sin(dAngle));
    fCos = static_cast<float>(std::cos(dAngle));
}

float NiFmod(float fX, float fY) { return std::fmod(fX, fY); }

float NiATan(float f) { return std::atan(f); }

float NiFloor(float f) { return static_cast<float>(std::floor(static_cast<double>(f))); }

float NiCeil(float f) { return static_cast<float>(std::ceil(static_cast<double>(f))); }

int NiSprintf(char* pcBuffer, std::size_t stBufferSize, const char* pcFormat, ...) {
    if (stBufferSize == 0 || !pcBuffer) {
        return 0;
    }
    pcBuffer[0] = '\0';
    va_list kArgs;
    va_start(kArgs, pcFormat);
    int iWanted = std::vsnprintf(pcBuffer, stBufferSize, pcFormat, kArgs);
    va_end(kArgs);
    if (iWanted < 0) {
        pcBuffer[0] = '\0';
        return -1;
    }
    if (static_cast<std::size_t>(iWanted) >= stBufferSize) {
        return -1;
    }
    return iWanted;
}
