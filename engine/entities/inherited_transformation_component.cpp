#include "engine/entities/inherited_transformation_component.h"

#include "engine/entities/transformation_component.h"

NiSharedString NiInheritedTransformationComponent::ms_kClassName;
NiSharedString NiInheritedTransformationComponent::ms_kComponentName;
NiSharedString NiInheritedTransformationComponent::ms_kInheritTranslationName;
NiSharedString NiInheritedTransformationComponent::ms_kInheritRotationName;
NiSharedString NiInheritedTransformationComponent::ms_kInheritScaleName;
NiSharedString NiInheritedTransformationComponent::ms_kSourceEntityName;
NiSharedString NiInheritedTransformationComponent::ms_kAttachmentPointName;
NiSharedString NiInheritedTransformationComponent::ms_kInheritTranslationDescription;
NiSharedString NiInheritedTransformationComponent::ms_kInheritRotationDescription;
NiSharedString NiInheritedTransformationComponent::ms_kInheritScaleDescription;
NiSharedString NiInheritedTransformationComponent::ms_kSourceEntityDescription;
NiSharedString NiInheritedTransformationComponent::ms_kAttachmentPointDescription;
NiSharedString NiInheritedTransformationComponent::ms_kNotFoundMessage;

namespace {

NiSharedString g_kInheritedSceneRootPointer;

using NiTC = NiTransformationComponent;

}  // namespace

void NiInheritedTransformationComponent::CreateStatics() {
    ms_kClassName = "NiInheritedTransformationComponent";
    ms_kComponentName = "Inherited Transformation";
    ms_kInheritTranslationName = "Inherit Translation";
    ms_kInheritRotationName = "Inherit Rotation";
    ms_kInheritScaleName = "Inherit Scale";
    ms_kSourceEntityName = "Source Entity";
    ms_kAttachmentPointName = "Attachment Point Name";
    ms_kInheritTranslationDescription = "Whether or not to inherit the translation of the source entity.";
    ms_kInheritRotationDescription = "Whether or not to inherit the rotation of the source entity.";
    ms_kInheritScaleDescription = "Whether or not to inherit the scale of the source entity.";
    ms_kSourceEntityDescription =
        "The entity from which the translation, rotation, and scale properties are inherited.";
    ms_kAttachmentPointDescription =
        "The attachment point in the source entity whose transforms are inherited.";
    ms_kNotFoundMessage =
        "The specified attachment point was not found; the base scene root will be used instead.";
    g_kInheritedSceneRootPointer = "Scene Root Pointer";
}

void NiInheritedTransformationComponent::ReleaseStatics() {
    for (NiSharedString* pk :
         {&ms_kClassName, &ms_kComponentName, &ms_kInheritTranslationName, &ms_kInheritRotationName,
          &ms_kInheritScaleName, &ms_kSourceEntityName, &ms_kAttachmentPointName,
          &ms_kInheritTranslationDescription, &ms_kInheritRotationDescription, &ms_kInheritScaleDescription,
          &ms_kSourceEntityDescription, &ms_kAttachmentPointDescription, &ms_kNotFoundMessage,
          &g_kInheritedSceneRootPointer}) {
        *pk = NiSharedString();
    }
}

PropertyAccessInterface* NiInheritedTransformationComponent::CreateForFactory() {
    return new NiInheritedTransformationComponent;
}

const NiTemplateID& NiInheritedTransformationComponent::GetClassTemplateID() {
    static const NiTemplateID s_kID(0x11, 0xdb, 0xc5, 0x17, 0x9b, 0xdc, 0x90, 0x44, 0xa3, 0xfa, 0x7d, 0xcd,
                                    0x6a, 0x5d, 0x7d, 0xee);
    return s_kID;
}

NiInheritedTransformationComponent::~NiInheritedTransformationComponent() = default;

const NiFixedPropertyInfo* NiInheritedTransformationComponent::GetPropertyTable(
    std::uint32_t& uiCount) const {
    static const NiFixedPropertyInfo s_akTable[] = {
        {&ms_kInheritTranslationName, &NiEntityTypeNames::ms_kBool, &ms_kInheritTranslationDescription},
        {&ms_kInheritRotationName, &NiEntityTypeNames::ms_kBool, &ms_kInheritRotationDescription},
        {&ms_kInheritScaleName, &NiEntityTypeNames::ms_kBool, &ms_kInheritScaleDescription},
        {&NiTC::ms_kTranslationName, &NiEntityTypeNames::ms_kPoint3, &NiTC::ms_kTranslationDescription},
        {&NiTC::ms_kRotationName, &NiEntityTypeNames::ms_kMatrix3, &NiTC::ms_kRotationDescription},
        {&NiTC::ms_kScaleName, &NiEntityTypeNames::ms_kFloat, &NiTC::ms_kScaleDescription},
        {&ms_kSourceEntityName, &NiEntityTypeNames::ms_kEntityPointer, &ms_kSourceEntityDescription},
        {&ms_kAttachmentPointName, &NiEntityTypeNames::ms_kString, &ms_kAttachmentPointDescription},
    };
    uiCount = static_cast<std::uint32_t>(sizeof(s_akTable) / sizeof(s_akTable[0]));
    return s_akTable;
}

