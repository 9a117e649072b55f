#include "engine/particles/psys_colliders.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_collider_manager.h"
#include "engine/particles/psys_helpers.h"
#include "engine/particles/psys_spawn_modifier.h"

#include <cmath>
#include <utility>
#include <vector>

NiImplementRTTI(NiPSysCollider, NiObject);
NiImplementRTTI(NiPSysPlanarCollider, NiPSysCollider);
NiImplementRTTI(NiPSysSphericalCollider, NiPSysCollider);
NiImplementCreateObject(NiPSysPlanarCollider);
NiImplementCreateObject(NiPSysSphericalCollider);

namespace ni_psys_colliders {

const char* ObjectName(const NiObjectNET* pkObject) {
    return pkObject && pkObject->GetName().Exists() ? pkObject->GetName().c_str() : "None";
}

bool SameOrBothNull(NiObject* pkA, NiObject* pkB) {
    if (!pkA || !pkB) {
        return !pkA && !pkB;
    }
    return pkA->IsEqual(pkB);
}

}  // namespace ni_psys_colliders

// ------------------------------------------------------------ chain

NiPSysCollider::~NiPSysCollider() {
    NiRefPtr<NiPSysCollider> spNext = std::move(m_spNext);
    while (spNext && spNext->GetRefCount() == 1) {
        NiRefPtr<NiPSysCollider> spAfter = std::move(spNext->m_spNext);
        spNext = std::move(spAfter);
    }
}

bool NiPSysCollider::SetNext(NiPSysCollider* pkNext) {
    for (const NiPSysCollider* pk = pkNext; pk; pk = pk->m_spNext) {
        if (pk == this) {
            return false;
        }
    }
    m_spNext = pkNext;
    return true;
}

NiPSysCollider* NiPSysCollider::Test(float fStartTime, float& rfEndTime, NiPSysData* pkData,
                                     std::uint16_t usIndex) {
    NiPSysCollider* pkWinner = nullptr;
    for (NiPSysCollider* pk = this; pk; pk = pk->m_spNext) {
        TestResult eResult = pk->TestShape(fStartTime, rfEndTime, pkData, usIndex);
        if (eResult == CONTACT) {
            return pk;
        }
        if (eResult == HIT) {
            pkWinner = pk;
        }
    }
    return pkWinner;
}

void NiPSysCollider::Resolve(float fTime, NiPSysData* pkData, std::uint16_t usIndex) {
    pkData->GetVertices()[usIndex] = m_kCollisionPoint;
    if (m_bSpawnOnCollide && m_pkSpawnModifier) {
        m_pkSpawnModifier->SpawnParticles(fTime, m_fCollisionTime, usIndex,
                                          m_pkManager ? m_pkManager->GetSystemPointer() : nullptr);
    }
    if (m_bDieOnCollide) {
        pkData->RemoveParticle(usIndex);
    }
}

void NiPSysCollider::UpdatePlacement() {
    for (NiPSysCollider* pk = this; pk; pk = pk->m_spNext) {
        pk->PlaceShape();
    }
}

NiTransform NiPSysCollider::GetSystemTransform() const {
    NiParticleSystem* pkSystem = m_pkManager ? m_pkManager->GetSystemPointer() : nullptr;
    return pkSystem ? pkSystem->GetWorldTransform() : NiTransform();
}

// ------------------------------------------------------------ object model

NiObject* NiPSysCollider::CreateClone(NiCloningProcess& kCloning) {
    NiPSysCollider* pkHead = nullptr;
    NiPSysCollider* pkTail = nullptr;
    for (NiPSysCollider* pk = this; pk; pk = pk->m_spNext) {
        NiPSysCollider* pkClone = pk->CreateShapeClone();
        pk->RegisterClone(kCloning, pkClone);
        pkClone->m_fBounce = pk->m_fBounce;
        pkClone->m_bSpawnOnCollide = pk->m_bSpawnOnCollide;
        pkClone->m_bDieOnCollide = pk->m_bDieOnCollide;
        pkClone->m_pkSpawnModifier = pk->m_pkSpawnModifier;
        pkClone->m_pkManager = pk->m_pkManager;
        pkClone->m_pkColliderObj = pk->m_pkColliderObj;
        if (pkTail) {
            pkTail->m_spNext = pkClone;
        } else {
            pkHead = pkClone;
        }
        pkTail = pkClone;
    }
    return pkHead;
}

