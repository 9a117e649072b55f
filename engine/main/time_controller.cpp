#include "engine/main/time_controller.h"

#include "engine/main/cloning_process.h"
#include "engine/main/geometry.h"
#include "engine/main/object_net.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/critical_section.h"

#include <cmath>

NiImplementRTTI(NiTimeController, NiObject);
NiImplementRTTI(NiShaderTimeController, NiTimeController);

namespace ni_time_controller {

// The one-entry cache of scaled-time results shared by all controllers.
struct ScaledTimeCache {
    bool m_bValid = false;
    float m_fHiKeyTime = 0.0f;
    float m_fLoKeyTime = 0.0f;
    float m_fScaledTime = 0.0f;
    std::uint32_t m_uiCycleType = 0;
    bool m_bBackwards = false;
    float m_fResult = 0.0f;
};

NiFastCriticalSection& CacheLock() {
    static NiFastCriticalSection s_kLock;
    return s_kLock;
}

ScaledTimeCache& Cache() {
    static ScaledTimeCache s_kCache;
    return s_kCache;
}

const char* const g_apcAnimTypes[] = {"APP_TIME", "APP_INIT"};
const char* const g_apcCycleTypes[] = {"LOOP", "REVERSE", "CLAMP"};

}  // namespace ni_time_controller

NiTimeController::NiTimeController() = default;

NiTimeController::~NiTimeController() {
    // Released link by link so that a long chain never recurses.
    NiTimeControllerPtr spNext = std::move(m_spNext);
    while (spNext) {
        NiTimeControllerPtr spAfter = std::move(spNext->m_spNext);
        spNext = std::move(spAfter);
    }
}

void NiTimeController::Start(float fTime) {
    m_usFlags |= ACTIVE_MASK;
    m_fLastTime = -FLT_MAX;
    if (GetAnimType() == APP_INIT) {
        m_fStartTime = fTime;
    }
}

void NiTimeController::Stop() {
    m_usFlags &= static_cast<std::uint16_t>(~ACTIVE_MASK);
    m_fLastTime = -FLT_MAX;
    if (GetAnimType() == APP_INIT) {
        m_fStartTime = -FLT_MAX;
    }
}

void NiTimeController::SetTarget(NiObjectNET* pkTarget) {
    if (pkTarget == m_pkTarget) {
        return;
    }
    NiTimeControllerPtr spHold = this;
    if (m_pkTarget && m_pkTarget->GetControllers()) {
        m_pkTarget->RemoveController(this);
    }
    m_pkTarget = pkTarget;
    if (!pkTarget) {
        return;
    }
    for (NiTimeController* pk = pkTarget->GetControllers(); pk; pk = pk->GetNext()) {
        if (pk == this) {
            return;
        }
    }
    pkTarget->AddController(this);
    // Vertices that a controller rewrites change every frame.
    if (DrivesVertices()) {
        auto* pkGeometry = NiDynamicCast<NiGeometry>(pkTarget);
        if (pkGeometry && pkGeometry->GetModelData()) {
            pkGeometry->GetModelData()->SetConsistency(NiGeometryData::VOLATILE);
        }
    }
}

float NiTimeController::ComputeScaledTime(float fTime) {
    if (m_fStartTime == -FLT_MAX) {
        m_fStartTime = fTime;
    }
    float fStep;
    if (m_fLastTime == -FLT_MAX) {
        m_fAccumulatedTime = 0.0f;
        fStep = GetAnimType() == APP_TIME ? fTime : 0.0f;
    } else {
        fStep = fTime - m_fLastTime;
    }
    m_fAccumulatedTime = m_fFrequency * fStep + m_fAccumulatedTime;
    float fScaled = m_fAccumulatedTime + m_fPhase;
    m_fLastTime = fTime;

    std::uint32_t uiCycle = GetCycleType();
    bool bBackwards = GetPlayBackwards();
    NiLockScope<NiFastCriticalSection> kScope(ni_time_controller::CacheLock());
    ni_time_controller::ScaledTimeCache& kCache = ni_time_controller::Cache();
    if (kCache.m_bValid && kCache.m_fHiKeyTime == m_fHiKeyTime && kCache.m_fLoKeyTime == m_fLoKeyTime &&
        kCache.m_fScaledTime == fScaled && kCache.m_uiCycleType == uiCycle &&
        kCache.m_bBackwards == bBackwards) {
        return kCache.m_fResult;
    }
    kCache.m_bValid = true;
    kCache.m_fHiKeyTime = m_fHiKeyTime;
    kCache.m_fLoKeyTime = m_fLoKeyTime;
    kCache.m_fScaledTime = fScaled;
    kCache.m_uiCycleType = uiCycle;
    kCache.m_bBackwards = bBackwards;

    float fResult = fScaled;
    if (IsKeyRangeSet()) {
        float fSpan = m_fHiKeyTime - m_fLoKeyTime;
        if (uiCycle == LOOP) {
            if (fSpan == 0.0f) {
                fResult = m_fLoKeyTime;
            } else {
                fResult = std::fmod(fScaled - m_fLoKeyTime, fSpan) + m_fLoKeyTime;
                if (fResult < m_fLoKeyTime) {
                    fResult += fSpan;
                }
            }
        } else if (uiCycle == REVERSE) {
            if (fSpan == 0.0f) {
                fResult = m_fLoKeyTime;
            } else {
                float fDouble = 2.0f * fSpan;
                float fM = std::fmod(fScaled - m_fLoKeyTime, fDouble);
                if (fM < 0.0f) {
                    fM += fDouble;
                }
                if (fM > fSpan) {
                    fM = fDouble - fM;
                }
                fResult = fM + m_fLoKeyTime;
            }
        }
    }
    if (fResult > m_fHiKeyTime) {
        fResult = m_fHiKeyTime;
    } else if (fResult < m_fLoKeyTime) {
        fResult = m_fLoKeyTime;
    }
    if (bBackwards) {
        fResult = m_fHiKeyTime - (fResult - m_fLoKeyTime);
    }
    kCache.m_fResult = fResult;
    return fResult;
}

