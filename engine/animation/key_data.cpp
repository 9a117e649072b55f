#include "engine/animation/key_data.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

// ---- NiKeyArray

bool NiKeyArray::Set(NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
    m_pkKeys = nullptr;
    m_uiNumKeys = 0;
    m_eType = NiAnimationKey::NULLKEY;
    m_ucKeySize = 0;
    if (!pkKeys || uiNumKeys == 0) {
        return true;
    }
    if (!NiKeyOperations::HasRecord(m_eContent, eType)) {
        return false;
    }
    m_pkKeys = pkKeys;
    m_uiNumKeys = uiNumKeys;
    m_eType = eType;
    m_ucKeySize = NiKeyOperations::KeySize(m_eContent, eType);
    return true;
}

bool NiKeyArray::Replace(NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
    if (m_pkKeys != pkKeys) {
        NiKeyOperations::FreeKeys(m_eContent, m_eType, m_pkKeys);
    }
    return Set(pkKeys, uiNumKeys, eType);
}

void NiKeyArray::Load(NiStream& kStream, bool bFillDerived, bool bTypeInFile,
                      NiAnimationKey::KeyType eTypeWithout) {
    Replace(nullptr, 0, NiAnimationKey::NULLKEY);
    std::uint32_t uiNumKeys = 0;
    NiStreamLoadBinary(kStream, uiNumKeys);
    if (uiNumKeys == 0 || kStream.HasLoadFailed()) {
        return;
    }
    std::uint32_t uiType = eTypeWithout;
    if (bTypeInFile) {
        NiStreamLoadBinary(kStream, uiType);
        if (kStream.HasLoadFailed()) {
            return;
        }
    }
    if (!NiKeyOperations::HasRecord(m_eContent, uiType)) {
        kStream.SetLoadFailed("%u keys of content %u with key type %u, which has no record", uiNumKeys,
                              static_cast<std::uint32_t>(m_eContent), uiType);
        return;
    }
    auto eType = static_cast<NiAnimationKey::KeyType>(uiType);
    NiAnimationKey* pkKeys = NiKeyOperations::LoadKeys(m_eContent, eType)(kStream, uiNumKeys);
    if (!pkKeys) {
        if (!kStream.HasLoadFailed()) {
            kStream.SetLoadFailed("%u keys of content %u could not be read", uiNumKeys,
                                  static_cast<std::uint32_t>(m_eContent));
        }
        return;
    }
    if (bFillDerived) {
        NiKeyOperations::ComputeDerivedFunction pfnFill = NiKeyOperations::ComputeDerived(m_eContent, eType);
        if (pfnFill) {
            pfnFill(pkKeys, uiNumKeys, NiKeyOperations::KeySize(m_eContent, eType));
        }
    }
    Replace(pkKeys, uiNumKeys, eType);
}

void NiKeyArray::Save(NiStream& kStream) const {
    NiStreamSaveBinary(kStream, m_uiNumKeys);
    if (m_uiNumKeys == 0) {
        return;
    }
    std::uint32_t uiType = m_eType;
    NiStreamSaveBinary(kStream, uiType);
    NiKeyOperations::SaveKeys(m_eContent, m_eType)(kStream, m_pkKeys, m_uiNumKeys);
}

bool NiKeyArray::IsEqual(const NiKeyArray& kOther) const {
    if (m_uiNumKeys != kOther.m_uiNumKeys || m_eType != kOther.m_eType || m_ucKeySize != kOther.m_ucKeySize) {
        return false;
    }
    if (m_uiNumKeys == 0) {
        return true;
    }
    NiKeyOperations::KeysEqualFunction pfnEqual = NiKeyOperations::KeysEqual(m_eContent, m_eType);
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i) {
        if (!pfnEqual(*GetKeyAt(i), *kOther.GetKeyAt(i))) {
            return false;
        }
    }
    return true;
}

void NiKeyArray::InsertKeysAtTimes(float fStart, float fEnd) {
    if (m_uiNumKeys == 0) {
        return;
    }
    NiAnimationKey* pkKeys = m_pkKeys;
    std::uint32_t uiNumKeys = m_uiNumKeys;
    NiInsertKeysAtTimes(m_eContent, m_eType, pkKeys, uiNumKeys, fStart, fEnd);
    // The insertion freed the old array when it made a new one.
    Set(pkKeys, uiNumKeys, m_eType);
}

void NiKeyArray::CopyRangeInto(float fStart, float fEnd, NiKeyArray& kDest) const {
    NiAnimationKey* pkKeys = nullptr;
    std::uint32_t uiNumKeys = 0;
    if (m_uiNumKeys > 0) {
        NiCopyKeyRange(m_eContent, m_eType, m_pkKeys, m_uiNumKeys, fStart, fEnd, pkKeys, uiNumKeys);
    }
    kDest.Replace(pkKeys, uiNumKeys, m_eType);
}

// ---- the single-array classes

