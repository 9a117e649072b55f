#include "engine/entities/transformation_component.h"

NiSharedString NiTransformationComponent::ms_kClassName;
NiSharedString NiTransformationComponent::ms_kComponentName;
NiSharedString NiTransformationComponent::ms_kTranslationName;
NiSharedString NiTransformationComponent::ms_kRotationName;
NiSharedString NiTransformationComponent::ms_kScaleName;
NiSharedString NiTransformationComponent::ms_kTranslationDescription;
NiSharedString NiTransformationComponent::ms_kRotationDescription;
NiSharedString NiTransformationComponent::ms_kScaleDescription;

NiTransformationComponent::NiTransformationComponent(const NiPoint3& kTranslation, const NiMatrix3& kRotation,
                                                     float fScale)
    : m_kWorldPosition(kTranslation), m_kWorldOrientation(kRotation), m_fWorldScale(fScale) {}

void NiTransformationComponent::CreateStatics() {
    ms_kClassName = "NiTransformationComponent";
    ms_kComponentName = "Transformation";
    ms_kTranslationName = "Translation";
    ms_kRotationName = "Rotation";
    ms_kScaleName = "Scale";
    ms_kTranslationDescription = "The world-space position of the entity.";
    ms_kRotationDescription = "The world-space orientation of the entity.";
    ms_kScaleDescription = "The world-space scale of the entity.";
}

void NiTransformationComponent::ReleaseStatics() {
    for (NiSharedString* pk :
         {&ms_kClassName, &ms_kComponentName, &ms_kTranslationName, &ms_kRotationName, &ms_kScaleName,
          &ms_kTranslationDescription, &ms_kRotationDescription, &ms_kScaleDescription}) {
        *pk = NiSharedString();
    }
}

PropertyAccessInterface* NiTransformationComponent::CreateForFactory() {
    return new NiTransformationComponent;
}

const NiTemplateID& NiTransformationComponent::GetClassTemplateID() {
    static const NiTemplateID s_kID(0x70, 0x76, 0x3E, 0x14, 0x2B, 0x83, 0x02, 0x4D, 0xAE, 0xE1, 0x76, 0x99,
                                    0x64, 0x93, 0x22, 0xF2);
    return s_kID;
}

bool NiTransformationComponent::IsKnown(const NiSharedString& kName) {
    return kName.Exists() &&
           (kName == ms_kTranslationName || kName == ms_kRotationName || kName == ms_kScaleName);
}

void NiTransformationComponent::ListPropertyNames(NiPropertyNameArray& kNames) {
    kNames.Add(ms_kTranslationName);
    kNames.Add(ms_kRotationName);
    kNames.Add(ms_kScaleName);
}

bool NiTransformationComponent::HasResettableOverride(const NiSharedString& kName, bool& bHas) {
    if (!IsKnown(kName)) {
        return false;
    }
    bHas = false;
    return true;
}

bool NiTransformationComponent::MakeOverride(const NiSharedString& kName, bool& bMade) {
    bool bHas = false;
    if (!HasResettableOverride(kName, bHas)) {
        return false;
    }
    bMade = false;
    return true;
}

bool NiTransformationComponent::ReadDisplayLabel(const NiSharedString& kName, NiSharedString& kLabel) {
    if (!IsKnown(kName)) {
        return false;
    }
    kLabel = kName;
    return true;
}

bool NiTransformationComponent::ReadValueType(const NiSharedString& kName, NiSharedString& kType) {
    if (kName == ms_kTranslationName && IsKnown(kName)) {
        kType = NiEntityTypeNames::ms_kPoint3;
    } else if (kName == ms_kRotationName && IsKnown(kName)) {
        kType = NiEntityTypeNames::ms_kMatrix3;
    } else if (kName == ms_kScaleName && IsKnown(kName)) {
        kType = NiEntityTypeNames::ms_kFloat;
    } else {
        return false;
    }
    return true;
}

bool NiTransformationComponent::ReadEditType(const NiSharedString& kName, NiSharedString& kType) {
    return ReadValueType(kName, kType);
}

