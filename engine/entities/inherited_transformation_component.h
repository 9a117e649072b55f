// Gives an entity a translation, rotation and scale that follow another
// entity (the source), optionally a named object of the source's scene. Each
// value is inherited or held locally. The source is named without being kept
// alive (it reads as unset once destroyed); the cached attachment object is
// held counted and dropped whenever the source or the name changes.
#pragma once

#include "engine/entities/entity_interface.h"
#include "engine/entities/fixed_property_component.h"
#include "engine/main/av_object.h"

class NiInheritedTransformationComponent : public NiFixedPropertyComponent {
public:
    static constexpr std::uint8_t INHERIT_TRANSLATION = 0x01;
    static constexpr std::uint8_t INHERIT_ROTATION = 0x02;
    static constexpr std::uint8_t INHERIT_SCALE = 0x04;
    static constexpr std::uint8_t LOOKUP_FAILED = 0x08;

    NiInheritedTransformationComponent() = default;
    ~NiInheritedTransformationComponent() override;

    static NiSharedString ms_kClassName;
    static NiSharedString ms_kComponentName;
    static NiSharedString ms_kInheritTranslationName;
    static NiSharedString ms_kInheritRotationName;
    static NiSharedString ms_kInheritScaleName;
    static NiSharedString ms_kSourceEntityName;
    static NiSharedString ms_kAttachmentPointName;
    static NiSharedString ms_kInheritTranslationDescription;
    static NiSharedString ms_kInheritRotationDescription;
    static NiSharedString ms_kInheritScaleDescription;
    static NiSharedString ms_kSourceEntityDescription;
    static NiSharedString ms_kAttachmentPointDescription;
    static NiSharedString ms_kNotFoundMessage;
    static void CreateStatics();
    static void ReleaseStatics();
    static PropertyAccessInterface* CreateForFactory();
    static const NiTemplateID& GetClassTemplateID();

    NiSharedString ReadClassName() override { return ms_kClassName; }
    NiTemplateID ReadTemplateID() override { return GetClassTemplateID(); }
    NiSharedString ReadName() override { return ms_kComponentName; }
    bool ChangesOverTime() override { return true; }
    void Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink* pkErrors,
                AssetLoadService* pkAssets) override;

    using PropertyAccessInterface::ReadValue;
    using PropertyAccessInterface::WriteValue;
    bool ReadValue(const NiSharedString& kName, EntityInterface*& pkValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiMatrix3& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiPoint3& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiSharedString& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, bool& bValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, float& fValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, EntityInterface* pkValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiMatrix3& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiPoint3& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                    std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, bool bValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, float fValue, std::uint32_t uiIndex) override;

    ComponentInterface* Clone(bool bInheritProperties) override;

    NiAVObject* GetAttachmentObject() const { return m_spAttachment; }
    std::uint8_t GetFlags() const { return m_ucFlags; }

protected:
    const NiFixedPropertyInfo* GetPropertyTable(std::uint32_t& uiCount) const override;
    bool IsPropertyReadOnly(const NiSharedString& kName) override;

private:
    void ForgetAttachment();

    std::uint8_t m_ucFlags = INHERIT_TRANSLATION | INHERIT_ROTATION | INHERIT_SCALE;
    NiEntityWeakRef m_kSource;
    NiSharedString m_kAttachmentPointName;
    NiPoint3 m_kTranslation{0.0f, 0.0f, 0.0f};
    NiMatrix3 m_kRotation = NiMatrix3::IDENTITY;
    float m_fScale = 1.0f;
    NiAVObjectPtr m_spAttachment;
    bool m_bTranslationGuard = false;
    bool m_bRotationGuard = false;
    bool m_bScaleGuard = false;
};