void NiPSysCollider::ProcessClone(NiCloningProcess& kCloning) {
    for (NiPSysCollider* pk = this; pk; pk = pk->m_spNext) {
        pk->NiObject::ProcessClone(kCloning);
        auto* pkClone = static_cast<NiPSysCollider*>(NiPSysCloneOf(kCloning, pk));
        if (!pkClone || pkClone == pk) {
            continue;
        }
        pkClone->m_pkSpawnModifier =
            static_cast<NiPSysSpawnModifier*>(NiPSysClonedOrSame(kCloning, pk->m_pkSpawnModifier));
        pkClone->m_pkManager =
            static_cast<NiPSysColliderManager*>(NiPSysClonedOrSame(kCloning, pk->m_pkManager));
        pkClone->m_pkColliderObj =
            static_cast<NiAVObject*>(NiPSysClonedOrSame(kCloning, pk->m_pkColliderObj));
    }
}

void NiPSysCollider::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fBounce);
    NiStreamLoadBinary(kStream, m_bSpawnOnCollide);
    NiStreamLoadBinary(kStream, m_bDieOnCollide);
    kStream.ReadLinkID();  // spawn modifier
    kStream.ReadLinkID();  // manager
    kStream.ReadLinkID();  // next collider
    kStream.ReadLinkID();  // collider object
}

void NiPSysCollider::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    m_pkSpawnModifier = kStream.GetLinkedObject<NiPSysSpawnModifier>();
    m_pkManager = kStream.GetLinkedObject<NiPSysColliderManager>();
    NiPSysCollider* pkNext = kStream.GetLinkedObject<NiPSysCollider>();
    if (!SetNext(pkNext)) {
        kStream.SetLoadFailed("particle colliders linked in a loop");
    }
    m_pkColliderObj = kStream.GetLinkedObject<NiAVObject>();
}

void NiPSysCollider::AfterLink(NiStream& kStream) {
    NiObject::AfterLink(kStream);
    NiPSysCheckHeldObject(kStream, m_pkColliderObj, "particle collider object");
    if (m_pkSpawnModifier && !NiPSysIsHeldModifier(kStream, m_pkSpawnModifier)) {
        m_pkSpawnModifier = nullptr;
        kStream.SetLoadFailed("particle collider: spawn modifier of no system the file holds");
    }
    if (m_pkManager && !m_pkManager->HoldsCollider(this)) {
        m_pkManager = nullptr;
        kStream.SetLoadFailed("particle collider: manager that does not hold its chain");
    }
}

bool NiPSysCollider::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    for (NiPSysCollider* pk = m_spNext; pk && pk->NiObject::RegisterStreamables(kStream); pk = pk->m_spNext) {
    }
    return true;
}

void NiPSysCollider::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fBounce);
    NiStreamSaveBinary(kStream, m_bSpawnOnCollide);
    NiStreamSaveBinary(kStream, m_bDieOnCollide);
    kStream.SaveLinkID(m_pkSpawnModifier);
    kStream.SaveLinkID(m_pkManager);
    kStream.SaveLinkID(m_spNext);
    kStream.SaveLinkID(m_pkColliderObj);
}

bool NiPSysCollider::IsEqualShape(NiPSysCollider* pkOther) {
    using ni_psys_colliders::SameOrBothNull;
    return NiObject::IsEqual(pkOther) && m_fBounce == pkOther->m_fBounce &&
           m_bSpawnOnCollide == pkOther->m_bSpawnOnCollide && m_bDieOnCollide == pkOther->m_bDieOnCollide &&
           SameOrBothNull(m_pkSpawnModifier, pkOther->m_pkSpawnModifier) &&
           (m_pkManager == nullptr) == (pkOther->m_pkManager == nullptr) &&
           NiPSysSameSceneObject(m_pkColliderObj, pkOther->m_pkColliderObj);
}

bool NiPSysCollider::IsEqual(NiObject* pkObject) {
    auto* pkOther = NiDynamicCast<NiPSysCollider>(pkObject);
    NiPSysCollider* pk = this;
    for (; pk && pkOther; pk = pk->m_spNext, pkOther = pkOther->m_spNext) {
        if (!pk->IsEqualShape(pkOther)) {
            return false;
        }
    }
    return !pk && !pkOther;
}

