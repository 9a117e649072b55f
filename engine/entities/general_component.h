// The component whose properties are defined by data: any number of named
// properties of any property type, each with metadata and one value or a
// collection of values. A property the component does not hold is read from
// its master (one level); the first write copies the master's property into
// the component.
#pragma once

#include "engine/entities/component_interface.h"
#include "engine/entities/general_property_record.h"
#include "engine/main/ref_object.h"
#include "engine/main/tlarge_array.h"

class NiGeneralComponent : public NiRefObject, public ComponentInterface {
public:
    NiGeneralComponent() = default;
    NiGeneralComponent(std::uint32_t uiRecordCapacity, const NiSharedString& kName, const NiTemplateID& kID,
                       NiGeneralComponent* pkMaster);
    ~NiGeneralComponent() override;

    static NiSharedString ms_kClassName;
    static PropertyAccessInterface* CreateForFactory();

    // ---- identity and life
    void AcquireRef() override { IncRefCount(); }
    void ReleaseRef() override { DecRefCount(); }
    NiSharedString ReadClassName() override { return ms_kClassName; }
    NiTemplateID ReadTemplateID() override { return m_kTemplate; }
    bool WriteTemplateID(const NiTemplateID& kID) override;
    NiSharedString ReadName() override { return m_kComponentName; }
    bool WriteName(const NiSharedString& kName) override;
    void Update(PropertyAccessInterface*, float, EntityErrorSink*, AssetLoadService*) override {}
    void CollectVisible(CullingContext*, EntityErrorSink*) override {}

    // ---- property set
    void ListPropertyNames(NiPropertyNameArray& kNames) override;
    bool HasResettableOverride(const NiSharedString& kName, bool& bHas) override;
    bool DropOverride(const NiSharedString& kName) override;
    bool MakeOverride(const NiSharedString& kName, bool& bMade) override;
    bool AcceptsPropertyDefinitions() override { return true; }
    bool DefineProperty(const NiSharedString& kName, const NiSharedString& kDisplayName,
                        const NiSharedString& kPrimitiveType, const NiSharedString& kSemanticType,
                        const NiSharedString& kDescription) override;
    bool DeclareCollection(const NiSharedString& kName, bool bCollection) override;
    bool UndefineProperty(const NiSharedString& kName) override;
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
    bool QueryInheritable(const NiSharedString& kName, bool& bInheritable) override;
    bool QueryFileReference(const NiSharedString& kName, std::uint32_t uiIndex, bool& bFile) override;
    bool ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) override;
    bool ResizeElements(const NiSharedString& kName, std::uint32_t uiCount, bool& bDone) override;
    bool QueryCollection(const NiSharedString& kName, bool& bCollection) override;

    // ---- values: a typed getter or setter answers false unless the
    // property's primitive type is its type, and a getter also unless the
    // element holds exactly the type's bytes.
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

    // ---- component
    ComponentInterface* Clone(bool bInheritProperties) override;
    ComponentInterface* ReadMaster() override;
    // Refuses a master that is not a general component or whose chain of
    // masters leads back to this component.
    void WriteMaster(ComponentInterface* pkMaster) override;
    void ListRequiredPropertyNames(NiPropertyNameArray&) override {}

    std::uint32_t GetRecordCount() const { return m_kRecords.GetSize(); }

private:
    std::uint32_t FindLocal(const NiSharedString& kName) const;
    NiGeneralPropertyRecord* FindInherited(const NiSharedString& kName) const;
    NiGeneralPropertyRecord* Find(const NiSharedString& kName) const;
    // The local record, copied from the master first when only inherited.
    NiGeneralPropertyRecord* FindForWrite(const NiSharedString& kName);
    void RemoveRecordAt(std::uint32_t uiIndex);
    bool ReadTyped(const NiSharedString& kName, const NiSharedString& kType, void* pvOut,
                   std::uint32_t uiSize, std::uint32_t uiIndex);
    bool WriteTyped(const NiSharedString& kName, const NiSharedString& kType, const void* pvData,
                    std::uint32_t uiSize, std::uint32_t uiIndex);
    bool IndexAllowed(const NiSharedString& kName, std::uint32_t uiIndex);

    NiSharedString m_kComponentName;
    NiTLargeObjectArray<NiGeneralPropertyRecord> m_kRecords;
    NiRefPtr<NiGeneralComponent> m_spInheritSource;
    NiTemplateID m_kTemplate;
};
