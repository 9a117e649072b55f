// Shared part of the built-in components whose set of properties is fixed by
// code: the metadata comes from a table of names, types and descriptions;
// nothing is inherited, every property has one element, and names and
// template ids are the class's own.
#pragma once

#include "engine/entities/component_interface.h"
#include "engine/main/ref_object.h"

struct NiFixedPropertyInfo {
    const NiSharedString* m_pkName;
    const NiSharedString* m_pkType;
    // Null for a property without display name and description.
    const NiSharedString* m_pkDescription;
};

class NiFixedPropertyComponent : public NiRefObject, public ComponentInterface {
public:
    void AcquireRef() override { IncRefCount(); }
    void ReleaseRef() override { DecRefCount(); }
    bool WriteTemplateID(const NiTemplateID&) override { return false; }
    bool WriteName(const NiSharedString&) override { return false; }
    void CollectVisible(CullingContext*, EntityErrorSink*) override {}

    void ListPropertyNames(NiPropertyNameArray& kNames) override;
    bool HasResettableOverride(const NiSharedString& kName, bool& bHas) override;
    bool DropOverride(const NiSharedString&) override { return false; }
    bool MakeOverride(const NiSharedString& kName, bool& bMade) override;
    bool ReadDisplayLabel(const NiSharedString& kName, NiSharedString& kLabel) override;
    bool WriteDisplayLabel(const NiSharedString&, const NiSharedString&) override { return false; }
    bool ReadValueType(const NiSharedString& kName, NiSharedString& kType) override;
    bool WriteValueType(const NiSharedString&, const NiSharedString&) override { return false; }
    bool ReadEditType(const NiSharedString& kName, NiSharedString& kType) override;
    bool WriteEditType(const NiSharedString&, const NiSharedString&) override { return false; }
    bool ReadHelpText(const NiSharedString& kName, NiSharedString& kText) override;
    bool WriteHelpText(const NiSharedString&, const NiSharedString&) override { return false; }
    bool ReadGroupName(const NiSharedString& kName, NiSharedString& kGroup) override;
    bool QueryReadOnly(const NiSharedString& kName, bool& bReadOnly) override;
    bool QueryHeldLocally(const NiSharedString& kName, bool& bLocal) override;
    bool QueryInheritable(const NiSharedString& kName, bool& bInheritable) override;
    bool QueryFileReference(const NiSharedString& kName, std::uint32_t uiIndex, bool& bFile) override;
    bool ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) override;
    bool ResizeElements(const NiSharedString& kName, std::uint32_t uiCount, bool& bDone) override;
    bool QueryCollection(const NiSharedString& kName, bool& bCollection) override;

    ComponentInterface* ReadMaster() override { return nullptr; }
    void WriteMaster(ComponentInterface*) override {}
    void ListRequiredPropertyNames(NiPropertyNameArray&) override {}

protected:
    virtual const NiFixedPropertyInfo* GetPropertyTable(std::uint32_t& uiCount) const = 0;
    virtual bool IsPropertyReadOnly(const NiSharedString&) { return false; }
    // The table entry of the name; null for a name that is not this class's.
    const NiFixedPropertyInfo* FindProperty(const NiSharedString& kName) const;
    // True for index 0 of one of the class's properties of that name.
    static bool Is(const NiSharedString& kName, const NiSharedString& kProperty, std::uint32_t uiIndex) {
        return uiIndex == 0 && kName.Exists() && kName == kProperty;
    }
};
