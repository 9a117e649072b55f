#include "engine/animation/key_interpolators.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/main/viewer_strings_math.h"

#include <cfloat>

// ---- the shared single-channel body

template <class Traits, class Data>
bool NiTKeyInterpolator<Traits, Data>::UpdateValue(float fTime, Value& kOut) {
    if (fTime == m_fLastTime) {
        kOut = m_kValue;
        return Traits::IsValid(m_kValue);
    }
    if (m_spData && m_spData->GetNumKeys() > 0) {
        m_kValue = Traits::Evaluate(fTime, m_spData->GetKeys(), m_spData->GetKeyType(),
                                    m_spData->GetNumKeys(), m_uiCachedIndex, m_spData->GetKeySize());
    }
    if (!Traits::IsValid(m_kValue)) {
        return false;
    }
    kOut = m_kValue;
    m_fLastTime = fTime;
    return true;
}

template <class Traits, class Data>
void NiTKeyInterpolator<Traits, Data>::Collapse() {
    if (!m_spData) {
        return;
    }
    std::uint32_t uiNumKeys = m_spData->GetNumKeys();
    if (uiNumKeys == 0) {
        m_spData = nullptr;
        m_kValue = Traits::Invalid();
        return;
    }
    NiAnimationKey::KeyType eType = m_spData->GetKeyType();
    if (!IsCollapsible(eType)) {
        return;
    }
    Value kFirst = Traits::KeyValue(m_spData->GetKeyAt(0));
    if (uiNumKeys > 1) {
        if (eType != NiAnimationKey::LINKEY && eType != NiAnimationKey::HOLDKEY) {
            return;
        }
        for (std::uint32_t i = 1; i < uiNumKeys; ++i) {
            if (!(Traits::KeyValue(m_spData->GetKeyAt(i)) == kFirst)) {
                return;
            }
        }
    }
    m_spData = nullptr;
    m_kValue = kFirst;
}

template <class Traits, class Data>
void NiTKeyInterpolator<Traits, Data>::GuaranteeTimeRange(float fStart, float fEnd) {
    if (m_spData) {
        m_spData->GuaranteeKeysAtStartAndEnd(fStart, fEnd);
    }
}

template <class Traits, class Data>
NiInterpolator* NiTKeyInterpolator<Traits, Data>::GetSequenceInterpolator(float fStart, float fEnd) {
    auto* pkClone = static_cast<NiTKeyInterpolator*>(NiInterpolator::GetSequenceInterpolator(fStart, fEnd));
    if (pkClone && m_spData) {
        pkClone->m_spData = m_spData->GetSequenceData(fStart, fEnd);
        pkClone->m_uiCachedIndex = 0;
    }
    return pkClone;
}

template <class Traits, class Data>
bool NiTKeyInterpolator<Traits, Data>::RegisterStreamables(NiStream& kStream) {
    if (!NiKeyBasedInterpolator::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spData) {
        m_spData->RegisterStreamables(kStream);
    }
    return true;
}

template <class Traits, class Data>
void NiTKeyInterpolator<Traits, Data>::CopyMembers(NiTKeyInterpolator* pkDest, NiCloningProcess& kCloning) {
    NiKeyBasedInterpolator::CopyMembers(pkDest, kCloning);
    pkDest->m_kValue = m_kValue;
    pkDest->m_spData = m_spData;
    pkDest->m_uiCachedIndex = m_uiCachedIndex;
}

template <class Traits, class Data>
void NiTKeyInterpolator<Traits, Data>::LoadDataLink(NiStream& kStream) {
    m_spData = NiReadLinkOfKind<Data>(kStream);
}

template <class Traits, class Data>
bool NiTKeyInterpolator<Traits, Data>::IsDataEqual(NiTKeyInterpolator* pkOther) const {
    if (!m_spData || !pkOther->m_spData) {
        return !m_spData && !pkOther->m_spData;
    }
    return m_spData->IsEqual(pkOther->m_spData);
}

template class NiTKeyInterpolator<NiFloatInterpValue, NiFloatData>;
template class NiTKeyInterpolator<NiPoint3InterpValue, NiPosData>;
template class NiTKeyInterpolator<NiQuaternionInterpValue, NiRotData>;
template class NiTKeyInterpolator<NiColorInterpValue, NiColorData>;
template class NiTKeyInterpolator<NiBoolInterpValue, NiBoolData>;

