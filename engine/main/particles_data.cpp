#include "engine/main/particles_data.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <new>

NiImplementRTTI(NiParticlesData, NiGeometryData);
NiImplementCreateObject(NiParticlesData);

namespace ni_particles_data {

template <class T>
void ReplaceArray(T*& pkHeld, T* pkNew) {
    if (pkHeld != pkNew) {
        NiFree(pkHeld);
        pkHeld = pkNew;
    }
}

// Reads a has byte and, when set, n elements of the given file size; null
// when absent or when the file cannot hold them (the load then fails).
template <class T>
T* LoadOptionalArray(NiStream& kStream, std::uint16_t usCount, std::uint32_t uiFileSize) {
    std::uint8_t ucHas = 0;
    NiStreamLoadBinary(kStream, ucHas);
    if (ucHas == 0 || usCount == 0 ||
        !kStream.CheckBytesLeft(static_cast<std::uint64_t>(usCount) * uiFileSize)) {
        return nullptr;
    }
    return ni_engine_arrays::NewArray<T>(usCount);
}

// Copies one element of a per-particle array over another; absent arrays
// are left alone.
template <class T>
void MoveInto(T* pkArray, std::uint16_t usTo, std::uint16_t usFrom) {
    if (pkArray) {
        pkArray[usTo] = pkArray[usFrom];
    }
}

float* FilledFloats(std::uint16_t usCount, float fValue) {
    float* pf = ni_engine_arrays::NewArray<float>(usCount);
    for (std::uint16_t i = 0; i < usCount; ++i) {
        pf[i] = fValue;
    }
    return pf;
}

}  // namespace ni_particles_data

using ni_engine_arrays::NewArray;
using ni_engine_arrays::SameArrays;
using ni_particles_data::LoadOptionalArray;
using ni_particles_data::ReplaceArray;

NiParticlesData::NiParticlesData() { SetConsistency(VOLATILE); }

NiParticlesData::~NiParticlesData() {
    NiFree(m_pfRadii);
    NiFree(m_pfSizes);
    NiFree(m_pkRotations);
    NiFree(m_pfRotationAngles);
    NiFree(m_pkRotationAxes);
}

void NiParticlesData::SetRadii(float* pfRadii) { ReplaceArray(m_pfRadii, pfRadii); }
void NiParticlesData::SetSizes(float* pfSizes) { ReplaceArray(m_pfSizes, pfSizes); }
void NiParticlesData::SetRotations(NiQuaternion* pkRotations) { ReplaceArray(m_pkRotations, pkRotations); }
void NiParticlesData::SetRotationAngles(float* pfAngles) { ReplaceArray(m_pfRotationAngles, pfAngles); }
void NiParticlesData::SetRotationAxes(NiPoint3* pkAxes) { ReplaceArray(m_pkRotationAxes, pkAxes); }

void NiParticlesData::SetActiveVertexCount(std::uint16_t usActive) {
    m_usActiveVertices = usActive > m_usVertices ? m_usVertices : usActive;
}

void NiParticlesData::RemoveParticle(std::uint16_t usIndex) {
    if (usIndex >= m_usActiveVertices) {
        return;
    }
    std::uint16_t usLast = static_cast<std::uint16_t>(m_usActiveVertices - 1);
    if (usIndex != usLast) {
        using ni_particles_data::MoveInto;
        MoveInto(m_pkVertex, usIndex, usLast);
        MoveInto(m_pkColor, usIndex, usLast);
        MoveInto(m_pkNormal, usIndex, usLast);
        MoveInto(m_pfRadii, usIndex, usLast);
        MoveInto(m_pfSizes, usIndex, usLast);
        MoveInto(m_pkRotations, usIndex, usLast);
        MoveInto(m_pfRotationAngles, usIndex, usLast);
        MoveInto(m_pkRotationAxes, usIndex, usLast);
    }
    m_usActiveVertices = usLast;
}