bool NiTransformationComponent::ReadHelpText(const NiSharedString& kName, NiSharedString& kText) {
    if (!IsKnown(kName)) {
        return false;
    }
    if (kName == ms_kTranslationName) {
        kText = ms_kTranslationDescription;
    } else if (kName == ms_kRotationName) {
        kText = ms_kRotationDescription;
    } else {
        kText = ms_kScaleDescription;
    }
    return true;
}

bool NiTransformationComponent::ReadGroupName(const NiSharedString& kName, NiSharedString& kGroup) {
    if (!IsKnown(kName)) {
        return false;
    }
    kGroup = ms_kComponentName;
    return true;
}

#define NI_TRANSFORM_FLAG(Method, Value)                                              \
    bool NiTransformationComponent::Method(const NiSharedString& kName, bool& bOut) { \
        if (!IsKnown(kName)) {                                                        \
            return false;                                                             \
        }                                                                             \
        bOut = Value;                                                                 \
        return true;                                                                  \
    }

NI_TRANSFORM_FLAG(QueryReadOnly, false)
NI_TRANSFORM_FLAG(QueryHeldLocally, true)
NI_TRANSFORM_FLAG(QueryInheritable, false)
NI_TRANSFORM_FLAG(QueryCollection, false)

#undef NI_TRANSFORM_FLAG

bool NiTransformationComponent::QueryFileReference(const NiSharedString& kName, std::uint32_t, bool& bFile) {
    if (!IsKnown(kName)) {
        return false;
    }
    bFile = false;
    return true;
}

bool NiTransformationComponent::ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) {
    if (!IsKnown(kName)) {
        return false;
    }
    uiCount = 1;
    return true;
}

bool NiTransformationComponent::ResizeElements(const NiSharedString& kName, std::uint32_t, bool& bDone) {
    if (!IsKnown(kName)) {
        return false;
    }
    bDone = false;
    return true;
}

bool NiTransformationComponent::ReadValue(const NiSharedString& kName, NiMatrix3& kValue,
                                          std::uint32_t uiIndex) {
    if (uiIndex != 0 || !IsKnown(kName) || kName != ms_kRotationName) {
        return false;
    }
    kValue = m_kWorldOrientation;
    return true;
}

bool NiTransformationComponent::ReadValue(const NiSharedString& kName, NiPoint3& kValue,
                                          std::uint32_t uiIndex) {
    if (uiIndex != 0 || !IsKnown(kName) || kName != ms_kTranslationName) {
        return false;
    }
    kValue = m_kWorldPosition;
    return true;
}

bool NiTransformationComponent::ReadValue(const NiSharedString& kName, float& fValue, std::uint32_t uiIndex) {
    if (uiIndex != 0 || !IsKnown(kName) || kName != ms_kScaleName) {
        return false;
    }
    fValue = m_fWorldScale;
    return true;
}

bool NiTransformationComponent::WriteValue(const NiSharedString& kName, const NiMatrix3& kValue,
                                           std::uint32_t uiIndex) {
    if (uiIndex != 0 || !IsKnown(kName) || kName != ms_kRotationName) {
        return false;
    }
    m_kWorldOrientation = kValue;
    return true;
}

bool NiTransformationComponent::WriteValue(const NiSharedString& kName, const NiPoint3& kValue,
                                           std::uint32_t uiIndex) {
    if (uiIndex != 0 || !IsKnown(kName) || kName != ms_kTranslationName) {
        return false;
    }
    m_kWorldPosition = kValue;
    return true;
}

bool NiTransformationComponent::WriteValue(const NiSharedString& kName, float fValue, std::uint32_t uiIndex) {
    if (uiIndex != 0 || !IsKnown(kName) || kName != ms_kScaleName) {
        return false;
    }
    m_fWorldScale = fValue;
    return true;
}

ComponentInterface* NiTransformationComponent::Clone(bool) {
    return new NiTransformationComponent(m_kWorldPosition, m_kWorldOrientation, m_fWorldScale);
}
