// Turns an entity into an engine light of one of four kinds, built at the
// first update, kept in step with its settings, placed at the entity's
// transform and attached to the scenes of the entities it lights. The light
// is published as the entity's "Scene Root Pointer". No master.
#pragma once

#include "engine/entities/entity_pointer_list.h"
#include "engine/entities/fixed_property_component.h"
#include "engine/main/lights.h"

class NiLightComponent : public NiFixedPropertyComponent {
public:
    static constexpr std::uint8_t INVALID_TYPE = 0x01;
    static constexpr std::uint8_t SETTINGS_CHANGED = 0x02;
    static constexpr std::uint8_t ATTACH_PENDING = 0x04;

    NiLightComponent() = default;
    ~NiLightComponent() override;

    static NiSharedString ms_kClassName;
    static NiSharedString ms_kComponentName;
    static NiSharedString ms_kAmbientName;
    static NiSharedString ms_kDirectionalName;
    static NiSharedString ms_kPointName;
    static NiSharedString ms_kSpotName;
    static NiSharedString ms_kLightTypeName;
    static NiSharedString ms_kDimmerName;
    static NiSharedString ms_kAmbientColorName;
    static NiSharedString ms_kDiffuseColorName;
    static NiSharedString ms_kSpecularColorName;
    static NiSharedString ms_kAttenConstantName;
    static NiSharedString ms_kAttenLinearName;
    static NiSharedString ms_kAttenQuadraticName;
    static NiSharedString ms_kSpotOuterName;
    static NiSharedString ms_kSpotInnerName;
    static NiSharedString ms_kSpotExponentName;
    static NiSharedString ms_kAffectedEntitiesName;
    static NiSharedString ms_kDirectionName;
    static NiSharedString ms_kSpotAngleName;
    static NiSharedString ms_kInvalidTypeMessage;
    static void CreateStatics();
    static void ReleaseStatics();
    static PropertyAccessInterface* CreateForFactory();
    static const NiTemplateID& GetClassTemplateID();

    NiSharedString ReadClassName() override { return ms_kClassName; }
    NiTemplateID ReadTemplateID() override { return GetClassTemplateID(); }
    NiSharedString ReadName() override { return ms_kComponentName; }
    void Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink* pkErrors,
                AssetLoadService* pkAssets) override;

    bool ReadEditType(const NiSharedString& kName, NiSharedString& kType) override;
    bool QueryCollection(const NiSharedString& kName, bool& bCollection) override;
    bool ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) override;
    bool ResizeElements(const NiSharedString& kName, std::uint32_t uiCount, bool& bDone) override;

    using PropertyAccessInterface::ReadValue;
    using PropertyAccessInterface::WriteValue;
    bool ReadValue(const NiSharedString& kName, EntityInterface*& pkValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiColor& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiPoint3& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiSharedString& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, float& fValue, std::uint32_t uiIndex) override;
    // Any index below 65535 of "Affected Entities".
    bool WriteValue(const NiSharedString& kName, EntityInterface* pkValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiColor& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                    std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, float fValue, std::uint32_t uiIndex) override;

    ComponentInterface* Clone(bool bInheritProperties) override;
    void ListRequiredPropertyNames(NiPropertyNameArray& kNames) override;

    NiLight* GetEngineLight() const { return m_spEngineLight; }
    std::uint8_t GetStateBits() const { return m_ucStateBits; }
    const NiEntityPointerList& GetLitEntities() const { return m_kLitEntities; }

protected:
    const NiFixedPropertyInfo* GetPropertyTable(std::uint32_t& uiCount) const override;
    bool IsPropertyReadOnly(const NiSharedString& kName) override;

private:
    float* FloatField(const NiSharedString& kName);
    NiColor* ColorField(const NiSharedString& kName);
    void StoreFloat(float& fField, float fValue);
    bool StoreLitEntity(std::uint32_t uiIndex, EntityInterface* pkEntity);
    void DropEngineLight();
    void BuildEngineLight(PropertyAccessInterface* pkOwner, EntityErrorSink* pkErrors);
    void PushSettings();
    void AttachLitEntities();

    std::uint8_t m_ucStateBits = 0;
    NiSharedString m_kKindName = ms_kSpotName;
    float m_fIntensity = 1.0f;
    NiColor m_kAmbientTint{0.0f, 0.0f, 0.0f};
    NiColor m_kDiffuseTint{1.0f, 1.0f, 1.0f};
    NiColor m_kSpecularTint{1.0f, 1.0f, 1.0f};
    float m_fAttenConstant = 1.0f;
    float m_fAttenLinear = 0.0f;
    float m_fAttenQuadratic = 0.0f;
    float m_fConeOuterDegrees = 22.5f;
    float m_fConeInnerDegrees = 21.5f;
    float m_fConeFalloff = 1.0f;
    NiEntityPointerList m_kLitEntities;
    NiRefPtr<NiLight> m_spEngineLight;
};