std::uint32_t NiTimeController::GetChainLength(const NiTimeController* pkController) {
    std::uint32_t uiLength = 0;
    for (; pkController; pkController = pkController->m_spNext) {
        ++uiLength;
    }
    return uiLength;
}

// --------------------------------------------------------------- streaming

bool NiTimeController::SkipUpdate(float fTime) {
    if (!GetActive()) {
        return true;
    }
    bool bForced = (m_usFlags & BIT7_MASK) != 0;
    if (fTime == m_fLastTime && !bForced) {
        return true;
    }
    if ((m_usFlags & BIT6_MASK) == 0) {
        m_usFlags &= static_cast<std::uint16_t>(~BIT7_MASK);
        return false;
    }
    float fScaled = ComputeScaledTime(fTime);
    if (fScaled == m_fScaledTime && !bForced) {
        return true;
    }
    m_fScaledTime = fScaled;
    m_usFlags &= static_cast<std::uint16_t>(~BIT7_MASK);
    return false;
}

void NiTimeController::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    kStream.ReadLinkID();
    NiStreamLoadBinary(kStream, m_usFlags);
    if (kStream.GetFileVersion() < NiStream::GetVersion(10, 1, 0, 109)) {
        m_usFlags &= static_cast<std::uint16_t>(~BIT5_MASK);
    }
    m_usFlags = static_cast<std::uint16_t>((m_usFlags & ~BIT7_MASK) | BIT6_MASK);
    NiStreamLoadBinary(kStream, m_fFrequency);
    NiStreamLoadBinary(kStream, m_fPhase);
    NiStreamLoadBinary(kStream, m_fLoKeyTime);
    NiStreamLoadBinary(kStream, m_fHiKeyTime);
    kStream.ReadLinkID();
}

void NiTimeController::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    NiTimeController* pkNext = kStream.GetLinkedObject<NiTimeController>();
    NiObjectNET* pkTarget = kStream.GetLinkedObject<NiObjectNET>();
    if (kStream.HasLoadFailed()) {
        return;
    }
    // The link that closes a loop of next links finds this controller again
    // when it walks the part of the chain that is already linked.
    std::uint32_t uiLength = 1;
    for (NiTimeController* pk = pkNext; pk; pk = pk->m_spNext) {
        if (pk == this || ++uiLength > MAX_CHAIN_LENGTH) {
            kStream.SetLoadFailed("controller chain %s", pk == this ? "loops" : "is too long");
            return;
        }
    }
    m_spNext = pkNext;
    m_pkTarget = pkTarget;
}

void NiTimeController::AfterLink(NiStream& kStream) {
    NiObject::AfterLink(kStream);
    if (!m_pkTarget) {
        return;
    }
    // The target is not counted: one that does not hold the controller could
    // go away and leave it pointing nowhere.
    std::uint32_t uiLength = 0;
    for (NiTimeController* pk = m_pkTarget->GetControllers(); pk; pk = pk->m_spNext) {
        if (pk == this) {
            return;
        }
        if (++uiLength > MAX_CHAIN_LENGTH) {
            break;
        }
    }
    kStream.SetLoadFailed("controller names a target whose chain does not hold it");
}