bool NiInheritedTransformationComponent::IsPropertyReadOnly(const NiSharedString& kName) {
    if (kName == NiTC::ms_kTranslationName) {
        return (m_ucFlags & INHERIT_TRANSLATION) != 0;
    }
    if (kName == NiTC::ms_kRotationName) {
        return (m_ucFlags & INHERIT_ROTATION) != 0;
    }
    if (kName == NiTC::ms_kScaleName) {
        return (m_ucFlags & INHERIT_SCALE) != 0;
    }
    return false;
}

void NiInheritedTransformationComponent::ForgetAttachment() {
    m_spAttachment = nullptr;
    m_ucFlags &= static_cast<std::uint8_t>(~LOOKUP_FAILED);
}

namespace {

// Runs one inheritable getter: the local value unless inherited; while the
// same getter already runs on this component (a cycle of sources), the local
// value too.
template <class T, class TFromObject>
bool NiInheritedGet(bool bInherited, bool& bGuard, const T& kLocal, NiAVObject* pkAttachment,
                    EntityInterface* pkSource, const NiSharedString& kName, T& kOut,
                    TFromObject&& kFromObject) {
    if (!bInherited || bGuard) {
        kOut = kLocal;
        return true;
    }
    bGuard = true;
    T kAnswer = kLocal;
    if (pkAttachment) {
        kAnswer = kFromObject(pkAttachment);
    } else if (pkSource) {
        T kFromSource;
        if (pkSource->ReadValue(kName, kFromSource, 0)) {
            kAnswer = kFromSource;
        }
    }
    bGuard = false;
    kOut = kAnswer;
    return true;
}

}  // namespace

bool NiInheritedTransformationComponent::ReadValue(const NiSharedString& kName, NiPoint3& kValue,
                                                   std::uint32_t uiIndex) {
    if (!Is(kName, NiTC::ms_kTranslationName, uiIndex)) {
        return false;
    }
    return NiInheritedGet(m_ucFlags & INHERIT_TRANSLATION, m_bTranslationGuard, m_kTranslation,
                          m_spAttachment, m_kSource.Get(), kName, kValue,
                          [](NiAVObject* pk) { return pk->GetWorldTranslate(); });
}

bool NiInheritedTransformationComponent::ReadValue(const NiSharedString& kName, NiMatrix3& kValue,
                                                   std::uint32_t uiIndex) {
    if (!Is(kName, NiTC::ms_kRotationName, uiIndex)) {
        return false;
    }
    return NiInheritedGet(m_ucFlags & INHERIT_ROTATION, m_bRotationGuard, m_kRotation, m_spAttachment,
                          m_kSource.Get(), kName, kValue,
                          [](NiAVObject* pk) { return pk->GetWorldRotate(); });
}

bool NiInheritedTransformationComponent::ReadValue(const NiSharedString& kName, float& fValue,
                                                   std::uint32_t uiIndex) {
    if (!Is(kName, NiTC::ms_kScaleName, uiIndex)) {
        return false;
    }
    return NiInheritedGet(m_ucFlags & INHERIT_SCALE, m_bScaleGuard, m_fScale, m_spAttachment, m_kSource.Get(),
                          kName, fValue, [](NiAVObject* pk) { return pk->GetWorldScale(); });
}

bool NiInheritedTransformationComponent::ReadValue(const NiSharedString& kName, bool& bValue,
                                                   std::uint32_t uiIndex) {
    std::uint8_t ucBit = 0;
    if (Is(kName, ms_kInheritTranslationName, uiIndex)) {
        ucBit = INHERIT_TRANSLATION;
    } else if (Is(kName, ms_kInheritRotationName, uiIndex)) {
        ucBit = INHERIT_ROTATION;
    } else if (Is(kName, ms_kInheritScaleName, uiIndex)) {
        ucBit = INHERIT_SCALE;
    } else {
        return false;
    }
    bValue = (m_ucFlags & ucBit) != 0;
    return true;
}

bool NiInheritedTransformationComponent::ReadValue(const NiSharedString& kName, EntityInterface*& pkValue,
                                                   std::uint32_t uiIndex) {
    if (!Is(kName, ms_kSourceEntityName, uiIndex)) {
        return false;
    }
    pkValue = m_kSource.Get();
    return true;
}

bool NiInheritedTransformationComponent::ReadValue(const NiSharedString& kName, NiSharedString& kValue,
                                                   std::uint32_t uiIndex) {
    if (!Is(kName, ms_kAttachmentPointName, uiIndex)) {
        return false;
    }
    kValue = m_kAttachmentPointName;
    return true;
}

