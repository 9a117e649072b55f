#include "engine/collision/ni_bounding_volume.h"

#include "engine/main/ni_scalar_math.h"
#include "engine/main/ni_transform.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Union nesting of the record being read (loads run one at a time per thread).
thread_local std::uint32_t tl_uiUnionDepth = 0;

NiBoundingVolume* LoadOfKind(NiStream& kStream, std::int32_t iType) {
    NiBoundingVolume* pkVolume = nullptr;
    switch (iType) {
        case NiBoundingVolume::SPHERE_BV:
            pkVolume = new NiSphereBV;
            break;
        case NiBoundingVolume::BOX_BV:
            pkVolume = new NiBoxBV;
            break;
        case NiBoundingVolume::CAPSULE_BV:
            pkVolume = new NiCapsuleBV;
            break;
        case NiBoundingVolume::LOZENGE_BV: {
            // Three points and three floats; the first point and the last
            // float make a sphere.
            NiPoint3 akPoints[3];
            for (NiPoint3& kPoint : akPoints) {
                kPoint.LoadBinary(kStream);
            }
            float afValues[3] = {0.0f, 0.0f, 0.0f};
            NiStreamLoadBinary(kStream, afValues, 3);
            return new NiSphereBV(akPoints[0], afValues[2]);
        }
        case NiBoundingVolume::UNION_BV:
            pkVolume = new NiUnionBV;
            break;
        case NiBoundingVolume::HALFSPACE_BV:
            pkVolume = new NiHalfSpaceBV;
            break;
        default:
            return nullptr;
    }
    pkVolume->LoadBinary(kStream);
    return pkVolume;
}

void AddKindLine(const char* pcPrefix, const char* pcKind, NiViewerStringsArray* pkStrings) {
    pkStrings->Add(NiAllocFormat("%s = %s", pcPrefix, pcKind));
}

}  // namespace

void NiBoundingVolume::SaveBinary(NiStream& kStream) const {
    const std::int32_t iType = Type();
    NiStreamSaveBinary(kStream, iType);
}

NiBoundingVolume* NiBoundingVolume::CreateFromStream(NiStream& kStream) {
    std::int32_t iType = -1;
    NiStreamLoadBinary(kStream, iType);
    if (kStream.HasLoadFailed()) {
        return nullptr;
    }
    NiBoundingVolume* pkVolume = LoadOfKind(kStream, iType);
    if (pkVolume != nullptr && kStream.HasLoadFailed()) {
        delete pkVolume;
        return nullptr;
    }
    return pkVolume;
}

// ---- sphere

void NiSphereBV::LoadBinary(NiStream& kStream) {
    m_kCenter.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fRadius);
}

void NiSphereBV::SaveBinary(NiStream& kStream) const {
    NiBoundingVolume::SaveBinary(kStream);
    m_kCenter.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fRadius);
}

void NiSphereBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) {
    if (kModel.Type() != SPHERE_BV) {
        return;
    }
    const auto& kSphere = static_cast<const NiSphereBV&>(kModel);
    m_kCenter = kWorld * kSphere.m_kCenter;
    m_fRadius = kWorld.m_fScale * kSphere.m_fRadius;
}

void NiSphereBV::Copy(const NiBoundingVolume& kOther) {
    if (kOther.Type() != SPHERE_BV) {
        return;
    }
    const auto& kSphere = static_cast<const NiSphereBV&>(kOther);
    m_kCenter = kSphere.m_kCenter;
    m_fRadius = kSphere.m_fRadius;
}

bool NiSphereBV::operator==(const NiBoundingVolume& kOther) const {
    if (kOther.Type() != SPHERE_BV) {
        return false;
    }
    const auto& kSphere = static_cast<const NiSphereBV&>(kOther);
    return m_kCenter == kSphere.m_kCenter && m_fRadius == kSphere.m_fRadius;
}

