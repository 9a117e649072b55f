#include "engine/main/ni_math.h"

#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_transform.h"
#include "engine/system/raw_alloc.h"
#include "platform/win/crt_rand.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

float NiSin(float f) { return std::sin(f); }
float NiCos(float f) { return std::cos(f); }
float NiTan(float f) { return std::tan(f); }
float NiPow(float fBase, float fExponent) { return std::pow(fBase, fExponent); }
float NiExp(float f) { return std::exp(f); }
float NiSqrt(float f) { return std::sqrt(f); }
float NiATan2(float fY, float fX) { return std::atan2(fY, fX); }

float NiACos(float f) {
    if (f <= -1.0f) {
        return NI_PI;
    }
    if (f >= 1.0f) {
        return 0.0f;
    }
    return std::acos(f);
}

float NiACosUnclamped(float f) { return std::acos(f); }

float NiASin(float f) {
    if (f <= -1.0f) {
        return -NI_HALF_PI;
    }
    if (f >= 1.0f) {
        return NI_HALF_PI;
    }
    return std::asin(f);
}

float NiFastInvSqrt(float f) {
    std::uint32_t uiBits;
    std::memcpy(&uiBits, &f, 4);
    uiBits = 0x5F3759DFu - (uiBits >> 1);
    float fR;
    std::memcpy(&fR, &uiBits, 4);
    return fR * (1.5f - 0.5f * f * fR * fR);
}

float NiFastSqrt(float f) { return f * NiFastInvSqrt(f); }

float NiUnitRandom() { return static_cast<float>(win::rand()) / static_cast<float>(win::kRandMax); }

float NiSymmetricRandom() {
    return 2.0f * static_cast<float>(win::rand()) / static_cast<float>(win::kRandMax) - 1.0f;
}

void NiDequantizeShorts(const std::int16_t* psValues, std::uint32_t uiCount, float fScale, float fOffset,
                        float* pfOutput) {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        pfOutput[i] = static_cast<float>(psValues[i]) / 32767.0f * fScale + fOffset;
    }
}

std::uint32_t* NiBuildFastSqrtTable() {
    auto* puiTable = static_cast<std::uint32_t*>(NiMalloc(256 * sizeof(std::uint32_t)));
    if (!puiTable) {
        throw std::bad_alloc();
    }
    for (std::uint32_t i = 0; i < 128; ++i) {
        const std::uint32_t auiBits[2] = {(i | 0x3F80u) << 16, (i | 0x4000u) << 16};
        for (std::uint32_t j = 0; j < 2; ++j) {
            float fValue;
            std::memcpy(&fValue, &auiBits[j], 4);
            float fRoot = std::sqrt(fValue);
            std::uint32_t uiRoot;
            std::memcpy(&uiRoot, &fRoot, 4);
            puiTable[j * 128 + i] = uiRoot & 0x007FFFFFu;
        }
    }
    return puiTable;
}