// ---- NiFloatInterpolator

NiImplementRTTI(NiFloatInterpolator, NiKeyBasedInterpolator);
NiImplementCreateObject(NiFloatInterpolator);

bool NiFloatInterpolator::ReplaceKeys(NiFloatKey* pkKeys, std::uint32_t uiNumKeys,
                                      NiAnimationKey::KeyType eType) {
    if (uiNumKeys == 0 || !pkKeys) {
        if (m_spData) {
            m_spData->ReplaceKeys(nullptr, 0, NiAnimationKey::NULLKEY);
        }
        return true;
    }
    if (!NiKeyOperations::HasRecord(NiAnimationKey::FLOATKEY, eType)) {
        return false;
    }
    if (!m_spData) {
        m_spData = new NiFloatData;
    }
    m_uiCachedIndex = 0;
    return m_spData->ReplaceKeys(pkKeys, uiNumKeys, eType);
}

NiObject* NiFloatInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiFloatInterpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiFloatInterpolator::LoadBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_kValue);
    LoadDataLink(kStream);
}

void NiFloatInterpolator::SaveBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_kValue);
    kStream.SaveLinkID(m_spData);
}

bool NiFloatInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiKeyBasedInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiFloatInterpolator*>(pkObject);
    return m_kValue == pkOther->m_kValue && IsDataEqual(pkOther);
}

void NiFloatInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiKeyBasedInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiFloatInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("m_fFloatValue", m_kValue));
    pkStrings->Add(NiGetViewerStringPointer("m_spFloatData", m_spData.Get()));
}

// ---- NiPoint3Interpolator

NiImplementRTTI(NiPoint3Interpolator, NiKeyBasedInterpolator);
NiImplementCreateObject(NiPoint3Interpolator);

NiObject* NiPoint3Interpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPoint3Interpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiPoint3Interpolator::LoadBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::LoadBinary(kStream);
    m_kValue.LoadBinary(kStream);
    LoadDataLink(kStream);
}

void NiPoint3Interpolator::SaveBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::SaveBinary(kStream);
    m_kValue.SaveBinary(kStream);
    kStream.SaveLinkID(m_spData);
}

bool NiPoint3Interpolator::IsEqual(NiObject* pkObject) {
    if (!NiKeyBasedInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPoint3Interpolator*>(pkObject);
    return m_kValue == pkOther->m_kValue && IsDataEqual(pkOther);
}

void NiPoint3Interpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiKeyBasedInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPoint3Interpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerString("m_kPoint3Value", m_kValue));
    pkStrings->Add(NiGetViewerStringPointer("m_spPoint3Data", m_spData.Get()));
}

// ---- NiQuaternionInterpolator

NiImplementRTTI(NiQuaternionInterpolator, NiKeyBasedInterpolator);
NiImplementCreateObject(NiQuaternionInterpolator);

namespace key_interpolators_detail {

// The earliest first and latest last key time of the axes of an Euler key.
bool EulerTimeRange(NiAnimationKey* pkKeys, float& fBegin, float& fEnd) {
    auto* pkEuler = static_cast<NiEulerAnglesKey*>(pkKeys);
    bool bAny = false;
    for (std::uint32_t uiAxis = 0; uiAxis < 3; ++uiAxis) {
        std::uint32_t uiCount = pkEuler->m_auiNumKeys[uiAxis];
        if (uiCount == 0) {
            continue;
        }
        float fFirst = pkEuler->m_apkKeys[uiAxis]->m_fTime;
        float fLast =
            NiAnimationKey::GetKeyAt(pkEuler->m_apkKeys[uiAxis], uiCount - 1, pkEuler->m_aucKeySize[uiAxis])
                ->m_fTime;
        if (!bAny || fFirst < fBegin) {
            fBegin = fFirst;
        }
        if (!bAny || fLast > fEnd) {
            fEnd = fLast;
        }
        bAny = true;
    }
    return bAny;
}

}  // namespace key_interpolators_detail