void NiSphereBV::AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const {
    AddKindLine(pcPrefix, "SPHERE_BV", pkStrings);
    pkStrings->Add(NiGetViewerStringPoint("     center", m_kCenter.x, m_kCenter.y, m_kCenter.z));
    // Cut to hundredths; a radius no integer holds is shown as it is.
    float fShown = m_fRadius;
    if (std::fabs(m_fRadius) < 2.0e7f) {
        fShown = static_cast<float>(static_cast<std::int32_t>(m_fRadius * 100.0f)) / 100.0f;
    }
    pkStrings->Add(NiAllocFormat("     radius = %g", static_cast<double>(fShown)));
}

// ---- box

void NiBoxBV::SaveBinary(NiStream& kStream) const {
    NiBoundingVolume::SaveBinary(kStream);
    m_kBox.SaveBinary(kStream);
}

void NiBoxBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) {
    if (kModel.Type() != BOX_BV) {
        return;
    }
    NiBox akPair[2] = {static_cast<const NiBoxBV&>(kModel).m_kBox, m_kBox};
    NiBox::UpdateWorld(akPair, kWorld);
    m_kBox = akPair[1];
}

void NiBoxBV::Copy(const NiBoundingVolume& kOther) {
    if (kOther.Type() == BOX_BV) {
        m_kBox = static_cast<const NiBoxBV&>(kOther).m_kBox;
    }
}

bool NiBoxBV::operator==(const NiBoundingVolume& kOther) const {
    return kOther.Type() == BOX_BV && m_kBox == static_cast<const NiBoxBV&>(kOther).m_kBox;
}

void NiBoxBV::AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const {
    AddKindLine(pcPrefix, "BOX_BV", pkStrings);
}

// ---- capsule

NiCapsuleBV::NiCapsuleBV(float fRadius, float fExtent, const NiPoint3& kCenter, const NiPoint3& kAxis)
    : m_kCenter(kCenter), m_kAxis(kAxis), m_fExtent(fExtent), m_fRadius(fRadius) {
    ComputeSegment();
}

void NiCapsuleBV::ComputeSegment() {
    const float fHalf = m_fExtent - m_fRadius;
    m_kSegOrigin = m_kCenter - m_kAxis * fHalf;
    m_kSegDirection = m_kAxis * (2.0f * fHalf);
}

void NiCapsuleBV::LoadBinary(NiStream& kStream) {
    m_kCenter.LoadBinary(kStream);
    m_kAxis.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fExtent);
    NiStreamLoadBinary(kStream, m_fRadius);
    ComputeSegment();
}

void NiCapsuleBV::SaveBinary(NiStream& kStream) const {
    NiBoundingVolume::SaveBinary(kStream);
    m_kCenter.SaveBinary(kStream);
    m_kAxis.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fExtent);
    NiStreamSaveBinary(kStream, m_fRadius);
}

void NiCapsuleBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) {
    if (kModel.Type() != CAPSULE_BV) {
        return;
    }
    const auto& kCapsule = static_cast<const NiCapsuleBV&>(kModel);
    m_kCenter = kWorld * kCapsule.m_kCenter;
    m_kAxis = kWorld.m_Rotate * kCapsule.m_kAxis;
    m_fExtent = kWorld.m_fScale * kCapsule.m_fExtent;
    m_fRadius = kWorld.m_fScale * kCapsule.m_fRadius;
    ComputeSegment();
}

void NiCapsuleBV::Copy(const NiBoundingVolume& kOther) {
    if (kOther.Type() != CAPSULE_BV) {
        return;
    }
    const auto& kCapsule = static_cast<const NiCapsuleBV&>(kOther);
    m_kCenter = kCapsule.m_kCenter;
    m_kAxis = kCapsule.m_kAxis;
    m_fExtent = kCapsule.m_fExtent;
    m_fRadius = kCapsule.m_fRadius;
    ComputeSegment();
}

