#include "engine/entities/general_entity.h"

namespace {

// Asks the components in list order; the first that answers true gives the
// answer.
template <class TCall>
bool NiGeneralEntityForward(NiTLargeArray<ComponentInterface*>& kComponents, TCall&& kCall) {
    for (std::uint32_t i = 0; i < kComponents.GetSize(); ++i) {
        ComponentInterface* pkComponent = kComponents.GetAt(i);
        if (pkComponent && kCall(pkComponent)) {
            return true;
        }
    }
    return false;
}

// Master chains longer than this are treated as leading back (they cannot
// be built without a cycle in practice).
constexpr std::uint32_t kMaxEntityMasterDepth = 4096;

}  // namespace

NiSharedString NiGeneralEntity::ms_kClassName;

NiGeneralEntity::NiGeneralEntity(const NiSharedString& kName, const NiTemplateID& kID,
                                 std::uint32_t uiComponentCapacity)
    : m_kName(kName), m_kTemplateID(kID) {
    if (uiComponentCapacity > 0) {
        m_kComponents.Reserve(uiComponentCapacity);
    }
}

NiGeneralEntity::~NiGeneralEntity() {
    if (m_pkMaster) {
        m_pkMaster->ReleaseRef();
        m_pkMaster = nullptr;
    }
    DetachAllComponents();
}

PropertyAccessInterface* NiGeneralEntity::CreateForFactory() { return new NiGeneralEntity; }

bool NiGeneralEntity::WriteTemplateID(const NiTemplateID& kID) {
    m_kTemplateID = kID;
    return true;
}

bool NiGeneralEntity::WriteName(const NiSharedString& kName) {
    m_kName = kName;
    return true;
}

bool NiGeneralEntity::ChangesOverTime() {
    return NiGeneralEntityForward(m_kComponents, [](ComponentInterface* p) { return p->ChangesOverTime(); });
}

void NiGeneralEntity::Update(PropertyAccessInterface*, float fTime, EntityErrorSink* pkErrors,
                             AssetLoadService* pkAssets) {
    for (std::uint32_t i = 0; i < m_kComponents.GetSize(); ++i) {
        if (ComponentInterface* pkComponent = m_kComponents.GetAt(i)) {
            pkComponent->Update(this, fTime, pkErrors, pkAssets);
        }
    }
}

void NiGeneralEntity::CollectVisible(CullingContext* pkContext, EntityErrorSink* pkErrors) {
    if (m_bHidden) {
        return;
    }
    for (std::uint32_t i = 0; i < m_kComponents.GetSize(); ++i) {
        if (ComponentInterface* pkComponent = m_kComponents.GetAt(i)) {
            pkComponent->CollectVisible(pkContext, pkErrors);
        }
    }
}

void NiGeneralEntity::ListPropertyNames(NiPropertyNameArray& kNames) {
    for (std::uint32_t i = 0; i < m_kComponents.GetSize(); ++i) {
        if (ComponentInterface* pkComponent = m_kComponents.GetAt(i)) {
            pkComponent->ListPropertyNames(kNames);
        }
    }
}

#define NI_ENTITY_FORWARD(call) \
    return NiGeneralEntityForward(m_kComponents, [&](ComponentInterface* p) { return p->call; })

