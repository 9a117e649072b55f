#include "engine/entities/entity_interface.h"

bool PropertyAccessInterface::QuerySavable(const NiSharedString& kName, bool& bSavable) {
    bool bLocal = false;
    if (!QueryHeldLocally(kName, bLocal)) {
        return false;
    }
    bool bReadOnly = false;
    QueryReadOnly(kName, bReadOnly);
    bSavable = bLocal && !bReadOnly;
    return true;
}

bool ComponentInterface::AcceptsEntity(EntityInterface* pkEntity) {
    if (!pkEntity) {
        return false;
    }
    NiPropertyNameArray kEntityNames;
    pkEntity->ListPropertyNames(kEntityNames);
    NiPropertyNameArray kOwnNames;
    ListPropertyNames(kOwnNames);
    for (std::uint32_t i = 0; i < kOwnNames.GetSize(); ++i) {
        if (NiPropertyNamesContain(kEntityNames, kOwnNames.GetAt(i))) {
            return false;
        }
    }
    NiPropertyNameArray kRequired;
    ListRequiredPropertyNames(kRequired);
    for (std::uint32_t i = 0; i < kRequired.GetSize(); ++i) {
        if (!NiPropertyNamesContain(kEntityNames, kRequired.GetAt(i))) {
            return false;
        }
    }
    return true;
}

bool ComponentInterface::AllowsDetach(EntityInterface* pkEntity) {
    if (!pkEntity) {
        return false;
    }
    std::uint32_t uiCount = pkEntity->CountComponents();
    bool bFound = false;
    for (std::uint32_t i = 0; i < uiCount && !bFound; ++i) {
        bFound = pkEntity->ComponentAt(i) == this;
    }
    if (!bFound) {
        return false;
    }
    NiPropertyNameArray kOwnNames;
    ListPropertyNames(kOwnNames);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        ComponentInterface* pkComponent = pkEntity->ComponentAt(i);
        if (!pkComponent) {
            continue;
        }
        NiPropertyNameArray kRequired;
        pkComponent->ListRequiredPropertyNames(kRequired);
        for (std::uint32_t j = 0; j < kRequired.GetSize(); ++j) {
            if (NiPropertyNamesContain(kOwnNames, kRequired.GetAt(j))) {
                return false;
            }
        }
    }
    return true;
}

EntityInterface::~EntityInterface() {
    NiEntityWeakRef* pkRef = m_pkFirstWeakRef;
    while (pkRef) {
        NiEntityWeakRef* pkNext = pkRef->m_pkNext;
        pkRef->m_pkEntity = nullptr;
        pkRef->m_pkPrev = nullptr;
        pkRef->m_pkNext = nullptr;
        pkRef = pkNext;
    }
    m_pkFirstWeakRef = nullptr;
}

void NiEntityWeakRef::Set(EntityInterface* pkEntity) {
    if (pkEntity == m_pkEntity) {
        return;
    }
    if (m_pkEntity) {
        if (m_pkPrev) {
            m_pkPrev->m_pkNext = m_pkNext;
        } else {
            m_pkEntity->m_pkFirstWeakRef = m_pkNext;
        }
        if (m_pkNext) {
            m_pkNext->m_pkPrev = m_pkPrev;
        }
        m_pkPrev = nullptr;
        m_pkNext = nullptr;
    }
    m_pkEntity = pkEntity;
    if (pkEntity) {
        m_pkNext = pkEntity->m_pkFirstWeakRef;
        if (m_pkNext) {
            m_pkNext->m_pkPrev = this;
        }
        pkEntity->m_pkFirstWeakRef = this;
    }
}