void NiQuaternionInterpolator::GetActiveTimeRange(float& fBegin, float& fEnd) const {
    fBegin = 0.0f;
    fEnd = 0.0f;
    if (!m_spData || m_spData->GetNumKeys() == 0) {
        return;
    }
    if (m_spData->GetKeyType() == NiAnimationKey::XYZKEY) {
        float fB = 0.0f;
        float fE = 0.0f;
        if (key_interpolators_detail::EulerTimeRange(m_spData->GetKeys(), fB, fE)) {
            fBegin = fB;
            fEnd = fE;
        }
        return;
    }
    fBegin = m_spData->GetKeyAt(0)->m_fTime;
    fEnd = m_spData->GetKeyAt(m_spData->GetNumKeys() - 1)->m_fTime;
}

NiObject* NiQuaternionInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiQuaternionInterpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiQuaternionInterpolator::LoadBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::LoadBinary(kStream);
    m_kValue.LoadBinary(kStream);
    LoadDataLink(kStream);
}

void NiQuaternionInterpolator::SaveBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::SaveBinary(kStream);
    kStream.WriteValues(&m_kValue.m_fW, 4, 4);
    kStream.SaveLinkID(m_spData);
}

bool NiQuaternionInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiKeyBasedInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiQuaternionInterpolator*>(pkObject);
    return m_kValue == pkOther->m_kValue && IsDataEqual(pkOther);
}

void NiQuaternionInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiKeyBasedInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiQuaternionInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(m_kValue.GetViewerString("m_kQuaternionValue"));
    pkStrings->Add(NiGetViewerStringPointer("m_spQuaternionData", m_spData.Get()));
}

// ---- NiColorInterpolator

NiImplementRTTI(NiColorInterpolator, NiKeyBasedInterpolator);
NiImplementCreateObject(NiColorInterpolator);

NiObject* NiColorInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiColorInterpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiColorInterpolator::LoadBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::LoadBinary(kStream);
    m_kValue.LoadBinary(kStream);
    LoadDataLink(kStream);
}

void NiColorInterpolator::SaveBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::SaveBinary(kStream);
    m_kValue.SaveBinary(kStream);
    kStream.SaveLinkID(m_spData);
}

bool NiColorInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiKeyBasedInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiColorInterpolator*>(pkObject);
    return m_kValue == pkOther->m_kValue && IsDataEqual(pkOther);
}

void NiColorInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiKeyBasedInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiColorInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerString("m_kColorValue", m_kValue));
    pkStrings->Add(NiGetViewerStringPointer("m_spColorData", m_spData.Get()));
}

// ---- NiBoolInterpolator

NiImplementRTTI(NiBoolInterpolator, NiKeyBasedInterpolator);
NiImplementCreateObject(NiBoolInterpolator);

bool NiBoolInterpolator::Update(float fTime, NiObjectNET*, bool& bValue) {
    std::uint8_t ucValue = NiBoolInterpValue::INVALID;
    bool bValid = UpdateValue(fTime, ucValue);
    bValue = bValid && ucValue == 1;
    return bValid;
}

NiObject* NiBoolInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBoolInterpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

// Any byte but 0 and 1 loads as the invalid value 2.
void NiBoolInterpolator::LoadBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::LoadBinary(kStream);
    std::uint8_t ucValue = NiBoolInterpValue::INVALID;
    kStream.ReadValues(&ucValue, 1, 1);
    m_kValue = ucValue <= 1 ? ucValue : NiBoolInterpValue::INVALID;
    LoadDataLink(kStream);
}

void NiBoolInterpolator::SaveBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::SaveBinary(kStream);
    kStream.WriteValues(&m_kValue, 1, 1);
    kStream.SaveLinkID(m_spData);
}

bool NiBoolInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiKeyBasedInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiBoolInterpolator*>(pkObject);
    return m_kValue == pkOther->m_kValue && IsDataEqual(pkOther);
}

void NiBoolInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiKeyBasedInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBoolInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_bBoolValue", m_kValue));
    pkStrings->Add(NiGetViewerStringPointer("m_spBoolData", m_spData.Get()));
}

// ---- NiTransformInterpolator

NiImplementRTTI(NiTransformInterpolator, NiKeyBasedInterpolator);
NiImplementCreateObject(NiTransformInterpolator);