void NiPSysCollider::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    // Each collider's head lines, then the chain's shape lines from the last
    // collider back.
    std::vector<NiPSysCollider*> kChain;
    for (NiPSysCollider* pk = this; pk; pk = pk->m_spNext) {
        kChain.push_back(pk);
    }
    for (NiPSysCollider* pk : kChain) {
        pk->NiObject::GetViewerStrings(pkStrings);
        pkStrings->Add(NiGetViewerStringHeader(NiPSysCollider::ms_RTTI.GetName()));
        pkStrings->Add(NiGetViewerStringFloat("Bounce", pk->m_fBounce));
        pkStrings->Add(NiGetViewerStringBool("Spawn on Collide", pk->m_bSpawnOnCollide));
        pkStrings->Add(NiGetViewerStringBool("Die on Collide", pk->m_bDieOnCollide));
        pkStrings->Add(NiGetViewerStringText(
            "Spawn Modifier", pk->m_pkSpawnModifier && pk->m_pkSpawnModifier->GetName().Exists()
                                  ? pk->m_pkSpawnModifier->GetName().c_str()
                                  : "None"));
        pkStrings->Add(NiGetViewerStringPointer("Manager", pk->m_pkManager));
    }
    for (auto it = kChain.rbegin(); it != kChain.rend(); ++it) {
        (*it)->AddShapeViewerStrings(pkStrings);
    }
}

// ------------------------------------------------------------ sphere

NiTransform NiPSysSphericalCollider::InvalidTransform() {
    NiTransform kTransform;
    kTransform.m_Rotate = NiMatrix3(0, 0, 0, 0, 0, 0, 0, 0, 0);
    kTransform.m_Translate = NiPoint3(0.0f, 0.0f, 0.0f);
    kTransform.m_fScale = -3.402823466e+38f;
    return kTransform;
}

NiPSysSphericalCollider::NiPSysSphericalCollider(float fBounce, float fRadius) : NiPSysCollider(fBounce) {
    if (fRadius >= 0.0f) {
        m_fRadius = fRadius;
    }
}

NiPSysCollider::TestResult NiPSysSphericalCollider::TestShape(float fStartTime, float& rfEndTime,
                                                              NiPSysData* pkData, std::uint16_t usIndex) {
    const NiPoint3& kPosition = pkData->GetVertices()[usIndex];
    const NiPoint3& kVelocity = pkData->GetParticleInfo()[usIndex].m_kVelocity;
    const NiPoint3 kOffset = kPosition - m_kCenter;
    const float fK = kOffset.SqrLength() - m_fScaledRadiusSqr;
    const bool bInside = fK < -0.001f;
    if (!bInside && fK <= 0.001f) {
        return NO_HIT;  // on the surface
    }
    const float fApproach = kOffset.Dot(kVelocity);
    const float fSpeedSqr = kVelocity.SqrLength();
    if ((!bInside && fApproach >= 0.0f) || fSpeedSqr == 0.0f) {
        return NO_HIT;
    }
    const float fClosest = -fApproach / fSpeedSqr;
    const float fMissSqr = (kPosition + kVelocity * fClosest - m_kCenter).SqrLength();
    if (!bInside && fMissSqr >= m_fScaledRadiusSqr) {
        return NO_HIT;
    }
    const float fHalf = std::sqrt((m_fScaledRadiusSqr - fMissSqr) / fSpeedSqr);
    const float fHit = bInside ? fClosest + fHalf : fClosest - fHalf;
    if (!(fHit < rfEndTime - fStartTime)) {
        return NO_HIT;
    }
    rfEndTime = fStartTime + fHit;
    SetCollision(kPosition + kVelocity * fHit, fStartTime + fHit);
    return HIT;
}

void NiPSysSphericalCollider::Resolve(float fTime, NiPSysData* pkData, std::uint16_t usIndex) {
    NiPoint3& kVelocity = pkData->GetParticleInfo()[usIndex].m_kVelocity;
    const NiPoint3 kNormal = (m_kCollisionPoint - m_kCenter) / m_fScaledRadius;
    kVelocity = (kVelocity - kNormal * (2.0f * kVelocity.Dot(kNormal))) * m_fBounce;
    NiPSysCollider::Resolve(fTime, pkData, usIndex);
}

