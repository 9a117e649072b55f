#include "engine/particles/psys_data.h"

#include "engine/main/cloning_process.h"
#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <new>

NiImplementRTTI(NiPSysData, NiParticlesData);
NiImplementCreateObject(NiPSysData);

namespace ni_psys_data {

template <class T>
T* FilledArray(std::uint16_t usCount, const T& kValue) {
    T* pk = ni_engine_arrays::NewArray<T>(usCount);
    for (std::uint16_t i = 0; i < usCount; ++i) {
        new (&pk[i]) T(kValue);
    }
    return pk;
}

// Bytes of one particle record in files of the version.
std::uint32_t RecordBytes(std::uint32_t uiVersion) {
    return uiVersion < NiStream::GetVersion(10, 3, 0, 5) ? 40u : 28u;
}

}  // namespace ni_psys_data

NiPSysData::NiPSysData(std::uint16_t usCapacity, bool bHasColors, bool bHasRotations) {
    using ni_psys_data::FilledArray;
    if (usCapacity == 0) {
        return;
    }
    m_usVertices = usCapacity;
    m_usActiveVertices = 0;
    m_pkVertex = FilledArray(usCapacity, NiPoint3(0.0f, 0.0f, 0.0f));
    m_pfRadii = FilledArray(usCapacity, 1.0f);
    m_pfSizes = FilledArray(usCapacity, 1.0f);
    if (bHasColors) {
        m_pkColor = FilledArray(usCapacity, NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    }
    if (bHasRotations) {
        m_pfRotationAngles = FilledArray(usCapacity, 0.0f);
        m_pkRotationAxes = FilledArray(usCapacity, NiPoint3(1.0f, 0.0f, 0.0f));
        m_pfRotationSpeeds = FilledArray(usCapacity, 0.0f);
    }
    m_pkParticleInfo = FilledArray(usCapacity, NiParticleInfo());
}

NiPSysData::~NiPSysData() {
    NiFree(m_pkParticleInfo);
    NiFree(m_pfRotationSpeeds);
}

void NiPSysData::SetParticleInfo(NiParticleInfo* pkInfo) {
    if (pkInfo != m_pkParticleInfo) {
        NiFree(m_pkParticleInfo);
        m_pkParticleInfo = pkInfo;
    }
}

void NiPSysData::SetRotationSpeeds(float* pfSpeeds) {
    if (pfSpeeds != m_pfRotationSpeeds) {
        NiFree(m_pfRotationSpeeds);
        m_pfRotationSpeeds = pfSpeeds;
    }
}

std::uint16_t NiPSysData::AddParticle() {
    if (m_usAddedParticles == 0) {
        m_usAddedParticlesBase = m_usActiveVertices;
    }
    std::uint32_t uiNext = static_cast<std::uint32_t>(m_usAddedParticlesBase) + m_usAddedParticles;
    if (uiNext >= m_usVertices) {
        return NO_ROOM;
    }
    ++m_usAddedParticles;
    return static_cast<std::uint16_t>(uiNext);
}

void NiPSysData::ResolveAddedParticles() {
    const std::uint32_t uiBase = m_usAddedParticlesBase;
    const std::uint32_t uiAdded = m_usAddedParticles;
    if (m_usActiveVertices >= uiBase) {
        std::uint32_t uiActive = m_usActiveVertices + uiAdded;
        m_usActiveVertices = static_cast<std::uint16_t>(uiActive > m_usVertices ? m_usVertices : uiActive);
    } else {
        // Removals since the first addition left a gap before the block:
        // the block's last particles move down into it.
        std::uint32_t uiSlot = m_usActiveVertices;
        std::uint32_t uiEnd = uiBase + uiAdded;
        m_usActiveVertices = static_cast<std::uint16_t>(uiEnd > m_usVertices ? m_usVertices : uiEnd);
        while (uiSlot < uiBase && m_usActiveVertices > uiBase) {
            RemoveParticle(static_cast<std::uint16_t>(uiSlot));
            ++uiSlot;
        }
        if (uiSlot < uiBase) {
            m_usActiveVertices = static_cast<std::uint16_t>(uiSlot);
        }
    }
    m_usAddedParticles = 0;
    m_usAddedParticlesBase = m_usActiveVertices;
}

void NiPSysData::RemoveParticle(std::uint16_t usIndex) {
    if (usIndex >= m_usActiveVertices) {
        return;
    }
    const std::uint16_t usLast = static_cast<std::uint16_t>(m_usActiveVertices - 1);
    NiParticlesData::RemoveParticle(usIndex);
    if (usIndex != usLast) {
        if (m_pkParticleInfo) {
            m_pkParticleInfo[usIndex] = m_pkParticleInfo[usLast];
        }
        if (m_pfRotationSpeeds) {
            m_pfRotationSpeeds[usIndex] = m_pfRotationSpeeds[usLast];
        }
    }
}

NiObject* NiPSysData::CreateClone(NiCloningProcess& kCloning) {
    using ni_engine_arrays::CopyArray;
    auto* pkClone = new NiPSysData;
    const std::uint32_t uiCount = m_usVertices;
    pkClone->m_usVertices = m_usVertices;
    pkClone->m_usActiveVertices = m_usActiveVertices;
    pkClone->m_usDataFlags = m_usDataFlags;
    pkClone->m_usDirtyFlags = m_usDirtyFlags;
    pkClone->m_kBound = m_kBound;
    pkClone->m_pkVertex = CopyArray(m_pkVertex, uiCount);
    pkClone->m_pkNormal = CopyArray(m_pkNormal, uiCount * (GetNormalBinormalTangentMethod() ? 3u : 1u));
    pkClone->m_pkColor = CopyArray(m_pkColor, uiCount);
    pkClone->m_pkTexture = CopyArray(m_pkTexture, uiCount * GetTextureSets());
    pkClone->m_pfRadii = CopyArray(m_pfRadii, uiCount);
    pkClone->m_pfSizes = CopyArray(m_pfSizes, uiCount);
    pkClone->m_pkRotations = CopyArray(m_pkRotations, uiCount);
    pkClone->m_pfRotationAngles = CopyArray(m_pfRotationAngles, uiCount);
    pkClone->m_pkRotationAxes = CopyArray(m_pkRotationAxes, uiCount);
    pkClone->m_pkParticleInfo = CopyArray(m_pkParticleInfo, uiCount);
    pkClone->m_pfRotationSpeeds = CopyArray(m_pfRotationSpeeds, uiCount);
    pkClone->m_usAddedParticles = m_usAddedParticles;
    pkClone->m_usAddedParticlesBase = m_usAddedParticlesBase;
    RegisterClone(kCloning, pkClone);
    return pkClone;
}

void NiPSysData::LoadBinary(NiStream& kStream) {
    NiParticlesData::LoadBinary(kStream);
    SetParticleInfo(nullptr);
    SetRotationSpeeds(nullptr);
    if (kStream.HasLoadFailed()) {
        return;
    }
    const std::uint16_t usCount = m_usVertices;
    if (usCount > 0 && !m_pkVertex) {
        kStream.SetLoadFailed("particle data: %u particles without positions", usCount);
        return;
    }
    const std::uint32_t uiVersion = kStream.GetFileVersion();
    const bool bOldRecord = uiVersion < NiStream::GetVersion(10, 3, 0, 5);
    if (!kStream.CheckBytesLeft(static_cast<std::uint64_t>(usCount) * ni_psys_data::RecordBytes(uiVersion))) {
        return;
    }
    if (usCount > 0) {
        m_pkParticleInfo = ni_psys_data::FilledArray(usCount, NiParticleInfo());
    }
    for (std::uint16_t i = 0; i < usCount; ++i) {
        NiParticleInfo& kInfo = m_pkParticleInfo[i];
        kInfo.m_kVelocity.LoadBinary(kStream);
        if (bOldRecord) {
            NiPoint3 kDiscarded;
            kDiscarded.LoadBinary(kStream);
        }
        NiStreamLoadBinary(kStream, kInfo.m_fAge);
        NiStreamLoadBinary(kStream, kInfo.m_fLifeSpan);
        NiStreamLoadBinary(kStream, kInfo.m_fLastUpdate);
        NiStreamLoadBinary(kStream, kInfo.m_usGeneration);
        NiStreamLoadBinary(kStream, kInfo.m_usCode);
    }
    if (uiVersion >= NiStream::GetVersion(20, 0, 0, 2)) {
        bool bHasSpeeds = false;
        NiStreamLoadBinary(kStream, bHasSpeeds);
        if (bHasSpeeds && usCount > 0 && kStream.CheckBytesLeft(4ull * usCount)) {
            m_pfRotationSpeeds = ni_engine_arrays::NewArray<float>(usCount);
            NiStreamLoadBinary(kStream, m_pfRotationSpeeds, usCount);
        }
    } else if (m_pfRotationAngles && usCount > 0) {
        m_pfRotationSpeeds = ni_psys_data::FilledArray(usCount, 0.0f);
    }
    NiStreamLoadBinary(kStream, m_usAddedParticles);
    NiStreamLoadBinary(kStream, m_usAddedParticlesBase);
    if (!kStream.HasLoadFailed() &&
        static_cast<std::uint32_t>(m_usAddedParticlesBase) + m_usAddedParticles > usCount) {
        kStream.SetLoadFailed("particle data: %u added particles from %u of %u", m_usAddedParticles,
                              m_usAddedParticlesBase, usCount);
    }
}

void NiPSysData::SaveBinary(NiStream& kStream) {
    NiParticlesData::SaveBinary(kStream);
    for (std::uint16_t i = 0; i < m_usVertices; ++i) {
        const NiParticleInfo kInfo = m_pkParticleInfo ? m_pkParticleInfo[i] : NiParticleInfo();
        kInfo.m_kVelocity.SaveBinary(kStream);
        NiStreamSaveBinary(kStream, kInfo.m_fAge);
        NiStreamSaveBinary(kStream, kInfo.m_fLifeSpan);
        NiStreamSaveBinary(kStream, kInfo.m_fLastUpdate);
        NiStreamSaveBinary(kStream, kInfo.m_usGeneration);
        NiStreamSaveBinary(kStream, kInfo.m_usCode);
    }
    const bool bHasSpeeds = m_pfRotationSpeeds && m_usVertices > 0;
    NiStreamSaveBinary(kStream, bHasSpeeds);
    if (bHasSpeeds) {
        NiStreamSaveBinary(kStream, static_cast<const float*>(m_pfRotationSpeeds), m_usVertices);
    }
    NiStreamSaveBinary(kStream, m_usAddedParticles);
    NiStreamSaveBinary(kStream, m_usAddedParticlesBase);
}

bool NiPSysData::IsEqual(NiObject* pkObject) {
    if (!NiParticlesData::IsEqual(pkObject) || !NiIsKindOf<NiPSysData>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysData*>(pkObject);
    if ((m_pfRotationSpeeds == nullptr) != (pkOther->m_pfRotationSpeeds == nullptr)) {
        return false;
    }
    using ni_engine_arrays::SameArrays;
    if (m_usActiveVertices > 0 &&
        (!SameArrays(m_pkParticleInfo, pkOther->m_pkParticleInfo, m_usActiveVertices) ||
         !SameArrays(m_pfRotationSpeeds, pkOther->m_pfRotationSpeeds, m_usActiveVertices))) {
        return false;
    }
    return m_usAddedParticles == pkOther->m_usAddedParticles &&
           m_usAddedParticlesBase == pkOther->m_usAddedParticlesBase;
}

void NiPSysData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiParticlesData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringPointer("m_pkParticleInfo", m_pkParticleInfo));
    pkStrings->Add(NiGetViewerStringPointer("m_pfRotationSpeeds", m_pfRotationSpeeds));
    pkStrings->Add(NiAllocFormat("%s = %hu", "NumAddedParticles", m_usAddedParticles));
    pkStrings->Add(NiAllocFormat("%s = %hu", "AddedParticlesBase", m_usAddedParticlesBase));
}
