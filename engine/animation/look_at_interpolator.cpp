#include "engine/animation/look_at_interpolator.h"

#include "engine/main/av_object.h"
#include "engine/main/av_object_palette.h"
#include "engine/main/cloning_process.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_quaternion.h"
#include "engine/main/node.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <algorithm>
#include <cfloat>

NiImplementRTTI(NiLookAtInterpolator, NiInterpolator);
NiImplementCreateObject(NiLookAtInterpolator);

NiLookAtInterpolator::NiLookAtInterpolator(NiAVObject* pkLookAt, Axis eAxis, bool bTowardTarget)
    : m_usLookAtFlags(static_cast<std::uint16_t>((eAxis << AXIS_POS) | (bTowardTarget ? FLIP_MASK : 0))),
      m_pkLookAt(pkLookAt) {}

bool NiLookAtInterpolator::FailUpdate() {
    m_kTransformValue.SetTranslateValid(false);
    m_kTransformValue.SetRotateValid(false);
    m_kTransformValue.SetScaleValid(false);
    return false;
}

bool NiLookAtInterpolator::Update(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) {
    auto* pkObject = NiDynamicCast<NiAVObject>(pkTarget);
    if (!m_pkLookAt || !pkObject) {
        kValue.SetTranslateValid(false);
        kValue.SetRotateValid(false);
        kValue.SetScaleValid(false);
        return FailUpdate();
    }
    NiPoint3 kLookAt = m_pkLookAt->GetWorldTranslate();

    NiPoint3 kPos = pkObject->GetTranslate();
    if (NiInterpolator* pkTranslate = m_aspChannelInterps[TRANSLATE]) {
        if (!pkTranslate->Update(fTime, pkTarget, kPos)) {
            return FailUpdate();
        }
        m_kTransformValue.SetTranslate(kPos);
    }

    NiMatrix3 kParentRot;
    kParentRot.MakeIdentity();
    NiPoint3 kWorldPos = kPos;
    if (NiNode* pkParent = pkObject->GetParent()) {
        kParentRot = pkParent->GetWorldRotate();
        kWorldPos = pkParent->GetWorldTranslate() + (kParentRot * kPos) * pkParent->GetWorldScale();
    }

    NiMatrix3 kRot;
    kRot.MakeIdentity();
    NiPoint3 kDir = kLookAt - kWorldPos;
    if (kDir.SqrLength() >= 0.001f) {
        kDir.Unitize();
        NiPoint3 kRef = (kDir.z > 0.999f && kDir.z < 1.001f) || (kDir.z > -1.001f && kDir.z < -0.999f)
                            ? NiPoint3::UNIT_Y
                            : NiPoint3::UNIT_Z;
        NiPoint3 kUp = kRef - kDir * kDir.Dot(kRef);
        kUp.Unitize();
        if (!(m_usLookAtFlags & FLIP_MASK)) {
            kDir = kDir * -1.0f;
        }
        NiPoint3 kRight = kUp.Cross(kDir);
        NiMatrix3 kFrame;
        switch ((m_usLookAtFlags & AXIS_MASK) >> AXIS_POS) {
            case X:
                kFrame.SetCols(kDir, kUp, kRight * -1.0f);
                break;
            case Y:
                kFrame.SetCols(kRight, kDir, kUp * -1.0f);
                break;
            default:
                // Axis value 3 is not written by the file format; it follows Z.
                kFrame.SetCols(kRight, kUp, kDir);
                break;
        }
        kRot = kParentRot.TransposeProduct(kFrame);

        if (NiInterpolator* pkRoll = m_aspChannelInterps[ROLL]) {
            float fRoll = 0.0f;
            if (!pkRoll->Update(fTime, pkTarget, fRoll)) {
                return FailUpdate();
            }
            NiMatrix3 kRollRot;
            kRollRot.MakeZRotation(-fRoll);
            kRot = kRot * kRollRot;
        }
    }
    NiQuaternion kQuat;
    kQuat.FromRotation(kRot);
    m_kTransformValue.SetRotate(kQuat);

    if (NiInterpolator* pkScale = m_aspChannelInterps[SCALE]) {
        float fScale = 0.0f;
        if (!pkScale->Update(fTime, pkTarget, fScale)) {
            return FailUpdate();
        }
        m_kTransformValue.SetScale(fScale);
    }

    if (m_kTransformValue.IsTransformInvalid()) {
        kValue.SetTranslateValid(false);
        kValue.SetRotateValid(false);
        kValue.SetScaleValid(false);
        return false;
    }
    kValue = m_kTransformValue;
    m_fLastTime = fTime;
    return true;
}

void NiLookAtInterpolator::Collapse() {
    for (auto& spInterp : m_aspChannelInterps) {
        if (spInterp) {
            spInterp->Collapse();
        }
    }
}

void NiLookAtInterpolator::GetActiveTimeRange(float& fBegin, float& fEnd) const {
    fBegin = FLT_MAX;
    fEnd = -FLT_MAX;
    for (const auto& spInterp : m_aspChannelInterps) {
        if (!spInterp) {
            continue;
        }
        float fB = 0.0f;
        float fE = 0.0f;
        spInterp->GetActiveTimeRange(fB, fE);
        if (fB != fE) {
            fBegin = std::min(fBegin, fB);
            fEnd = std::max(fEnd, fE);
        }
    }
    if (fBegin == FLT_MAX && fEnd == -FLT_MAX) {
        fBegin = 0.0f;
        fEnd = 0.0f;
    }
}