bool NiGeneralEntity::HasResettableOverride(const NiSharedString& kName, bool& bHas) {
    NI_ENTITY_FORWARD(HasResettableOverride(kName, bHas));
}
bool NiGeneralEntity::DropOverride(const NiSharedString& kName) { NI_ENTITY_FORWARD(DropOverride(kName)); }
bool NiGeneralEntity::MakeOverride(const NiSharedString& kName, bool& bMade) {
    NI_ENTITY_FORWARD(MakeOverride(kName, bMade));
}
bool NiGeneralEntity::ReadDisplayLabel(const NiSharedString& kName, NiSharedString& kLabel) {
    NI_ENTITY_FORWARD(ReadDisplayLabel(kName, kLabel));
}
bool NiGeneralEntity::WriteDisplayLabel(const NiSharedString& kName, const NiSharedString& kLabel) {
    NI_ENTITY_FORWARD(WriteDisplayLabel(kName, kLabel));
}
bool NiGeneralEntity::ReadValueType(const NiSharedString& kName, NiSharedString& kType) {
    NI_ENTITY_FORWARD(ReadValueType(kName, kType));
}
bool NiGeneralEntity::WriteValueType(const NiSharedString& kName, const NiSharedString& kType) {
    NI_ENTITY_FORWARD(WriteValueType(kName, kType));
}
bool NiGeneralEntity::ReadEditType(const NiSharedString& kName, NiSharedString& kType) {
    NI_ENTITY_FORWARD(ReadEditType(kName, kType));
}
bool NiGeneralEntity::WriteEditType(const NiSharedString& kName, const NiSharedString& kType) {
    NI_ENTITY_FORWARD(WriteEditType(kName, kType));
}
bool NiGeneralEntity::ReadHelpText(const NiSharedString& kName, NiSharedString& kText) {
    NI_ENTITY_FORWARD(ReadHelpText(kName, kText));
}
bool NiGeneralEntity::WriteHelpText(const NiSharedString& kName, const NiSharedString& kText) {
    NI_ENTITY_FORWARD(WriteHelpText(kName, kText));
}
bool NiGeneralEntity::ReadGroupName(const NiSharedString& kName, NiSharedString& kGroup) {
    NI_ENTITY_FORWARD(ReadGroupName(kName, kGroup));
}
bool NiGeneralEntity::QueryReadOnly(const NiSharedString& kName, bool& bReadOnly) {
    NI_ENTITY_FORWARD(QueryReadOnly(kName, bReadOnly));
}
bool NiGeneralEntity::QueryHeldLocally(const NiSharedString& kName, bool& bLocal) {
    NI_ENTITY_FORWARD(QueryHeldLocally(kName, bLocal));
}
bool NiGeneralEntity::QuerySavable(const NiSharedString& kName, bool& bSavable) {
    NI_ENTITY_FORWARD(QuerySavable(kName, bSavable));
}
bool NiGeneralEntity::QueryInheritable(const NiSharedString& kName, bool& bInheritable) {
    NI_ENTITY_FORWARD(QueryInheritable(kName, bInheritable));
}
bool NiGeneralEntity::QueryFileReference(const NiSharedString& kName, std::uint32_t uiIndex, bool& bFile) {
    NI_ENTITY_FORWARD(QueryFileReference(kName, uiIndex, bFile));
}
bool NiGeneralEntity::ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) {
    NI_ENTITY_FORWARD(ReadElementCount(kName, uiCount));
}
bool NiGeneralEntity::ResizeElements(const NiSharedString& kName, std::uint32_t uiCount, bool& bDone) {
    NI_ENTITY_FORWARD(ResizeElements(kName, uiCount, bDone));
}
bool NiGeneralEntity::QueryCollection(const NiSharedString& kName, bool& bCollection) {
    NI_ENTITY_FORWARD(QueryCollection(kName, bCollection));
}

bool NiGeneralEntity::ReadValue(const NiSharedString& kName, const void*& pvData, std::uint32_t& uiSize,
                                std::uint32_t uiIndex) {
    NI_ENTITY_FORWARD(ReadValue(kName, pvData, uiSize, uiIndex));
}
bool NiGeneralEntity::WriteValue(const NiSharedString& kName, const void* pvData, std::uint32_t uiSize,
                                 std::uint32_t uiIndex) {
    NI_ENTITY_FORWARD(WriteValue(kName, pvData, uiSize, uiIndex));
}

#define NI_ENTITY_FORWARD_TYPED(OutType, InType)                                                          \
    bool NiGeneralEntity::ReadValue(const NiSharedString& kName, OutType kValue, std::uint32_t uiIndex) { \
        NI_ENTITY_FORWARD(ReadValue(kName, kValue, uiIndex));                                             \
    }                                                                                                     \
    bool NiGeneralEntity::WriteValue(const NiSharedString& kName, InType kValue, std::uint32_t uiIndex) { \
        NI_ENTITY_FORWARD(WriteValue(kName, kValue, uiIndex));                                            \
    }