void NiPSysSphericalCollider::PlaceShape() {
    const NiTransform kSystem = GetSystemTransform();
    const NiTransform kObject = m_pkColliderObj ? m_pkColliderObj->GetWorldTransform() : NiTransform();
    if (kObject == m_kLastObjectTransform && kSystem == m_kLastSystemTransform) {
        return;
    }
    const NiTransform kRelative = kSystem.Invert() * kObject;
    m_kCenter = kRelative.m_Translate;
    m_fScaledRadius = m_fRadius * kRelative.m_fScale;
    m_fScaledRadiusSqr = m_fScaledRadius * m_fScaledRadius;
    m_kLastObjectTransform = kObject;
    m_kLastSystemTransform = kSystem;
}

NiPSysCollider* NiPSysSphericalCollider::CreateShapeClone() {
    return new NiPSysSphericalCollider(1.0f, m_fRadius);
}

void NiPSysSphericalCollider::LoadBinary(NiStream& kStream) {
    NiPSysCollider::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fRadius);
}

void NiPSysSphericalCollider::SaveBinary(NiStream& kStream) {
    NiPSysCollider::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fRadius);
}

bool NiPSysSphericalCollider::IsEqualShape(NiPSysCollider* pkOther) {
    return NiPSysCollider::IsEqualShape(pkOther) && NiIsKindOf<NiPSysSphericalCollider>(pkOther) &&
           m_fRadius == static_cast<NiPSysSphericalCollider*>(pkOther)->m_fRadius;
}

void NiPSysSphericalCollider::AddShapeViewerStrings(NiViewerStringsArray* pkStrings) {
    pkStrings->Add(NiGetViewerStringHeader(NiPSysSphericalCollider::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("Collider Object", ni_psys_colliders::ObjectName(m_pkColliderObj)));
    pkStrings->Add(NiGetViewerStringFloat("Radius", m_fRadius));
}

// ------------------------------------------------------------ plane

NiPSysPlanarCollider::NiPSysPlanarCollider(float fBounce, float fWidth, float fHeight, const NiPoint3& kXAxis,
                                           const NiPoint3& kYAxis)
    : NiPSysCollider(fBounce), m_fWidth(fWidth), m_fHeight(fHeight), m_kXAxis(kXAxis), m_kYAxis(kYAxis) {}

bool NiPSysPlanarCollider::InRectangle(const NiPoint3& kPoint) const {
    const NiPoint3 kOffset = kPoint - m_kOrigin;
    const NiPoint3 kX = m_kRotation * m_kXAxis;
    const NiPoint3 kY = m_kRotation * m_kYAxis;
    return (kX * kOffset.Dot(kX)).SqrLength() < m_fHalfWidthSqr &&
           (kY * kOffset.Dot(kY)).SqrLength() < m_fHalfHeightSqr;
}

NiPSysCollider::TestResult NiPSysPlanarCollider::TestShape(float fStartTime, float& rfEndTime,
                                                           NiPSysData* pkData, std::uint16_t usIndex) {
    const NiPoint3& kPosition = pkData->GetVertices()[usIndex];
    const NiPoint3& kVelocity = pkData->GetParticleInfo()[usIndex].m_kVelocity;
    const float fStart = m_kNormal.Dot(kPosition) - m_fConstant;
    if (std::fabs(fStart) < 0.001f) {
        if (!InRectangle(kPosition)) {
            return NO_HIT;
        }
        rfEndTime = fStartTime;
        SetCollision(kPosition, fStartTime);
        return CONTACT;
    }
    const float fSpan = rfEndTime - fStartTime;
    const NiPoint3 kMove = kVelocity * fSpan;
    const float fAlong = m_kNormal.Dot(kMove);
    float fEnd = fStart + fAlong;
    if (std::fabs(fEnd) < 0.001f) {
        fEnd = 0.0f;
    }
    if (!(fStart * fEnd < 0.0f)) {
        return NO_HIT;
    }
    const float fHit = -fStart * fSpan / fAlong;
    NiPoint3 kPoint = kPosition + kVelocity * fHit;
    if ((m_kNormal.Dot(kPoint) - m_fConstant) * fStart < 0.0f) {
        // Rounding put the point on the far side: nudge it back.
        static const float s_fNudge = std::ldexp(1.0f, -21);
        const float fLargest =
            std::fmax(std::fabs(kPoint.x), std::fmax(std::fabs(kPoint.y), std::fabs(kPoint.z)));
        const NiPoint3 kShift = m_kNormal * (fLargest * s_fNudge);
        kPoint = fStart >= 0.0f ? kPoint + kShift : kPoint - kShift;
    }
    if (!InRectangle(kPoint)) {
        return NO_HIT;
    }
    rfEndTime = fStartTime + fHit;
    SetCollision(kPoint, fStartTime + fHit);
    return HIT;
}

void NiPSysPlanarCollider::Resolve(float fTime, NiPSysData* pkData, std::uint16_t usIndex) {
    NiPoint3& kVelocity = pkData->GetParticleInfo()[usIndex].m_kVelocity;
    const float fNormalSpeed = kVelocity.Dot(m_kNormal);
    if (m_fCollisionTime == fTime && fNormalSpeed < 0.001f) {
        kVelocity = kVelocity - m_kNormal * fNormalSpeed;  // slides along the plane
    } else {
        kVelocity = (kVelocity - m_kNormal * (2.0f * fNormalSpeed)) * m_fBounce;
    }
    NiPSysCollider::Resolve(fTime, pkData, usIndex);
}

void NiPSysPlanarCollider::PlaceShape() {
    const bool bPlaneZero = m_kNormal == NiPoint3(0.0f, 0.0f, 0.0f) && m_fConstant == 0.0f;
    const NiTransform kSystem = GetSystemTransform();
    if (!bPlaneZero && (!m_pkColliderObj || (m_pkColliderObj->GetWorldTransform() == m_kLastObjectTransform &&
                                             kSystem == m_kLastSystemTransform))) {
        return;
    }
    m_kOrigin = NiPoint3(0.0f, 0.0f, 0.0f);
    m_kRotation = NiMatrix3::IDENTITY;
    m_kNormal = NiPSysUnit(m_kXAxis.Cross(m_kYAxis));
    float fWidth = m_fWidth;
    float fHeight = m_fHeight;
    if (m_pkColliderObj) {
        m_kLastObjectTransform = m_pkColliderObj->GetWorldTransform();
        m_kLastSystemTransform = kSystem;
        const NiTransform kRelative = kSystem.Invert() * m_kLastObjectTransform;
        m_kOrigin = kRelative.m_Translate;
        m_kRotation = kRelative.m_Rotate;
        m_kNormal = NiPSysUnit(m_kRotation * m_kNormal);
        fWidth *= kRelative.m_fScale;
        fHeight *= kRelative.m_fScale;
    }
    m_fHalfWidthSqr = (fWidth * 0.5f) * (fWidth * 0.5f);
    m_fHalfHeightSqr = (fHeight * 0.5f) * (fHeight * 0.5f);
    m_fConstant = m_kNormal.Dot(m_kOrigin);
}

NiPSysCollider* NiPSysPlanarCollider::CreateShapeClone() {
    return new NiPSysPlanarCollider(1.0f, m_fWidth, m_fHeight, m_kXAxis, m_kYAxis);
}

void NiPSysPlanarCollider::LoadBinary(NiStream& kStream) {
    NiPSysCollider::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fWidth);
    NiStreamLoadBinary(kStream, m_fHeight);
    m_kXAxis.LoadBinary(kStream);
    m_kYAxis.LoadBinary(kStream);
}

