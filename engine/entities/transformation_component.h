// Gives an entity its placement in the world: "Translation", "Rotation" and
// "Scale", held as plain values that other components of the entity read.
// Its fixed set of properties is the pattern of the built-in components.
#pragma once

#include "engine/entities/component_interface.h"
#include "engine/main/ref_object.h"

class NiTransformationComponent : public NiRefObject, public ComponentInterface {
public:
    NiTransformationComponent() = default;
    NiTransformationComponent(const NiPoint3& kTranslation, const NiMatrix3& kRotation, float fScale);

    static NiSharedString ms_kClassName;
    static NiSharedString ms_kComponentName;
    static NiSharedString ms_kTranslationName;
    static NiSharedString ms_kRotationName;
    static NiSharedString ms_kScaleName;
    static NiSharedString ms_kTranslationDescription;
    static NiSharedString ms_kRotationDescription;
    static NiSharedString ms_kScaleDescription;
    static void CreateStatics();
    static void ReleaseStatics();
    static PropertyAccessInterface* CreateForFactory();
    static const NiTemplateID& GetClassTemplateID();

    void AcquireRef() override { IncRefCount(); }
    void ReleaseRef() override { DecRefCount(); }
    NiSharedString ReadClassName() override { return ms_kClassName; }
    NiTemplateID ReadTemplateID() override { return GetClassTemplateID(); }
    bool WriteTemplateID(const NiTemplateID&) override { return false; }
    NiSharedString ReadName() override { return ms_kComponentName; }
    bool WriteName(const NiSharedString&) override { return false; }
    void Update(PropertyAccessInterface*, float, EntityErrorSink*, AssetLoadService*) override {}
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

    using PropertyAccessInterface::ReadValue;
    using PropertyAccessInterface::WriteValue;
    bool ReadValue(const NiSharedString& kName, NiMatrix3& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiPoint3& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, float& fValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiMatrix3& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiPoint3& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, float fValue, std::uint32_t uiIndex) override;

    ComponentInterface* Clone(bool bInheritProperties) override;
    ComponentInterface* ReadMaster() override { return nullptr; }
    void WriteMaster(ComponentInterface*) override {}
    void ListRequiredPropertyNames(NiPropertyNameArray&) override {}

private:
    static bool IsKnown(const NiSharedString& kName);

    NiPoint3 m_kWorldPosition{0.0f, 0.0f, 0.0f};
    NiMatrix3 m_kWorldOrientation = NiMatrix3::IDENTITY;
    float m_fWorldScale = 1.0f;
};