void NiTransformInterpolator::SetTransformData(NiTransformData* pkData) {
    m_spTransformData = pkData;
    m_uiCachedPosIndex = 0;
    m_uiCachedRotIndex = 0;
    m_uiCachedScaleIndex = 0;
}

void NiTransformInterpolator::SetPoseTranslate(const NiPoint3& kTranslate) {
    if (m_spTransformData) {
        m_spTransformData->ReplacePosKeys(nullptr, 0, NiAnimationKey::NULLKEY);
    }
    m_kTransformValue.SetTranslate(kTranslate);
}

void NiTransformInterpolator::SetPoseRotate(const NiQuaternion& kRotate) {
    if (m_spTransformData) {
        m_spTransformData->ReplaceRotKeys(nullptr, 0, NiAnimationKey::NULLKEY);
    }
    m_kTransformValue.SetRotate(kRotate);
}

void NiTransformInterpolator::SetPoseScale(float fScale) {
    if (m_spTransformData) {
        m_spTransformData->ReplaceScaleKeys(nullptr, 0, NiAnimationKey::NULLKEY);
    }
    m_kTransformValue.SetScale(fScale);
}

void NiTransformInterpolator::SetPoseValue(const NiQuatTransform& kPose) {
    if (kPose.IsTranslateValid()) {
        SetPoseTranslate(kPose.GetTranslate());
    }
    if (kPose.IsRotateValid()) {
        SetPoseRotate(kPose.GetRotate());
    }
    if (kPose.IsScaleValid()) {
        SetPoseScale(kPose.GetScale());
    }
}

bool NiTransformInterpolator::Update(float fTime, NiObjectNET*, NiQuatTransform& kValue) {
    if (fTime == m_fLastTime) {
        kValue = m_kTransformValue;
        return !m_kTransformValue.IsTransformInvalid();
    }
    if (m_spTransformData) {
        NiTransformData* pkData = m_spTransformData;
        std::uint32_t uiNumKeys = 0;
        NiAnimationKey::KeyType eType = NiAnimationKey::NULLKEY;
        std::uint8_t ucSize = 0;
        NiAnimationKey* pkKeys = pkData->GetPosKeys(uiNumKeys, eType, ucSize);
        if (uiNumKeys > 0) {
            m_kTransformValue.m_kTranslate =
                NiEvaluatePoint3Keys(fTime, pkKeys, eType, uiNumKeys, m_uiCachedPosIndex, ucSize);
        }
        pkKeys = pkData->GetRotKeys(uiNumKeys, eType, ucSize);
        if (uiNumKeys > 0) {
            m_kTransformValue.m_kRotate =
                NiEvaluateRotationKeys(fTime, pkKeys, eType, uiNumKeys, m_uiCachedRotIndex, ucSize);
        }
        pkKeys = pkData->GetScaleKeys(uiNumKeys, eType, ucSize);
        if (uiNumKeys > 0) {
            m_kTransformValue.m_fScale =
                NiEvaluateFloatKeys(fTime, pkKeys, eType, uiNumKeys, m_uiCachedScaleIndex, ucSize);
        }
    }
    kValue = m_kTransformValue;
    if (m_kTransformValue.IsTransformInvalid()) {
        return false;
    }
    m_fLastTime = fTime;
    return true;
}

namespace key_interpolators_detail {

// Collapses one channel of the transform data: true with the constant value
// of its keys written to kValue (and the keys freed), false when the keys
// stay. An empty channel is freed too and answers false.
template <class Value, class GetValue>
bool CollapseChannel(NiKeyArray& kKeys, bool bNeverCollapse, Value& kValue, GetValue pfnValue) {
    std::uint32_t uiNumKeys = kKeys.GetNumKeys();
    if (uiNumKeys == 0) {
        kKeys.Replace(nullptr, 0, NiAnimationKey::NULLKEY);
        return false;
    }
    if (bNeverCollapse) {
        return false;
    }
    Value kFirst = pfnValue(kKeys.GetKeyAt(0));
    if (uiNumKeys > 1) {
        NiAnimationKey::KeyType eType = kKeys.GetKeyType();
        if (eType != NiAnimationKey::LINKEY && eType != NiAnimationKey::HOLDKEY) {
            return false;
        }
        for (std::uint32_t i = 1; i < uiNumKeys; ++i) {
            if (!(pfnValue(kKeys.GetKeyAt(i)) == kFirst)) {
                return false;
            }
        }
    }
    kKeys.Replace(nullptr, 0, NiAnimationKey::NULLKEY);
    kValue = kFirst;
    return true;
}

}  // namespace key_interpolators_detail