#define NI_IMPLEMENT_KEY_DATA(classname, content)                                          \
    NiImplementRTTI(classname, NiObject);                                                  \
    NiImplementCreateObject(classname);                                                    \
    classname::classname() : m_kKeys(content) {}                                           \
    classname* classname::GetSequenceData(float fStart, float fEnd) const {                \
        auto* pkCopy = new classname;                                                      \
        m_kKeys.CopyRangeInto(fStart, fEnd, pkCopy->m_kKeys);                              \
        return pkCopy;                                                                     \
    }                                                                                      \
    void classname::LinkObject(NiStream& kStream) { NiObject::LinkObject(kStream); }       \
    bool classname::RegisterStreamables(NiStream& kStream) {                               \
        return NiObject::RegisterStreamables(kStream);                                     \
    }                                                                                      \
    void classname::SaveBinary(NiStream& kStream) {                                        \
        NiObject::SaveBinary(kStream);                                                     \
        m_kKeys.Save(kStream);                                                             \
    }                                                                                      \
    bool classname::IsEqual(NiObject* pkObject) {                                          \
        return NiObject::IsEqual(pkObject) && NiIsKindOf(&classname::ms_RTTI, pkObject) && \
               m_kKeys.IsEqual(static_cast<classname*>(pkObject)->m_kKeys);                \
    }                                                                                      \
    void classname::GetViewerStrings(NiViewerStringsArray* pkStrings) {                    \
        NiObject::GetViewerStrings(pkStrings);                                             \
        pkStrings->Add(NiGetViewerStringHeader(classname::ms_RTTI.GetName()));             \
        pkStrings->Add(NiGetViewerStringUnsigned("m_uiNumKeys", m_kKeys.GetNumKeys()));    \
    }

NI_IMPLEMENT_KEY_DATA(NiFloatData, NiAnimationKey::FLOATKEY)
NI_IMPLEMENT_KEY_DATA(NiPosData, NiAnimationKey::POSKEY)
NI_IMPLEMENT_KEY_DATA(NiRotData, NiAnimationKey::ROTKEY)
NI_IMPLEMENT_KEY_DATA(NiColorData, NiAnimationKey::COLORKEY)
NI_IMPLEMENT_KEY_DATA(NiBoolData, NiAnimationKey::BOOLKEY)

#undef NI_IMPLEMENT_KEY_DATA

void NiFloatData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    m_kKeys.Load(kStream, true);
}

void NiPosData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    m_kKeys.Load(kStream, true);
}

void NiRotData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    m_kKeys.Load(kStream, true);
}

void NiColorData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    m_kKeys.Load(kStream, false);
}

// Files before 10.1.0.104 carry no key type: their bool keys hold.
void NiBoolData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    m_kKeys.Load(kStream, true, kStream.GetFileVersion() >= NiStream::GetVersion(10, 1, 0, 104),
                 NiAnimationKey::HOLDKEY);
}

// ---- NiTransformData

NiImplementRTTI(NiTransformData, NiObject);
NiImplementCreateObject(NiTransformData);

NiTransformData::NiTransformData()
    : m_kRotKeys(NiAnimationKey::ROTKEY),
      m_kPosKeys(NiAnimationKey::POSKEY),
      m_kScaleKeys(NiAnimationKey::FLOATKEY) {}

NiRotationKey* NiTransformData::GetRotKeys(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,
                                           std::uint8_t& ucKeySize) const {
    uiNumKeys = m_kRotKeys.GetNumKeys();
    eType = m_kRotKeys.GetKeyType();
    ucKeySize = m_kRotKeys.GetKeySize();
    return static_cast<NiRotationKey*>(m_kRotKeys.GetKeys());
}

NiPositionKey* NiTransformData::GetPosKeys(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,
                                           std::uint8_t& ucKeySize) const {
    uiNumKeys = m_kPosKeys.GetNumKeys();
    eType = m_kPosKeys.GetKeyType();
    ucKeySize = m_kPosKeys.GetKeySize();
    return static_cast<NiPositionKey*>(m_kPosKeys.GetKeys());
}

NiFloatKey* NiTransformData::GetScaleKeys(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,
                                          std::uint8_t& ucKeySize) const {
    uiNumKeys = m_kScaleKeys.GetNumKeys();
    eType = m_kScaleKeys.GetKeyType();
    ucKeySize = m_kScaleKeys.GetKeySize();
    return static_cast<NiFloatKey*>(m_kScaleKeys.GetKeys());
}

NiTransformData* NiTransformData::GetSequenceData(float fStart, float fEnd) const {
    auto* pkCopy = new NiTransformData;
    m_kRotKeys.CopyRangeInto(fStart, fEnd, pkCopy->m_kRotKeys);
    m_kPosKeys.CopyRangeInto(fStart, fEnd, pkCopy->m_kPosKeys);
    m_kScaleKeys.CopyRangeInto(fStart, fEnd, pkCopy->m_kScaleKeys);
    return pkCopy;
}

void NiTransformData::GuaranteeKeysAtStartAndEnd(float fStart, float fEnd) {
    m_kRotKeys.InsertKeysAtTimes(fStart, fEnd);
    m_kPosKeys.InsertKeysAtTimes(fStart, fEnd);
    m_kScaleKeys.InsertKeysAtTimes(fStart, fEnd);
}

void NiTransformData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    m_kRotKeys.Load(kStream, true);
    m_kPosKeys.Load(kStream, true);
    m_kScaleKeys.Load(kStream, true);
}

void NiTransformData::LinkObject(NiStream& kStream) { NiObject::LinkObject(kStream); }

bool NiTransformData::RegisterStreamables(NiStream& kStream) {
    return NiObject::RegisterStreamables(kStream);
}

void NiTransformData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    m_kRotKeys.Save(kStream);
    m_kPosKeys.Save(kStream);
    m_kScaleKeys.Save(kStream);
}

bool NiTransformData::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject) || !NiIsKindOf(&NiTransformData::ms_RTTI, pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiTransformData*>(pkObject);
    return m_kRotKeys.IsEqual(pkOther->m_kRotKeys) && m_kPosKeys.IsEqual(pkOther->m_kPosKeys) &&
           m_kScaleKeys.IsEqual(pkOther->m_kScaleKeys);
}

void NiTransformData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTransformData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiNumRotKeys", m_kRotKeys.GetNumKeys()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiNumPosKeys", m_kPosKeys.GetNumKeys()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiNumScaleKeys", m_kScaleKeys.GetNumKeys()));
}