bool NiCapsuleBV::operator==(const NiBoundingVolume& kOther) const {
    if (kOther.Type() != CAPSULE_BV) {
        return false;
    }
    const auto& kCapsule = static_cast<const NiCapsuleBV&>(kOther);
    return m_kSegOrigin == kCapsule.m_kSegOrigin && m_kSegDirection == kCapsule.m_kSegDirection &&
           m_fRadius == kCapsule.m_fRadius;
}

void NiCapsuleBV::AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const {
    AddKindLine(pcPrefix, "CAPSULE_BV", pkStrings);
}

// ---- half-space

bool NiHalfSpaceBV::SetPlane(const NiPlane& kPlane) {
    NiPoint3 kNormal = kPlane.GetNormal();
    const float fLength = kNormal.Unitize();
    if (!(fLength > 1e-6f)) {
        return false;
    }
    m_kPlane = NiPlane(kNormal, kPlane.GetConstant() / fLength);
    return true;
}

void NiHalfSpaceBV::LoadBinary(NiStream& kStream) {
    NiPlane kPlane;
    kPlane.LoadBinary(kStream);
    m_kCenter.LoadBinary(kStream);
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (!(kPlane.GetNormal().Length() > 1e-6f)) {
        kStream.SetLoadFailed("half-space volume with a zero normal");
        return;
    }
    m_kPlane = kPlane;
}

void NiHalfSpaceBV::SaveBinary(NiStream& kStream) const {
    NiBoundingVolume::SaveBinary(kStream);
    m_kPlane.SaveBinary(kStream);
    m_kCenter.SaveBinary(kStream);
}

void NiHalfSpaceBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) {
    if (kModel.Type() != HALFSPACE_BV) {
        return;
    }
    const NiPlane& kModelPlane = static_cast<const NiHalfSpaceBV&>(kModel).m_kPlane;
    const NiPoint3 kNormal = kWorld.m_Rotate * kModelPlane.GetNormal();
    m_kPlane =
        NiPlane(kNormal, kWorld.m_Translate.Dot(kNormal) + kWorld.m_fScale * kModelPlane.GetConstant());
}

NiBoundingVolume* NiHalfSpaceBV::Clone() const {
    auto* pkClone = new NiHalfSpaceBV;
    pkClone->SetPlane(m_kPlane);
    pkClone->m_kCenter = m_kCenter;
    return pkClone;
}

void NiHalfSpaceBV::Copy(const NiBoundingVolume& kOther) {
    if (kOther.Type() == HALFSPACE_BV) {
        SetPlane(static_cast<const NiHalfSpaceBV&>(kOther).m_kPlane);
    }
}

bool NiHalfSpaceBV::operator==(const NiBoundingVolume& kOther) const {
    return kOther.Type() == HALFSPACE_BV && m_kPlane == static_cast<const NiHalfSpaceBV&>(kOther).m_kPlane;
}

void NiHalfSpaceBV::AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const {
    AddKindLine(pcPrefix, "HALFSPACE_BV", pkStrings);
}

// ---- union

void NiUnionBV::AddBoundingVolume(NiBoundingVolume* pkVolume) {
    if (pkVolume == nullptr) {
        return;
    }
    for (NiBoundingVolume* pkChild : m_kChildren) {
        if (pkChild == pkVolume) {
            return;
        }
    }
    for (NiBoundingVolume*& pkSlot : m_kChildren) {
        if (pkSlot == nullptr) {
            pkSlot = pkVolume;
            return;
        }
    }
    m_kChildren.push_back(pkVolume);
}

void NiUnionBV::RemoveAllBoundingVolumes() {
    for (NiBoundingVolume*& pkChild : m_kChildren) {
        delete pkChild;
        pkChild = nullptr;
    }
    m_kChildren.clear();
}

void NiUnionBV::LoadBinary(NiStream& kStream) {
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    // Every child record holds at least its 4-byte tag.
    if (kStream.HasLoadFailed() || !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 4u)) {
        return;
    }
    if (tl_uiUnionDepth >= MAX_UNION_DEPTH) {
        kStream.SetLoadFailed("union volume nested deeper than %u", MAX_UNION_DEPTH);
        return;
    }
    ++tl_uiUnionDepth;
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        AddBoundingVolume(CreateFromStream(kStream));
    }
    --tl_uiUnionDepth;
}

