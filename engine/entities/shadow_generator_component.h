// Makes the light of its entity cast shadows: it finds the light through the
// entity's "Scene Root Pointer", keeps an engine shadow generator for it in
// the shadow manager, pushes the shadow settings into it and fills its lists
// of scenes that neither cast nor receive its shadows from the entities
// named in "Unaffected Casters" and "Unaffected Receivers". Each simple
// setting may be taken from a master component.
#pragma once

#include "engine/entities/entity_pointer_list.h"
#include "engine/entities/fixed_property_component.h"
#include "engine/main/dynamic_effect.h"
#include "engine/main/shadow_generator.h"

class NiShadowGeneratorComponent : public NiFixedPropertyComponent {
public:
    static constexpr std::uint32_t SETTINGS_CHANGED = 0x1;
    static constexpr std::uint32_t CASTERS_PENDING = 0x2;
    static constexpr std::uint32_t RECEIVERS_PENDING = 0x4;
    static constexpr std::uint32_t OWN_CAST = 0x8;
    static constexpr std::uint32_t OWN_STATIC = 0x10;
    static constexpr std::uint32_t OWN_SIZE_HINT = 0x20;
    static constexpr std::uint32_t OWN_STRICT = 0x40;
    static constexpr std::uint32_t OWN_TECHNIQUE = 0x80;
    static constexpr std::uint32_t OWN_BACKFACES = 0x100;
    static constexpr std::uint32_t OWN_BIAS = 0x200;
    static constexpr std::uint32_t OWN_DEFAULT_BIAS = 0x400;

    NiShadowGeneratorComponent();
    NiShadowGeneratorComponent(NiShadowGeneratorComponent* pkMaster, std::uint32_t uiCapacity,
                               std::uint32_t uiGrowBy);
    ~NiShadowGeneratorComponent() override;

    static NiSharedString ms_kClassName;
    static NiSharedString ms_kComponentName;
    static NiSharedString ms_kCastShadowsName;
    static NiSharedString ms_kStaticShadowsName;
    static NiSharedString ms_kSizeHintName;
    static NiSharedString ms_kStrictSizeName;
    static NiSharedString ms_kUnaffectedCastersName;
    static NiSharedString ms_kUnaffectedReceiversName;
    static NiSharedString ms_kTechniqueName;
    static NiSharedString ms_kBackfacesName;
    static NiSharedString ms_kDepthBiasName;
    static NiSharedString ms_kDefaultBiasName;
    static NiSharedString ms_kGeneratorPointerName;
    static NiSharedString ms_kSizeHintType;
    static NiSharedString ms_kTechniqueType;
    static NiSharedString ms_kDepthBiasType;
    static NiSharedString ms_kStandardTechnique;
    static NiSharedString ms_kRootNotFoundMessage;
    static NiSharedString ms_kRootNotEffectMessage;
    static void CreateStatics();
    static void ReleaseStatics();
    static PropertyAccessInterface* CreateForFactory();
    static const NiTemplateID& GetClassTemplateID();

    NiSharedString ReadClassName() override { return ms_kClassName; }
    NiTemplateID ReadTemplateID() override { return GetClassTemplateID(); }
    NiSharedString ReadName() override { return ms_kComponentName; }
    void Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink* pkErrors,
                AssetLoadService* pkAssets) override;

    bool HasResettableOverride(const NiSharedString& kName, bool& bHas) override;
    bool DropOverride(const NiSharedString& kName) override;
    bool MakeOverride(const NiSharedString& kName, bool& bMade) override;
    bool ReadEditType(const NiSharedString& kName, NiSharedString& kType) override;
    bool QueryHeldLocally(const NiSharedString& kName, bool& bLocal) override;
    bool QueryInheritable(const NiSharedString& kName, bool& bInheritable) override;
    bool QueryCollection(const NiSharedString& kName, bool& bCollection) override;
    bool ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) override;
    bool ResizeElements(const NiSharedString& kName, std::uint32_t uiCount, bool& bDone) override;

    using PropertyAccessInterface::ReadValue;
    using PropertyAccessInterface::WriteValue;
    bool ReadValue(const NiSharedString& kName, EntityInterface*& pkValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiSharedString& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, std::uint16_t& usValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, bool& bValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, float& fValue, std::uint32_t uiIndex) override;
    // Any index below 65535 of the two lists.
    bool WriteValue(const NiSharedString& kName, EntityInterface* pkValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                    std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, std::uint16_t usValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, bool bValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, float fValue, std::uint32_t uiIndex) override;

    ComponentInterface* Clone(bool bInheritProperties) override;
    ComponentInterface* ReadMaster() override { return m_spInheritSource.Get(); }
    // Refuses a master of another class or one whose chain leads back here.
    void WriteMaster(ComponentInterface* pkMaster) override;
    void ListRequiredPropertyNames(NiPropertyNameArray& kNames) override;

    NiShadowGenerator* GetGenerator() const { return m_spGenerator; }
    std::uint32_t GetStateBits() const { return m_uiStateBits; }

protected:
    const NiFixedPropertyInfo* GetPropertyTable(std::uint32_t& uiCount) const override;
    bool IsPropertyReadOnly(const NiSharedString& kName) override;

private:
    struct Settings {
        bool m_bCasting = true;
        bool m_bStatic = false;
        std::uint16_t m_usMapSizeHint = 1024;
        bool m_bStrictSize = false;
        NiSharedString m_kTechniqueName;
        bool m_bBackfaces = true;
        float m_fBias = 0.0f;
        bool m_bDefaultBias = true;
    };

    // The own-value bit of a simple property; 0 for the others.
    std::uint32_t OwnBit(const NiSharedString& kName) const;
    const NiShadowGeneratorComponent* Holder(std::uint32_t uiBit) const;
    Settings Effective() const;
    bool SettingsDiffer(const Settings& kEffective) const;
    NiEntityPointerList* ListFor(const NiSharedString& kName);
    // Stores a differing value, makes it the component's own and records
    // the change (a new generator for the three settings it is made with).
    template <class T>
    void Store(T Settings::*pField, const T& kValue, std::uint32_t uiBit);
    void DropGenerator();
    void BuildGenerator(NiDynamicEffect* pkEffect);
    void PushSettings(const Settings& kEffective);
    bool RebuildList(NiEntityPointerList& kList, bool bCasters);

    std::uint32_t m_uiStateBits = 0;
    NiRefPtr<NiShadowGenerator> m_spGenerator;
    NiRefPtr<NiDynamicEffect> m_spLightEffect;
    NiRefPtr<NiShadowGeneratorComponent> m_spInheritSource;
    NiEntityPointerList m_kCasterExclusions;
    NiEntityPointerList m_kReceiverExclusions;
    Settings m_kSettings;
};
