#include "engine/main/math/processor_routines.h"

#include "platform/win/cpuid.h"

bool NiProcessorRoutines::ms_bProbed = false;
std::int32_t NiProcessorRoutines::ms_iProcessorKind = 0;
NiProcessorRoutines::PointFunction NiProcessorRoutines::TransformPointsWithScale =
    &NiProcessorRoutines::TransformPointsWithScalePlain;
NiProcessorRoutines::PointFunction NiProcessorRoutines::RotatePoints =
    &NiProcessorRoutines::RotatePointsPlain;

namespace ni_processor_routines {

// One identification query; false when it faulted (a replaced query reports
// a fault by throwing).
bool GuardedCpuid(int aiInfo[4], int iLeaf) {
    try {
        win::Cpuid(aiInfo, iLeaf);
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace ni_processor_routines

void NiProcessorRoutines::TransformPointsWithScalePlain(std::uint16_t usCount, const NiPoint3* pkSource,
                                                        NiPoint3* pkDest, const NiTransform* pkTransform) {
    const NiMatrix3& kR = pkTransform->m_Rotate;
    const NiPoint3& kT = pkTransform->m_Translate;
    const float fS = pkTransform->m_fScale;
    for (std::uint16_t i = 0; i < usCount; ++i) {
        const NiPoint3 kP = pkSource[i];
        pkDest[i].x =
            (kR.GetEntry(0, 0) * kP.x + kR.GetEntry(0, 1) * kP.y + kR.GetEntry(0, 2) * kP.z) * fS + kT.x;
        pkDest[i].y =
            (kR.GetEntry(1, 0) * kP.x + kR.GetEntry(1, 1) * kP.y + kR.GetEntry(1, 2) * kP.z) * fS + kT.y;
        pkDest[i].z =
            (kR.GetEntry(2, 0) * kP.x + kR.GetEntry(2, 1) * kP.y + kR.GetEntry(2, 2) * kP.z) * fS + kT.z;
    }
}

void NiProcessorRoutines::RotatePointsPlain(std::uint16_t usCount, const NiPoint3* pkSource, NiPoint3* pkDest,
                                            const NiTransform* pkTransform) {
    const NiMatrix3& kR = pkTransform->m_Rotate;
    for (std::uint16_t i = 0; i < usCount; ++i) {
        const NiPoint3 kP = pkSource[i];
        pkDest[i].x = kR.GetEntry(0, 0) * kP.x + kR.GetEntry(0, 1) * kP.y + kR.GetEntry(0, 2) * kP.z;
        pkDest[i].y = kR.GetEntry(1, 0) * kP.x + kR.GetEntry(1, 1) * kP.y + kR.GetEntry(1, 2) * kP.z;
        pkDest[i].z = kR.GetEntry(2, 0) * kP.x + kR.GetEntry(2, 1) * kP.y + kR.GetEntry(2, 2) * kP.z;
    }
}

void NiProcessorRoutines::TransformPointsWithScalePrescaled(std::uint16_t usCount, const NiPoint3* pkSource,
                                                            NiPoint3* pkDest,
                                                            const NiTransform* pkTransform) {
    if (usCount == 0) {
        return;
    }
    float afM[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            afM[r][c] = pkTransform->m_Rotate.GetEntry(r, c) * pkTransform->m_fScale;
        }
    }
    const NiPoint3 kT = pkTransform->m_Translate;
    for (std::uint16_t i = 0; i < usCount; ++i) {
        const NiPoint3 kP = pkSource[i];
        pkDest[i].x = afM[0][0] * kP.x + afM[0][1] * kP.y + afM[0][2] * kP.z + kT.x;
        pkDest[i].y = afM[1][0] * kP.x + afM[1][1] * kP.y + afM[1][2] * kP.z + kT.y;
        pkDest[i].z = afM[2][0] * kP.x + afM[2][1] * kP.y + afM[2][2] * kP.z + kT.z;
    }
}

void NiProcessorRoutines::RotatePointsPrescaled(std::uint16_t usCount, const NiPoint3* pkSource,
                                                NiPoint3* pkDest, const NiTransform* pkTransform) {
    if (usCount == 0) {
        return;
    }
    RotatePointsPlain(usCount, pkSource, pkDest, pkTransform);
}

std::int32_t NiProcessorRoutines::ProbeProcessorKind() {
    using ni_processor_routines::GuardedCpuid;
    ms_bProbed = true;
    ms_iProcessorKind = 0;
    int aiExtended[4] = {0, 0, 0, 0};
    if (!GuardedCpuid(aiExtended, static_cast<int>(0x80000000u))) {
        return ms_iProcessorKind;
    }
    int aiFeatures[4] = {0, 0, 0, 0};
    if (!GuardedCpuid(aiFeatures, 1)) {
        return ms_iProcessorKind;
    }
    const auto uiEdx = static_cast<std::uint32_t>(aiFeatures[3]);
    const bool bExtended = static_cast<std::uint32_t>(aiExtended[0]) > 0x80000000u;
    const bool bMMX = (uiEdx & (1u << 23)) != 0;
    const bool bConditionalMove = (uiEdx & (1u << 15)) != 0;
    const bool bSSE = (uiEdx & (1u << 25)) != 0;
    ms_iProcessorKind =
        1 + (bExtended ? 1 : 0) + (bMMX ? 1 : 0) + (bConditionalMove ? 1 : 0) + (bSSE ? 2 : 0);
    return ms_iProcessorKind;
}

void NiProcessorRoutines::InitProcessorSpecificRoutines() {
    if (!ms_bProbed) {
        ProbeProcessorKind();
    }
    TransformPointsWithScale = &TransformPointsWithScalePlain;
    RotatePoints = &RotatePointsPlain;
    if (ms_iProcessorKind >= 1 && ms_iProcessorKind <= 6) {
        TransformPointsWithScale = &TransformPointsWithScalePrescaled;
        RotatePoints = &RotatePointsPrescaled;
    }
}

void NiProcessorRoutines::ResetProbe() {
    ms_bProbed = false;
    ms_iProcessorKind = 0;
}