void NiPSysPlanarCollider::SaveBinary(NiStream& kStream) {
    NiPSysCollider::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fWidth);
    NiStreamSaveBinary(kStream, m_fHeight);
    m_kXAxis.SaveBinary(kStream);
    m_kYAxis.SaveBinary(kStream);
}

bool NiPSysPlanarCollider::IsEqualShape(NiPSysCollider* pkOther) {
    if (!NiPSysCollider::IsEqualShape(pkOther) || !NiIsKindOf<NiPSysPlanarCollider>(pkOther)) {
        return false;
    }
    auto* pkPlane = static_cast<NiPSysPlanarCollider*>(pkOther);
    return m_fWidth == pkPlane->m_fWidth && m_fHeight == pkPlane->m_fHeight &&
           m_kXAxis == pkPlane->m_kXAxis && m_kYAxis == pkPlane->m_kYAxis;
}

void NiPSysPlanarCollider::AddShapeViewerStrings(NiViewerStringsArray* pkStrings) {
    pkStrings->Add(NiGetViewerStringHeader(NiPSysPlanarCollider::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("Collider Object", ni_psys_colliders::ObjectName(m_pkColliderObj)));
    pkStrings->Add(NiGetViewerStringFloat("Width", m_fWidth));
    pkStrings->Add(NiGetViewerStringFloat("Height", m_fHeight));
    pkStrings->Add(NiPSysPointLine("X-Axis", m_kXAxis));
    pkStrings->Add(NiPSysPointLine("Y-Axis", m_kYAxis));
}
