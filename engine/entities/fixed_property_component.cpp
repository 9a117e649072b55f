#include "engine/entities/fixed_property_component.h"

const NiFixedPropertyInfo* NiFixedPropertyComponent::FindProperty(const NiSharedString& kName) const {
    if (!kName.Exists()) {
        return nullptr;
    }
    std::uint32_t uiCount = 0;
    const NiFixedPropertyInfo* pkTable = GetPropertyTable(uiCount);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        if (*pkTable[i].m_pkName == kName) {
            return &pkTable[i];
        }
    }
    return nullptr;
}

void NiFixedPropertyComponent::ListPropertyNames(NiPropertyNameArray& kNames) {
    std::uint32_t uiCount = 0;
    const NiFixedPropertyInfo* pkTable = GetPropertyTable(uiCount);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        kNames.Add(*pkTable[i].m_pkName);
    }
}

bool NiFixedPropertyComponent::HasResettableOverride(const NiSharedString& kName, bool& bHas) {
    if (!FindProperty(kName)) {
        return false;
    }
    bHas = false;
    return true;
}

bool NiFixedPropertyComponent::MakeOverride(const NiSharedString& kName, bool& bMade) {
    bool bHas = false;
    if (!HasResettableOverride(kName, bHas)) {
        return false;
    }
    bMade = false;
    return true;
}

bool NiFixedPropertyComponent::ReadDisplayLabel(const NiSharedString& kName, NiSharedString& kLabel) {
    const NiFixedPropertyInfo* pk = FindProperty(kName);
    if (!pk) {
        return false;
    }
    kLabel = pk->m_pkDescription ? kName : NiSharedString();
    return true;
}

bool NiFixedPropertyComponent::ReadValueType(const NiSharedString& kName, NiSharedString& kType) {
    const NiFixedPropertyInfo* pk = FindProperty(kName);
    if (!pk) {
        return false;
    }
    kType = *pk->m_pkType;
    return true;
}

bool NiFixedPropertyComponent::ReadEditType(const NiSharedString& kName, NiSharedString& kType) {
    return ReadValueType(kName, kType);
}

bool NiFixedPropertyComponent::ReadHelpText(const NiSharedString& kName, NiSharedString& kText) {
    const NiFixedPropertyInfo* pk = FindProperty(kName);
    if (!pk) {
        return false;
    }
    kText = pk->m_pkDescription ? *pk->m_pkDescription : NiSharedString();
    return true;
}

bool NiFixedPropertyComponent::ReadGroupName(const NiSharedString& kName, NiSharedString& kGroup) {
    if (!FindProperty(kName)) {
        return false;
    }
    kGroup = ReadName();
    return true;
}

bool NiFixedPropertyComponent::QueryReadOnly(const NiSharedString& kName, bool& bReadOnly) {
    if (!FindProperty(kName)) {
        return false;
    }
    bReadOnly = IsPropertyReadOnly(kName);
    return true;
}

#define NI_FIXED_FLAG(Method, Value)                                                 \
    bool NiFixedPropertyComponent::Method(const NiSharedString& kName, bool& bOut) { \
        if (!FindProperty(kName)) {                                                  \
            return false;                                                            \
        }                                                                            \
        bOut = Value;                                                                \
        return true;                                                                 \
    }

NI_FIXED_FLAG(QueryHeldLocally, true)
NI_FIXED_FLAG(QueryInheritable, false)
NI_FIXED_FLAG(QueryCollection, false)

#undef NI_FIXED_FLAG

bool NiFixedPropertyComponent::QueryFileReference(const NiSharedString& kName, std::uint32_t, bool& bFile) {
    if (!FindProperty(kName)) {
        return false;
    }
    bFile = false;
    return true;
}

bool NiFixedPropertyComponent::ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) {
    if (!FindProperty(kName)) {
        return false;
    }
    uiCount = 1;
    return true;
}

bool NiFixedPropertyComponent::ResizeElements(const NiSharedString& kName, std::uint32_t, bool& bDone) {
    if (!FindProperty(kName)) {
        return false;
    }
    bDone = false;
    return true;
}