void NiTransformInterpolator::Collapse() {
    if (!m_spTransformData) {
        return;
    }
    using key_interpolators_detail::CollapseChannel;
    NiQuatTransform kNew;
    NiPoint3 kTranslate;
    if (CollapseChannel(m_spTransformData->GetPosKeyArray(), false, kTranslate,
                        [](NiAnimationKey* pk) { return static_cast<NiPositionKey*>(pk)->m_kPos; })) {
        kNew.SetTranslate(kTranslate);
    } else if (m_kTransformValue.IsTranslateValid()) {
        kNew.SetTranslate(m_kTransformValue.GetTranslate());
    }
    NiKeyArray& kRot = m_spTransformData->GetRotKeyArray();
    NiQuaternion kRotate;
    if (CollapseChannel(kRot, kRot.GetKeyType() == NiAnimationKey::XYZKEY, kRotate,
                        [](NiAnimationKey* pk) { return static_cast<NiRotationKey*>(pk)->m_kQuat; })) {
        kNew.SetRotate(kRotate);
    } else if (m_kTransformValue.IsRotateValid()) {
        kNew.SetRotate(m_kTransformValue.GetRotate());
    }
    float fScale = 0.0f;
    if (CollapseChannel(m_spTransformData->GetScaleKeyArray(), false, fScale,
                        [](NiAnimationKey* pk) { return static_cast<NiFloatKey*>(pk)->m_fValue; })) {
        kNew.SetScale(fScale);
    } else if (m_kTransformValue.IsScaleValid()) {
        kNew.SetScale(m_kTransformValue.GetScale());
    }
    if (m_spTransformData->GetNumPosKeys() == 0 && m_spTransformData->GetNumRotKeys() == 0 &&
        m_spTransformData->GetNumScaleKeys() == 0) {
        m_spTransformData = nullptr;
    }
    m_kTransformValue = kNew;
}

void NiTransformInterpolator::GetActiveTimeRange(float& fBegin, float& fEnd) const {
    fBegin = FLT_MAX;
    fEnd = -FLT_MAX;
    bool bAny = false;
    if (m_spTransformData) {
        const NiKeyArray* apkChannels[3] = {GetChannel(POSITION), GetChannel(ROTATION), GetChannel(SCALE)};
        for (const NiKeyArray* pkChannel : apkChannels) {
            std::uint32_t uiCount = pkChannel->GetNumKeys();
            if (uiCount == 0) {
                continue;
            }
            float fFirst = 0.0f;
            float fLast = 0.0f;
            if (pkChannel->GetContent() == NiAnimationKey::ROTKEY &&
                pkChannel->GetKeyType() == NiAnimationKey::XYZKEY) {
                if (!key_interpolators_detail::EulerTimeRange(pkChannel->GetKeys(), fFirst, fLast)) {
                    continue;
                }
            } else {
                fFirst = pkChannel->GetKeyAt(0)->m_fTime;
                fLast = pkChannel->GetKeyAt(uiCount - 1)->m_fTime;
            }
            fBegin = fFirst < fBegin ? fFirst : fBegin;
            fEnd = fLast > fEnd ? fLast : fEnd;
            bAny = true;
        }
    }
    if (!bAny) {
        fBegin = 0.0f;
        fEnd = 0.0f;
    }
}

void NiTransformInterpolator::GuaranteeTimeRange(float fStart, float fEnd) {
    if (m_spTransformData) {
        m_spTransformData->GuaranteeKeysAtStartAndEnd(fStart, fEnd);
    }
}

NiInterpolator* NiTransformInterpolator::GetSequenceInterpolator(float fStart, float fEnd) {
    auto* pkClone =
        static_cast<NiTransformInterpolator*>(NiInterpolator::GetSequenceInterpolator(fStart, fEnd));
    if (pkClone && m_spTransformData) {
        pkClone->SetTransformData(m_spTransformData->GetSequenceData(fStart, fEnd));
    }
    return pkClone;
}