void NiUnionBV::SaveBinary(NiStream& kStream) const {
    NiBoundingVolume::SaveBinary(kStream);
    // The count is that of the records that follow: empty slots are skipped.
    std::uint32_t uiCount = 0;
    for (const NiBoundingVolume* pkChild : m_kChildren) {
        uiCount += pkChild != nullptr ? 1u : 0u;
    }
    NiStreamSaveBinary(kStream, uiCount);
    for (const NiBoundingVolume* pkChild : m_kChildren) {
        if (pkChild != nullptr) {
            pkChild->SaveBinary(kStream);
        }
    }
}

void NiUnionBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) {
    if (kModel.Type() != UNION_BV) {
        return;
    }
    const auto& kUnion = static_cast<const NiUnionBV&>(kModel);
    const std::size_t stCount = std::min(m_kChildren.size(), kUnion.m_kChildren.size());
    for (std::size_t i = 0; i < stCount; ++i) {
        if (m_kChildren[i] != nullptr && kUnion.m_kChildren[i] != nullptr) {
            m_kChildren[i]->UpdateWorldData(*kUnion.m_kChildren[i], kWorld);
        }
    }
}

NiBoundingVolume* NiUnionBV::Create() const {
    auto* pkUnion = new NiUnionBV;
    for (const NiBoundingVolume* pkChild : m_kChildren) {
        pkUnion->m_kChildren.push_back(pkChild != nullptr ? pkChild->Create() : nullptr);
    }
    return pkUnion;
}

NiBoundingVolume* NiUnionBV::Clone() const {
    auto* pkUnion = new NiUnionBV;
    pkUnion->m_kChildren.reserve(m_kChildren.size());
    for (const NiBoundingVolume* pkChild : m_kChildren) {
        pkUnion->m_kChildren.push_back(pkChild != nullptr ? pkChild->Clone() : nullptr);
    }
    return pkUnion;
}

void NiUnionBV::Copy(const NiBoundingVolume& kOther) {
    if (kOther.Type() != UNION_BV || &kOther == this) {
        return;
    }
    const auto& kUnion = static_cast<const NiUnionBV&>(kOther);
    RemoveAllBoundingVolumes();
    m_kChildren.resize(kUnion.m_kChildren.size(), nullptr);
    for (std::size_t i = 0; i < kUnion.m_kChildren.size(); ++i) {
        if (const NiBoundingVolume* pkChild = kUnion.m_kChildren[i]) {
            NiBoundingVolume* pkNew = pkChild->Create();
            pkNew->Copy(*pkChild);
            m_kChildren[i] = pkNew;
        }
    }
}

bool NiUnionBV::operator==(const NiBoundingVolume& kOther) const {
    if (kOther.Type() != UNION_BV) {
        return false;
    }
    const auto& kUnion = static_cast<const NiUnionBV&>(kOther);
    if (m_kChildren.size() != kUnion.m_kChildren.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_kChildren.size(); ++i) {
        const NiBoundingVolume* pkA = m_kChildren[i];
        const NiBoundingVolume* pkB = kUnion.m_kChildren[i];
        if (pkA == nullptr || pkB == nullptr) {
            if (pkA != pkB) {
                return false;
            }
        } else if (*pkA != *pkB) {
            return false;
        }
    }
    return true;
}

void NiUnionBV::AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const {
    AddKindLine(pcPrefix, "UNION_BV", pkStrings);
    for (std::size_t i = 0; i < m_kChildren.size(); ++i) {
        if (m_kChildren[i] != nullptr) {
            char acLabel[32];
            NiSprintf(acLabel, sizeof(acLabel), "   child %i", static_cast<int>(i));
            m_kChildren[i]->AddViewerStrings(acLabel, pkStrings);
        }
    }
}