void NiParticlesData::LoadBinary(NiStream& kStream) {
    NiGeometryData::LoadBinary(kStream);
    SetRadii(nullptr);
    SetSizes(nullptr);
    SetRotations(nullptr);
    SetRotationAngles(nullptr);
    SetRotationAxes(nullptr);
    const std::uint16_t usCount = m_usVertices;

    m_pfRadii = LoadOptionalArray<float>(kStream, usCount, 4);
    if (m_pfRadii) {
        NiStreamLoadBinary(kStream, m_pfRadii, usCount);
    } else {
        m_pfRadii = ni_particles_data::FilledFloats(usCount, 1.0f);
    }

    std::uint16_t usActive = 0;
    NiStreamLoadBinary(kStream, usActive);
    if (usActive > usCount) {
        kStream.SetLoadFailed("particle data: %u live particles of %u", usActive, usCount);
        return;
    }
    m_usActiveVertices = usActive;

    m_pfSizes = LoadOptionalArray<float>(kStream, usCount, 4);
    if (m_pfSizes) {
        NiStreamLoadBinary(kStream, m_pfSizes, usCount);
    } else {
        m_pfSizes = ni_particles_data::FilledFloats(usCount, 1.0f);
    }

    m_pkRotations = LoadOptionalArray<NiQuaternion>(kStream, usCount, 16);
    for (std::uint16_t i = 0; m_pkRotations && i < usCount; ++i) {
        m_pkRotations[i].LoadBinary(kStream);
    }

    if (kStream.GetFileVersion() >= NiStream::GetVersion(10, 3, 0, 5)) {
        m_pfRotationAngles = LoadOptionalArray<float>(kStream, usCount, 4);
        if (m_pfRotationAngles) {
            NiStreamLoadBinary(kStream, m_pfRotationAngles, usCount);
        }
        m_pkRotationAxes = LoadOptionalArray<NiPoint3>(kStream, usCount, 12);
        for (std::uint16_t i = 0; m_pkRotationAxes && i < usCount; ++i) {
            m_pkRotationAxes[i].LoadBinary(kStream);
        }
    } else if (m_pkRotations) {
        // Older files keep quaternions only: today's form is angle and axis.
        m_pfRotationAngles = NewArray<float>(usCount);
        m_pkRotationAxes = NewArray<NiPoint3>(usCount);
        for (std::uint16_t i = 0; i < usCount; ++i) {
            m_pkRotations[i].ToAngleAxis(m_pfRotationAngles[i], m_pkRotationAxes[i]);
        }
        SetRotations(nullptr);
    }
}

void NiParticlesData::SaveBinary(NiStream& kStream) {
    NiGeometryData::SaveBinary(kStream);
    const std::uint16_t usCount = m_usVertices;
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_pfRadii ? 1 : 0));
    if (m_pfRadii) {
        NiStreamSaveBinary(kStream, static_cast<const float*>(m_pfRadii), usCount);
    }
    NiStreamSaveBinary(kStream, m_usActiveVertices);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_pfSizes ? 1 : 0));
    if (m_pfSizes) {
        NiStreamSaveBinary(kStream, static_cast<const float*>(m_pfSizes), usCount);
    }
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_pkRotations ? 1 : 0));
    for (std::uint16_t i = 0; m_pkRotations && i < usCount; ++i) {
        NiQuaternion kRotation = m_pkRotations[i];
        kRotation.SaveBinary(kStream);
    }
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_pfRotationAngles ? 1 : 0));
    if (m_pfRotationAngles) {
        NiStreamSaveBinary(kStream, static_cast<const float*>(m_pfRotationAngles), usCount);
    }
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_pkRotationAxes ? 1 : 0));
    for (std::uint16_t i = 0; m_pkRotationAxes && i < usCount; ++i) {
        m_pkRotationAxes[i].SaveBinary(kStream);
    }
}

bool NiParticlesData::IsEqual(NiObject* pkObject) {
    if (!NiGeometryData::IsEqual(pkObject) || !NiIsKindOf<NiParticlesData>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiParticlesData*>(pkObject);
    // Radii over the capacity, the rest over the live particles only.
    return SameArrays(m_pfRadii, pkOther->m_pfRadii, m_usVertices) &&
           SameArrays(m_pfSizes, pkOther->m_pfSizes, m_usActiveVertices) &&
           SameArrays(m_pkRotations, pkOther->m_pkRotations, m_usActiveVertices) &&
           SameArrays(m_pfRotationAngles, pkOther->m_pfRotationAngles, m_usActiveVertices) &&
           SameArrays(m_pkRotationAxes, pkOther->m_pkRotationAxes, m_usActiveVertices);
}

void NiParticlesData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiGeometryData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiParticlesData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringPointer("m_pfRadii", m_pfRadii));
    pkStrings->Add(NiGetViewerStringPointer("m_pfSizes", m_pfSizes));
    pkStrings->Add(NiGetViewerStringPointer("m_pkRotations", m_pkRotations));
    pkStrings->Add(NiGetViewerStringPointer("m_pfRotationAngles", m_pfRotationAngles));
    pkStrings->Add(NiGetViewerStringPointer("m_pkRotationAxes", m_pkRotationAxes));
}