bool NiInheritedTransformationComponent::WriteValue(const NiSharedString& kName, bool bValue,
                                                    std::uint32_t uiIndex) {
    if (Is(kName, ms_kInheritTranslationName, uiIndex)) {
        if (!bValue) {
            ReadValue(NiTC::ms_kTranslationName, m_kTranslation, 0);
        }
        m_ucFlags = bValue ? (m_ucFlags | INHERIT_TRANSLATION) : (m_ucFlags & ~INHERIT_TRANSLATION);
    } else if (Is(kName, ms_kInheritRotationName, uiIndex)) {
        if (!bValue) {
            ReadValue(NiTC::ms_kRotationName, m_kRotation, 0);
        }
        m_ucFlags = bValue ? (m_ucFlags | INHERIT_ROTATION) : (m_ucFlags & ~INHERIT_ROTATION);
    } else if (Is(kName, ms_kInheritScaleName, uiIndex)) {
        if (!bValue) {
            ReadValue(NiTC::ms_kScaleName, m_fScale, 0);
        }
        m_ucFlags = bValue ? (m_ucFlags | INHERIT_SCALE) : (m_ucFlags & ~INHERIT_SCALE);
    } else {
        return false;
    }
    return true;
}

bool NiInheritedTransformationComponent::WriteValue(const NiSharedString& kName, const NiPoint3& kValue,
                                                    std::uint32_t uiIndex) {
    if (!Is(kName, NiTC::ms_kTranslationName, uiIndex) || (m_ucFlags & INHERIT_TRANSLATION)) {
        return false;
    }
    m_kTranslation = kValue;
    return true;
}

bool NiInheritedTransformationComponent::WriteValue(const NiSharedString& kName, const NiMatrix3& kValue,
                                                    std::uint32_t uiIndex) {
    if (!Is(kName, NiTC::ms_kRotationName, uiIndex) || (m_ucFlags & INHERIT_ROTATION)) {
        return false;
    }
    m_kRotation = kValue;
    return true;
}

bool NiInheritedTransformationComponent::WriteValue(const NiSharedString& kName, float fValue,
                                                    std::uint32_t uiIndex) {
    if (!Is(kName, NiTC::ms_kScaleName, uiIndex) || (m_ucFlags & INHERIT_SCALE)) {
        return false;
    }
    m_fScale = fValue;
    return true;
}

bool NiInheritedTransformationComponent::WriteValue(const NiSharedString& kName, EntityInterface* pkValue,
                                                    std::uint32_t uiIndex) {
    if (!Is(kName, ms_kSourceEntityName, uiIndex)) {
        return false;
    }
    m_kSource.Set(pkValue);
    ForgetAttachment();
    return true;
}

bool NiInheritedTransformationComponent::WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                                                    std::uint32_t uiIndex) {
    if (!Is(kName, ms_kAttachmentPointName, uiIndex)) {
        return false;
    }
    m_kAttachmentPointName = kValue;
    ForgetAttachment();
    return true;
}

ComponentInterface* NiInheritedTransformationComponent::Clone(bool) {
    auto* pkClone = new NiInheritedTransformationComponent;
    pkClone->m_ucFlags = m_ucFlags & (INHERIT_TRANSLATION | INHERIT_ROTATION | INHERIT_SCALE);
    pkClone->m_kSource.Set(m_kSource.Get());
    pkClone->m_kAttachmentPointName = m_kAttachmentPointName;
    pkClone->m_kTranslation = m_kTranslation;
    pkClone->m_kRotation = m_kRotation;
    pkClone->m_fScale = m_fScale;
    return pkClone;
}

void NiInheritedTransformationComponent::Update(PropertyAccessInterface* pkOwner, float,
                                                EntityErrorSink* pkErrors, AssetLoadService*) {
    EntityInterface* pkSource = m_kSource.Get();
    if (!pkSource || m_spAttachment || !m_kAttachmentPointName.Exists() ||
        m_kAttachmentPointName.GetLength() == 0 || (m_ucFlags & LOOKUP_FAILED)) {
        return;
    }
    NiObject* pkRoot = nullptr;
    if (!pkSource->ReadValue(g_kInheritedSceneRootPointer, pkRoot, 0) || !pkRoot) {
        return;
    }
    if (!NiIsKindOf(&NiAVObject::ms_RTTI, pkRoot)) {
        m_ucFlags |= LOOKUP_FAILED;
        return;
    }
    auto* pkAVRoot = static_cast<NiAVObject*>(pkRoot);
    NiAVObject* pkFound = pkAVRoot->GetObjectByName(m_kAttachmentPointName);
    if (pkFound) {
        m_spAttachment = pkFound;
        return;
    }
    if (pkErrors) {
        pkErrors->Report(ms_kNotFoundMessage, m_kAttachmentPointName,
                         pkOwner ? pkOwner->ReadName() : NiSharedString(), ms_kAttachmentPointName);
    }
    m_spAttachment = pkAVRoot;
}