const NiKeyArray* NiTransformInterpolator::GetChannel(std::uint16_t usChannel) const {
    if (!m_spTransformData) {
        return nullptr;
    }
    switch (usChannel) {
        case POSITION:
            return &m_spTransformData->GetPosKeyArray();
        case ROTATION:
            return &m_spTransformData->GetRotKeyArray();
        case SCALE:
            return &m_spTransformData->GetScaleKeyArray();
        default:
            return nullptr;
    }
}

std::uint32_t NiTransformInterpolator::GetKeyCount(std::uint16_t usChannel) const {
    const NiKeyArray* pk = GetChannel(usChannel);
    return pk ? pk->GetNumKeys() : 0;
}

NiAnimationKey::KeyType NiTransformInterpolator::GetKeyType(std::uint16_t usChannel) const {
    const NiKeyArray* pk = GetChannel(usChannel);
    return pk ? pk->GetKeyType() : NiAnimationKey::NULLKEY;
}

NiAnimationKey::KeyContent NiTransformInterpolator::GetKeyContent(std::uint16_t usChannel) const {
    switch (usChannel) {
        case POSITION:
            return NiAnimationKey::POSKEY;
        case ROTATION:
            return NiAnimationKey::ROTKEY;
        case SCALE:
            return NiAnimationKey::FLOATKEY;
        default:
            return NiAnimationKey::NUMKEYCONTENTS;
    }
}

NiAnimationKey* NiTransformInterpolator::GetKeyArray(std::uint16_t usChannel) const {
    const NiKeyArray* pk = GetChannel(usChannel);
    return pk ? pk->GetKeys() : nullptr;
}

std::uint8_t NiTransformInterpolator::GetKeyStride(std::uint16_t usChannel) const {
    const NiKeyArray* pk = GetChannel(usChannel);
    return pk ? pk->GetKeySize() : 0;
}

bool NiTransformInterpolator::GetChannelPosed(std::uint16_t usChannel) const {
    if (m_spTransformData && GetKeyCount(usChannel) != 0) {
        return false;
    }
    switch (usChannel) {
        case POSITION:
            return m_kTransformValue.IsTranslateValid();
        case ROTATION:
            return m_kTransformValue.IsRotateValid();
        case SCALE:
            return m_kTransformValue.IsScaleValid();
        default:
            return false;
    }
}

void NiTransformInterpolator::CopyMembers(NiTransformInterpolator* pkDest, NiCloningProcess& kCloning) {
    NiKeyBasedInterpolator::CopyMembers(pkDest, kCloning);
    pkDest->m_kTransformValue = m_kTransformValue;
    pkDest->m_spTransformData = m_spTransformData;
    pkDest->m_uiCachedPosIndex = m_uiCachedPosIndex;
    pkDest->m_uiCachedRotIndex = m_uiCachedRotIndex;
    pkDest->m_uiCachedScaleIndex = m_uiCachedScaleIndex;
}

NiObject* NiTransformInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiTransformInterpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiTransformInterpolator::LoadBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::LoadBinary(kStream);
    m_kTransformValue.LoadBinary(kStream);
    m_spTransformData = NiReadLinkOfKind<NiTransformData>(kStream);
}

bool NiTransformInterpolator::RegisterStreamables(NiStream& kStream) {
    if (!NiKeyBasedInterpolator::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spTransformData) {
        m_spTransformData->RegisterStreamables(kStream);
    }
    return true;
}

void NiTransformInterpolator::SaveBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::SaveBinary(kStream);
    m_kTransformValue.SaveBinary(kStream);
    kStream.SaveLinkID(m_spTransformData);
}

bool NiTransformInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiKeyBasedInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiTransformInterpolator*>(pkObject);
    if (m_kTransformValue != pkOther->m_kTransformValue) {
        return false;
    }
    if (!m_spTransformData || !pkOther->m_spTransformData) {
        return !m_spTransformData && !pkOther->m_spTransformData;
    }
    return m_spTransformData->IsEqual(pkOther->m_spTransformData);
}

void NiTransformInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiKeyBasedInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTransformInterpolator::ms_RTTI.GetName()));
    m_kTransformValue.GetViewerStrings(pkStrings);
    if (m_spTransformData) {
        m_spTransformData->GetViewerStrings(pkStrings);
    }
}