void NiLookAtInterpolator::GuaranteeTimeRange(float fStart, float fEnd) {
    for (auto& spInterp : m_aspChannelInterps) {
        if (spInterp) {
            spInterp->GuaranteeTimeRange(fStart, fEnd);
        }
    }
}

NiInterpolator* NiLookAtInterpolator::GetSequenceInterpolator(float fStart, float fEnd) {
    auto* pkSeq = static_cast<NiLookAtInterpolator*>(NiInterpolator::GetSequenceInterpolator(fStart, fEnd));
    if (!pkSeq) {
        return nullptr;
    }
    for (std::uint32_t i = 0; i < 3; ++i) {
        if (m_aspChannelInterps[i]) {
            pkSeq->m_aspChannelInterps[i] = m_aspChannelInterps[i]->GetSequenceInterpolator(fStart, fEnd);
        }
    }
    return pkSeq;
}

bool NiLookAtInterpolator::ResolveDependencies(NiAVObjectPalette* pkPalette) {
    if (m_pkLookAt) {
        return true;
    }
    if (!pkPalette || !m_kTargetName.Exists()) {
        return false;
    }
    m_pkLookAt = pkPalette->LookUpObject(m_kTargetName);
    return m_pkLookAt != nullptr;
}

bool NiLookAtInterpolator::SetUpDependencies() {
    if (!m_pkLookAt) {
        // Already name-only.
        return m_kTargetName.Exists();
    }
    m_kTargetName = m_pkLookAt->GetName();
    if (!m_kTargetName.Exists()) {
        return false;
    }
    m_pkLookAt = nullptr;
    return true;
}

NiObject* NiLookAtInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiLookAtInterpolator;
    CopyMembers(pkClone, kCloning);
    pkClone->m_usLookAtFlags = m_usLookAtFlags;
    pkClone->m_pkLookAt = m_pkLookAt;
    pkClone->m_kTransformValue = m_kTransformValue;
    for (std::uint32_t i = 0; i < 3; ++i) {
        if (m_aspChannelInterps[i]) {
            pkClone->m_aspChannelInterps[i] = static_cast<NiInterpolator*>(m_aspChannelInterps[i]->Clone());
        }
    }
    return pkClone;
}

void NiLookAtInterpolator::ProcessClone(NiCloningProcess& kCloning) {
    NiInterpolator::ProcessClone(kCloning);
    NiObject* pkClone = nullptr;
    if (!kCloning.m_pkCloneMap->GetAt(this, pkClone) || !pkClone || pkClone == this) {
        return;
    }
    NiObject* pkLookAtClone = nullptr;
    if (m_pkLookAt && kCloning.m_pkCloneMap->GetAt(m_pkLookAt, pkLookAtClone) && pkLookAtClone) {
        static_cast<NiLookAtInterpolator*>(pkClone)->m_pkLookAt = NiDynamicCast<NiAVObject>(pkLookAtClone);
    }
}

void NiLookAtInterpolator::LoadBinary(NiStream& kStream) {
    NiInterpolator::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usLookAtFlags);
    m_pkLookAt = NiReadLinkOfKind<NiAVObject>(kStream);
    kStream.LoadSharedString(m_kTargetName);
    m_kTransformValue.LoadBinary(kStream);
    for (auto& spInterp : m_aspChannelInterps) {
        NiInterpolator* pkChannel = NiReadLinkOfKind<NiInterpolator>(kStream);
        // A channel that is this interpolator would hold itself (a counted
        // cycle that never ends): the file is damaged.
        if (pkChannel == this) {
            kStream.SetLoadFailed("a look-at interpolator drives its own channel");
            pkChannel = nullptr;
        }
        spInterp = pkChannel;
    }
}

bool NiLookAtInterpolator::RegisterStreamables(NiStream& kStream) {
    if (!NiInterpolator::RegisterStreamables(kStream)) {
        return false;
    }
    for (auto& spInterp : m_aspChannelInterps) {
        if (spInterp) {
            spInterp->RegisterStreamables(kStream);
        }
    }
    kStream.RegisterSaveString(m_kTargetName);
    return true;
}

void NiLookAtInterpolator::SaveBinary(NiStream& kStream) {
    NiInterpolator::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usLookAtFlags);
    kStream.SaveLinkID(m_pkLookAt);
    kStream.SaveSharedString(m_kTargetName);
    m_kTransformValue.SaveBinary(kStream);
    for (auto& spInterp : m_aspChannelInterps) {
        kStream.SaveLinkID(spInterp);
    }
}

bool NiLookAtInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiLookAtInterpolator*>(pkObject);
    auto Same = [](NiObject* pkA, NiObject* pkB) { return pkA && pkB ? pkA->IsEqual(pkB) : !pkA && !pkB; };
    if (m_usLookAtFlags != pkOther->m_usLookAtFlags || !Same(m_pkLookAt, pkOther->m_pkLookAt) ||
        m_kTransformValue != pkOther->m_kTransformValue) {
        return false;
    }
    for (std::uint32_t i = 0; i < 3; ++i) {
        if (!Same(m_aspChannelInterps[i], pkOther->m_aspChannelInterps[i])) {
            return false;
        }
    }
    return true;
}

void NiLookAtInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiLookAtInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringPointer("m_pkLookAt", m_pkLookAt));
    m_kTransformValue.GetViewerStrings(pkStrings);
    for (auto& spInterp : m_aspChannelInterps) {
        if (spInterp) {
            spInterp->GetViewerStrings(pkStrings);
        }
    }
}
