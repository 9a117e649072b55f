#include "engine/main/ni_point3.h"

#include "engine/main/ni_math.h"
#include "engine/main/stream.h"

#include <cmath>

float NiPoint3::Length() const { return std::sqrt(SqrLength()); }

float NiPoint3::Unitize() {
    float fLength = Length();
    if (fLength > 1e-6f) {
        float fRecip = 1.0f / fLength;
        x *= fRecip;
        y *= fRecip;
        z *= fRecip;
    } else {
        x = y = z = 0.0f;
        fLength = 0.0f;
    }
    return fLength;
}

NiPoint3 NiPoint3::UnitCross(const NiPoint3& kOther) const {
    NiPoint3 kCross = Cross(kOther);
    kCross.Unitize();
    return kCross;
}

float NiPoint3::UnitizeFast() {
    float fSqr = SqrLength();
    if (fSqr == 0.0f) {
        return 0.0f;
    }
    float fRecip = NiFastInvSqrt(fSqr);
    x *= fRecip;
    y *= fRecip;
    z *= fRecip;
    return 1.0f / fRecip;
}

NiPoint3 NiPoint3::PerpendicularPart(const NiPoint3& kPoint, const NiPoint3& kOrigin, const NiPoint3& kAxis) {
    NiPoint3 kV = kPoint - kOrigin;
    NiPoint3 kPerp = kV - kAxis * kV.Dot(kAxis);
    if (kPerp.x == 0.0f && kPerp.y == 0.0f && kPerp.z == 0.0f) {
        return NiPoint3::ZERO;
    }
    return kPerp;
}

void NiPoint3::LoadBinary(NiStream& kStream) {
    NiStreamLoadBinary(kStream, x);
    NiStreamLoadBinary(kStream, y);
    NiStreamLoadBinary(kStream, z);
}

void NiPoint3::SaveBinary(NiStream& kStream) const {
    NiStreamSaveBinary(kStream, x);
    NiStreamSaveBinary(kStream, y);
    NiStreamSaveBinary(kStream, z);
}
