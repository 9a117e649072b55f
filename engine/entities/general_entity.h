// The engine's one entity class: a named object with a template id, a hidden
// flag, an optional master entity and an ordered list of components. It
// holds no property of its own; property requests go to its components in
// list order and the first that answers gives the answer.
#pragma once

#include "engine/entities/entity_interface.h"
#include "engine/main/ref_object.h"

class NiGeneralEntity : public NiRefObject, public EntityInterface {
public:
    NiGeneralEntity() = default;
    NiGeneralEntity(const NiSharedString& kName, const NiTemplateID& kID, std::uint32_t uiComponentCapacity);
    ~NiGeneralEntity() override;

    static NiSharedString ms_kClassName;
    static PropertyAccessInterface* CreateForFactory();

    // ---- identity and life
    void AcquireRef() override { IncRefCount(); }
    void ReleaseRef() override { DecRefCount(); }
    NiSharedString ReadClassName() override { return ms_kClassName; }
    NiTemplateID ReadTemplateID() override { return m_kTemplateID; }
    bool WriteTemplateID(const NiTemplateID& kID) override;
    NiSharedString ReadName() override { return m_kName; }
    bool WriteName(const NiSharedString& kName) override;
    bool ChangesOverTime() override;
    void Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink* pkErrors,
                AssetLoadService* pkAssets) override;
    void CollectVisible(CullingContext* pkContext, EntityErrorSink* pkErrors) override;

    // ---- property set (forwarded)
    void ListPropertyNames(NiPropertyNameArray& kNames) override;
    bool HasResettableOverride(const NiSharedString& kName, bool& bHas) override;
    bool DropOverride(const NiSharedString& kName) override;
    bool MakeOverride(const NiSharedString& kName, bool& bMade) override;
    bool ReadDisplayLabel(const NiSharedString& kName, NiSharedString& kLabel) override;
    bool WriteDisplayLabel(const NiSharedString& kName, const NiSharedString& kLabel) override;
    bool ReadValueType(const NiSharedString& kName, NiSharedString& kType) override;
    bool WriteValueType(const NiSharedString& kName, const NiSharedString& kType) override;
    bool ReadEditType(const NiSharedString& kName, NiSharedString& kType) override;
    bool WriteEditType(const NiSharedString& kName, const NiSharedString& kType) override;
    bool ReadHelpText(const NiSharedString& kName, NiSharedString& kText) override;
    bool WriteHelpText(const NiSharedString& kName, const NiSharedString& kText) override;
    bool ReadGroupName(const NiSharedString& kName, NiSharedString& kGroup) override;
    bool QueryReadOnly(const NiSharedString& kName, bool& bReadOnly) override;
    bool QueryHeldLocally(const NiSharedString& kName, bool& bLocal) override;
    bool QuerySavable(const NiSharedString& kName, bool& bSavable) override;
    bool QueryInheritable(const NiSharedString& kName, bool& bInheritable) override;
    bool QueryFileReference(const NiSharedString& kName, std::uint32_t uiIndex, bool& bFile) override;
    bool ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) override;
    bool ResizeElements(const NiSharedString& kName, std::uint32_t uiCount, bool& bDone) override;
    bool QueryCollection(const NiSharedString& kName, bool& bCollection) override;

    // ---- values (forwarded)
    bool ReadValue(const NiSharedString& kName, const void*& pvData, std::uint32_t& uiSize,
                   std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, EntityInterface*& pkValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiColorA& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiColor& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiMatrix3& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiQuaternion& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiPoint3& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiPoint2& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiSharedString& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, std::uint16_t& usValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, std::int16_t& sValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, std::uint32_t& uiValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, std::int32_t& iValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, bool& bValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, float& fValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const void* pvData, std::uint32_t uiSize,
                    std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, EntityInterface* pkValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, NiObject* pkValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiColorA& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiColor& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiMatrix3& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiQuaternion& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiPoint3& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiPoint2& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                    std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, std::uint16_t usValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, std::int16_t sValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, std::uint32_t uiValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, std::int32_t iValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, bool bValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, float fValue, std::uint32_t uiIndex) override;
    using PropertyAccessInterface::WriteValue;

    // ---- entity
    EntityInterface* Clone(const NiSharedString& kNewName, bool bInheritProperties) override;
    EntityInterface* ReadMaster() override { return m_pkMaster; }
    // Refuses (and changes nothing) a master whose chain of masters leads
    // back to this entity.
    void RelinkMaster(EntityInterface* pkMaster) override;
    bool ReadHidden() override { return m_bHidden; }
    void WriteHidden(bool bHidden) override { m_bHidden = bHidden; }
    bool HoldsComponents() override { return true; }
    // False for a null component.
    bool AttachComponent(ComponentInterface* pkComponent, bool bCheckCanAttach) override;
    std::uint32_t CountComponents() override { return m_kComponents.GetSize(); }
    // Null at or past the count.
    ComponentInterface* ComponentAt(std::uint32_t uiIndex) override;
    ComponentInterface* FindComponentByTemplate(const NiTemplateID& kID) override;
    bool DetachComponent(ComponentInterface* pkComponent, bool bCheckCanDetach) override;
    // False at or past the count.
    bool DetachComponentAt(std::uint32_t uiIndex, bool bCheckCanDetach) override;
    void DetachAllComponents() override;
    bool ListsProperty(const NiSharedString& kName, bool& bHas) override;
    // Refuses a master whose chain of masters leads back to this entity.
    void StoreMaster(EntityInterface* pkMaster) override;

    // True when the master chain starting at the candidate reaches the entity.
    static bool MasterChainReaches(EntityInterface* pkCandidate, EntityInterface* pkEntity);

private:
    void RemoveAt(std::uint32_t uiIndex);

    NiTLargeArray<ComponentInterface*> m_kComponents;
    NiSharedString m_kName;
    EntityInterface* m_pkMaster = nullptr;
    bool m_bHidden = false;
    NiTemplateID m_kTemplateID;
};
