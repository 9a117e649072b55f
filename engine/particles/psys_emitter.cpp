#include "engine/particles/psys_emitter.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_random.h"

#include <cmath>

NiImplementRTTI(NiPSysEmitter, NiPSysModifier);

void NiPSysEmitter::EmitParticles(float fTime, std::uint16_t usCount, const float* pfAges) {
    NiParticleSystem* pkSystem = GetSystemPointer();
    NiPSysData* pkData = pkSystem ? pkSystem->GetPSysData() : nullptr;
    if (!pkData || !pkData->GetParticleInfo() || !pkData->GetVertices() || (usCount > 0 && !pfAges)) {
        return;
    }
    for (std::uint16_t i = 0; i < usCount; ++i) {
        const float fAge = pfAges[i];
        const float fLifeSpan = m_fLifeSpan + m_fLifeSpanVar * NiPSysCentredDraw();
        if (fLifeSpan < fAge) {
            continue;
        }
        const std::uint16_t usIndex = pkData->AddParticle();
        if (usIndex == NiPSysData::NO_ROOM) {
            return;
        }
        const float fSpeed = m_fSpeed + m_fSpeedVar * NiPSysCentredDraw();
        const float fDeclination = m_fDeclination + m_fDeclinationVar * NiPSysSymmetricDraw();
        const float fPlanar = m_fPlanarAngle + m_fPlanarAngleVar * NiPSysSymmetricDraw();
        NiParticleInfo& kInfo = pkData->GetParticleInfo()[usIndex];
        const float fSinDecl = std::sin(fDeclination);
        kInfo.m_kVelocity = NiPoint3(fSpeed * std::cos(fPlanar) * fSinDecl,
                                     fSpeed * std::sin(fPlanar) * fSinDecl, fSpeed * std::cos(fDeclination));
        kInfo.m_usGeneration = 0;
        kInfo.m_fAge = fAge;
        kInfo.m_fLifeSpan = fLifeSpan;
        ComputeInitialPosition(pkData->GetVertices()[usIndex], kInfo);
        if (NiColorA* pkColors = pkData->GetColors()) {
            pkColors[usIndex] = m_kInitialColor;
        }
        if (float* pfRadii = pkData->GetRadii()) {
            pfRadii[usIndex] = m_fInitialRadius + m_fRadiusVar * NiPSysSymmetricDraw();
        }
        if (float* pfSizes = pkData->GetSizes()) {
            pfSizes[usIndex] = 1.0f;
        }
        kInfo.m_fLastUpdate = fTime - fAge;
        pkSystem->InitializeParticle(usIndex);
    }
}

void NiPSysEmitter::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fSpeed);
    NiStreamLoadBinary(kStream, m_fSpeedVar);
    NiStreamLoadBinary(kStream, m_fDeclination);
    NiStreamLoadBinary(kStream, m_fDeclinationVar);
    NiStreamLoadBinary(kStream, m_fPlanarAngle);
    NiStreamLoadBinary(kStream, m_fPlanarAngleVar);
    m_kInitialColor.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fInitialRadius);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(10, 3, 0, 2)) {
        NiStreamLoadBinary(kStream, m_fRadiusVar);
    }
    NiStreamLoadBinary(kStream, m_fLifeSpan);
    NiStreamLoadBinary(kStream, m_fLifeSpanVar);
}

void NiPSysEmitter::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fSpeed);
    NiStreamSaveBinary(kStream, m_fSpeedVar);
    NiStreamSaveBinary(kStream, m_fDeclination);
    NiStreamSaveBinary(kStream, m_fDeclinationVar);
    NiStreamSaveBinary(kStream, m_fPlanarAngle);
    NiStreamSaveBinary(kStream, m_fPlanarAngleVar);
    m_kInitialColor.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fInitialRadius);
    NiStreamSaveBinary(kStream, m_fRadiusVar);
    NiStreamSaveBinary(kStream, m_fLifeSpan);
    NiStreamSaveBinary(kStream, m_fLifeSpanVar);
}

bool NiPSysEmitter::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysEmitter>(pkObject)) {
        return false;
    }
    auto* pk = static_cast<NiPSysEmitter*>(pkObject);
    return m_fSpeed == pk->m_fSpeed && m_fSpeedVar == pk->m_fSpeedVar &&
           m_fDeclination == pk->m_fDeclination && m_fDeclinationVar == pk->m_fDeclinationVar &&
           m_fPlanarAngle == pk->m_fPlanarAngle && m_fPlanarAngleVar == pk->m_fPlanarAngleVar &&
           m_kInitialColor == pk->m_kInitialColor && m_fInitialRadius == pk->m_fInitialRadius &&
           m_fRadiusVar == pk->m_fRadiusVar && m_fLifeSpan == pk->m_fLifeSpan &&
           m_fLifeSpanVar == pk->m_fLifeSpanVar;
}

void NiPSysEmitter::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysEmitter::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("Speed", m_fSpeed));
    pkStrings->Add(NiGetViewerStringFloat("Speed Variation", m_fSpeedVar));
    pkStrings->Add(NiGetViewerStringFloat("Declination", m_fDeclination));
    pkStrings->Add(NiGetViewerStringFloat("Declination Variation", m_fDeclinationVar));
    pkStrings->Add(NiGetViewerStringFloat("Planar Angle", m_fPlanarAngle));
    pkStrings->Add(NiGetViewerStringFloat("Planar Angle Variation", m_fPlanarAngleVar));
    pkStrings->Add(NiGetViewerStringColorA("Initial Color", m_kInitialColor.r, m_kInitialColor.g,
                                           m_kInitialColor.b, m_kInitialColor.a));
    pkStrings->Add(NiGetViewerStringFloat("Initial Radius", m_fInitialRadius));
    pkStrings->Add(NiGetViewerStringFloat("Radius Variation", m_fRadiusVar));
    pkStrings->Add(NiGetViewerStringFloat("Life Span", m_fLifeSpan));
    pkStrings->Add(NiGetViewerStringFloat("Life Span Variation", m_fLifeSpanVar));
}

void NiPSysEmitter::CopyMembers(NiPSysEmitter* pkDest, NiCloningProcess& kCloning) {
    NiPSysModifier::CopyMembers(pkDest, kCloning);
    pkDest->m_fSpeed = m_fSpeed;
    pkDest->m_fSpeedVar = m_fSpeedVar;
    pkDest->m_fDeclination = m_fDeclination;
    pkDest->m_fDeclinationVar = m_fDeclinationVar;
    pkDest->m_fPlanarAngle = m_fPlanarAngle;
    pkDest->m_fPlanarAngleVar = m_fPlanarAngleVar;
    pkDest->m_kInitialColor = m_kInitialColor;
    pkDest->m_fInitialRadius = m_fInitialRadius;
    pkDest->m_fRadiusVar = m_fRadiusVar;
    pkDest->m_fLifeSpan = m_fLifeSpan;
    pkDest->m_fLifeSpanVar = m_fLifeSpanVar;
}