NI_ENTITY_FORWARD_TYPED(EntityInterface*&, EntityInterface*)
NI_ENTITY_FORWARD_TYPED(NiObject*&, NiObject*)
NI_ENTITY_FORWARD_TYPED(NiColorA&, const NiColorA&)
NI_ENTITY_FORWARD_TYPED(NiColor&, const NiColor&)
NI_ENTITY_FORWARD_TYPED(NiMatrix3&, const NiMatrix3&)
NI_ENTITY_FORWARD_TYPED(NiQuaternion&, const NiQuaternion&)
NI_ENTITY_FORWARD_TYPED(NiPoint3&, const NiPoint3&)
NI_ENTITY_FORWARD_TYPED(NiPoint2&, const NiPoint2&)
NI_ENTITY_FORWARD_TYPED(NiSharedString&, const NiSharedString&)
NI_ENTITY_FORWARD_TYPED(std::uint16_t&, std::uint16_t)
NI_ENTITY_FORWARD_TYPED(std::int16_t&, std::int16_t)
NI_ENTITY_FORWARD_TYPED(std::uint32_t&, std::uint32_t)
NI_ENTITY_FORWARD_TYPED(std::int32_t&, std::int32_t)
NI_ENTITY_FORWARD_TYPED(bool&, bool)
NI_ENTITY_FORWARD_TYPED(float&, float)

#undef NI_ENTITY_FORWARD_TYPED
#undef NI_ENTITY_FORWARD

EntityInterface* NiGeneralEntity::Clone(const NiSharedString& kNewName, bool bInheritProperties) {
    NiGeneralEntity* pkClone = new NiGeneralEntity(kNewName, m_kTemplateID, m_kComponents.GetSize());
    pkClone->StoreMaster(bInheritProperties ? this : m_pkMaster);
    for (std::uint32_t i = 0; i < m_kComponents.GetSize(); ++i) {
        if (ComponentInterface* pkComponent = m_kComponents.GetAt(i)) {
            pkClone->AttachComponent(pkComponent->Clone(bInheritProperties), false);
        }
    }
    return pkClone;
}

bool NiGeneralEntity::MasterChainReaches(EntityInterface* pkCandidate, EntityInterface* pkEntity) {
    std::uint32_t uiDepth = 0;
    for (EntityInterface* pk = pkCandidate; pk; pk = pk->ReadMaster()) {
        if (pk == pkEntity || ++uiDepth > kMaxEntityMasterDepth) {
            return true;
        }
    }
    return false;
}

void NiGeneralEntity::RelinkMaster(EntityInterface* pkMaster) {
    if (!pkMaster) {
        for (std::uint32_t i = 0; i < m_kComponents.GetSize(); ++i) {
            if (ComponentInterface* pkComponent = m_kComponents.GetAt(i)) {
                pkComponent->WriteMaster(nullptr);
            }
        }
        StoreMaster(nullptr);
        return;
    }
    if (MasterChainReaches(pkMaster, this)) {
        return;
    }
    // Hold the master while components it may share are released.
    pkMaster->AcquireRef();
    std::uint32_t uiMasterCount = pkMaster->CountComponents();
    NiTLargeArray<ComponentInterface*> kUnmatched;
    for (std::uint32_t i = 0; i < m_kComponents.GetSize(); ++i) {
        ComponentInterface* pkOwn = m_kComponents.GetAt(i);
        if (!pkOwn) {
            continue;
        }
        NiTemplateID kID = pkOwn->ReadTemplateID();
        bool bMatched = false;
        for (std::uint32_t j = 0; j < uiMasterCount && !bMatched; ++j) {
            ComponentInterface* pkTheirs = pkMaster->ComponentAt(j);
            bMatched = pkTheirs && pkTheirs->ReadTemplateID() == kID;
        }
        if (!bMatched) {
            kUnmatched.Add(pkOwn);
        }
    }
    for (std::uint32_t i = 0; i < kUnmatched.GetSize(); ++i) {
        DetachComponent(kUnmatched.GetAt(i), false);
    }
    for (std::uint32_t j = 0; j < uiMasterCount; ++j) {
        ComponentInterface* pkTheirs = pkMaster->ComponentAt(j);
        if (!pkTheirs) {
            continue;
        }
        ComponentInterface* pkOwn = FindComponentByTemplate(pkTheirs->ReadTemplateID());
        if (pkOwn) {
            pkOwn->WriteMaster(pkTheirs);
        } else {
            AttachComponent(pkTheirs->Clone(true), false);
        }
    }
    StoreMaster(pkMaster);
    pkMaster->ReleaseRef();
}

