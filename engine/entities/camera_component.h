// Gives an entity a camera: it owns an engine camera, exposes its projection
// (field of view or orthographic width, aspect ratio, near and far planes,
// projection kind) as properties and keeps it at the entity's "Translation",
// "Rotation" and "Scale".
#pragma once

#include "engine/entities/fixed_property_component.h"
#include "engine/main/camera.h"

class NiCameraComponent : public NiFixedPropertyComponent {
public:
    NiCameraComponent();
    NiCameraComponent(NiCamera* pkCamera, float fFOV, float fAspect, float fOrthoWidth);
    ~NiCameraComponent() override;

    static NiSharedString ms_kClassName;
    static NiSharedString ms_kComponentName;
    static NiSharedString ms_kFOVName;
    static NiSharedString ms_kAspectName;
    static NiSharedString ms_kOrthoWidthName;
    static NiSharedString ms_kNearName;
    static NiSharedString ms_kFarName;
    static NiSharedString ms_kOrthographicName;
    static NiSharedString ms_kSceneRootName;
    static void CreateStatics();
    static void ReleaseStatics();
    static PropertyAccessInterface* CreateForFactory();
    static const NiTemplateID& GetClassTemplateID();

    NiSharedString ReadClassName() override { return ms_kClassName; }
    NiTemplateID ReadTemplateID() override { return GetClassTemplateID(); }
    NiSharedString ReadName() override { return ms_kComponentName; }
    void Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink* pkErrors,
                AssetLoadService* pkAssets) override;

    using PropertyAccessInterface::ReadValue;
    using PropertyAccessInterface::WriteValue;
    bool ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, bool& bValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, float& fValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, bool bValue, std::uint32_t uiIndex) override;
    // An aspect ratio that is not above 0 (or NaN) is refused.
    bool WriteValue(const NiSharedString& kName, float fValue, std::uint32_t uiIndex) override;

    ComponentInterface* Clone(bool bInheritProperties) override;
    void ListRequiredPropertyNames(NiPropertyNameArray& kNames) override;

    NiCamera* GetCamera() const { return m_spCamera; }

protected:
    const NiFixedPropertyInfo* GetPropertyTable(std::uint32_t& uiCount) const override;
    bool IsPropertyReadOnly(const NiSharedString& kName) override;

private:
    void UpdateFrustum();

    NiCameraPtr m_spCamera;
    float m_fFOV = 90.0f;
    float m_fAspectRatio = 1.33333003f;
    float m_fOrthoWidth = 100.0f;
};