bool NiTimeController::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    // Only what the saved chain links to: a controller that is not streamable
    // would be written without anything referring to it.
    NiTimeController* pkNext = m_spNext;
    while (pkNext && !pkNext->IsStreamable()) {
        pkNext = pkNext->m_spNext;
    }
    if (pkNext) {
        pkNext->RegisterStreamables(kStream);
    }
    return true;
}

void NiTimeController::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    NiTimeController* pkNext = m_spNext;
    while (pkNext && !pkNext->IsStreamable()) {
        pkNext = pkNext->m_spNext;
    }
    kStream.SaveLinkID(pkNext);
    NiStreamSaveBinary(kStream, m_usFlags);
    NiStreamSaveBinary(kStream, m_fFrequency);
    NiStreamSaveBinary(kStream, m_fPhase);
    NiStreamSaveBinary(kStream, m_fLoKeyTime);
    NiStreamSaveBinary(kStream, m_fHiKeyTime);
    kStream.SaveLinkID(m_pkTarget);
}

// ------------------------------------------------------ equality and views

bool NiTimeController::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    NiTimeController* pkOther = NiDynamicCast<NiTimeController>(pkObject);
    if (!pkOther || m_usFlags != pkOther->m_usFlags) {
        return false;
    }
    if (m_fFrequency != pkOther->m_fFrequency || m_fPhase != pkOther->m_fPhase ||
        m_fLoKeyTime != pkOther->m_fLoKeyTime || m_fHiKeyTime != pkOther->m_fHiKeyTime) {
        return false;
    }
    return (m_pkTarget == nullptr) == (pkOther->m_pkTarget == nullptr);
}

void NiTimeController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    pkStrings->Add(NiGetViewerStringHeader(NiTimeController::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("m_fFrequency", m_fFrequency));
    pkStrings->Add(NiGetViewerStringFloat("m_fPhase", m_fPhase));
    pkStrings->Add(NiGetViewerStringFloat("m_fLoKeyTime", m_fLoKeyTime));
    pkStrings->Add(NiGetViewerStringFloat("m_fHiKeyTime", m_fHiKeyTime));
    pkStrings->Add(NiGetViewerStringFloat("m_fStartTime", m_fStartTime));
    pkStrings->Add(NiGetViewerStringFloat("m_fLastTime", m_fLastTime));
    pkStrings->Add(NiGetViewerStringPointer("m_pkTarget", m_pkTarget));
    pkStrings->Add(NiGetViewerStringEnum("anim type", GetAnimType(), ni_time_controller::g_apcAnimTypes, 2));
    pkStrings->Add(
        NiGetViewerStringEnum("cycle type", GetCycleType(), ni_time_controller::g_apcCycleTypes, 3));
    pkStrings->Add(NiGetViewerStringBool("Active", GetActive()));
    pkStrings->Add(NiGetViewerStringBool("Play Backwards", GetPlayBackwards()));
}

// ------------------------------------------------------------------ clones

void NiTimeController::CopyMembers(NiTimeController* pkDest, NiCloningProcess& kCloning) {
    RegisterClone(kCloning, pkDest);
    pkDest->m_usFlags = m_usFlags;
    pkDest->m_fFrequency = m_fFrequency;
    pkDest->m_fPhase = m_fPhase;
    pkDest->m_fLoKeyTime = m_fLoKeyTime;
    pkDest->m_fHiKeyTime = m_fHiKeyTime;
    pkDest->m_fStartTime = m_fStartTime;
    pkDest->m_fLastTime = m_fLastTime;
    pkDest->m_fAccumulatedTime = m_fAccumulatedTime;

    pkDest->m_pkTarget = nullptr;
    NiObject* pkTargetClone = nullptr;
    if (m_pkTarget && kCloning.m_pkCloneMap->GetAt(m_pkTarget, pkTargetClone) && pkTargetClone &&
        pkTargetClone->GetRTTI() == m_pkTarget->GetRTTI()) {
        pkDest->m_pkTarget = static_cast<NiObjectNET*>(pkTargetClone);
    }

    pkDest->m_spNext = nullptr;
    if (m_spNext) {
        NiObjectPtr spClone = m_spNext->CreateClone(kCloning);
        // A class without its own clone hands back itself; sharing the rest of
        // the chain between two targets would tie them together.
        if (spClone != m_spNext) {
            pkDest->m_spNext = NiDynamicCast<NiTimeController>(spClone);
        }
    }
}

void NiTimeController::ProcessClone(NiCloningProcess& kCloning) {
    NiObject::ProcessClone(kCloning);
    if (m_spNext) {
        m_spNext->ProcessClone(kCloning);
    }
}