bool NiGeneralEntity::AttachComponent(ComponentInterface* pkComponent, bool bCheckCanAttach) {
    if (!pkComponent) {
        return false;
    }
    if (bCheckCanAttach && !pkComponent->AcceptsEntity(this)) {
        return false;
    }
    pkComponent->AcquireRef();
    m_kComponents.Add(pkComponent);
    return true;
}

ComponentInterface* NiGeneralEntity::ComponentAt(std::uint32_t uiIndex) {
    return uiIndex < m_kComponents.GetSize() ? m_kComponents.GetAt(uiIndex) : nullptr;
}

ComponentInterface* NiGeneralEntity::FindComponentByTemplate(const NiTemplateID& kID) {
    for (std::uint32_t i = 0; i < m_kComponents.GetSize(); ++i) {
        ComponentInterface* pkComponent = m_kComponents.GetAt(i);
        if (pkComponent && pkComponent->ReadTemplateID() == kID) {
            return pkComponent;
        }
    }
    return nullptr;
}

bool NiGeneralEntity::DetachComponent(ComponentInterface* pkComponent, bool bCheckCanDetach) {
    if (!pkComponent) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_kComponents.GetSize(); ++i) {
        if (m_kComponents.GetAt(i) == pkComponent) {
            return DetachComponentAt(i, bCheckCanDetach);
        }
    }
    return false;
}

bool NiGeneralEntity::DetachComponentAt(std::uint32_t uiIndex, bool bCheckCanDetach) {
    ComponentInterface* pkComponent = ComponentAt(uiIndex);
    if (!pkComponent) {
        return false;
    }
    if (bCheckCanDetach && !pkComponent->AllowsDetach(this)) {
        return false;
    }
    RemoveAt(uiIndex);
    return true;
}

void NiGeneralEntity::RemoveAt(std::uint32_t uiIndex) {
    ComponentInterface* pkComponent = m_kComponents.GetAt(uiIndex);
    m_kComponents.RemoveAtAndFill(uiIndex);
    if (pkComponent) {
        pkComponent->ReleaseRef();
    }
}

void NiGeneralEntity::DetachAllComponents() {
    while (m_kComponents.GetSize() > 0) {
        RemoveAt(m_kComponents.GetSize() - 1);
    }
}

bool NiGeneralEntity::ListsProperty(const NiSharedString& kName, bool& bHas) {
    NiPropertyNameArray kNames;
    ListPropertyNames(kNames);
    if (!NiPropertyNamesContain(kNames, kName)) {
        return false;
    }
    bHas = true;
    return true;
}

void NiGeneralEntity::StoreMaster(EntityInterface* pkMaster) {
    if (pkMaster == m_pkMaster) {
        return;
    }
    if (pkMaster && MasterChainReaches(pkMaster, this)) {
        return;
    }
    if (pkMaster) {
        pkMaster->AcquireRef();
    }
    EntityInterface* pkOld = m_pkMaster;
    m_pkMaster = pkMaster;
    if (pkOld) {
        pkOld->ReleaseRef();
    }
}
