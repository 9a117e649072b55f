// Gives an entity its visible scene: the NIF file the path names is loaded
// through the asset manager when the path is set or changes, placed at the
// entity's translation, rotation and scale, kept animated, and handed to the
// culling pass. The path may be taken from a master component; the loaded
// scene is always the component's own.
#pragma once

#include "engine/entities/fixed_property_component.h"
#include "engine/main/av_object.h"

class NiSceneGraphComponent : public NiFixedPropertyComponent {
public:
    static constexpr std::uint8_t LOAD_FAILED = 0x01;
    static constexpr std::uint8_t UNIQUE_PATH = 0x02;
    static constexpr std::uint8_t ANIMATED = 0x04;

    NiSceneGraphComponent() = default;
    explicit NiSceneGraphComponent(NiSceneGraphComponent* pkMaster);
    ~NiSceneGraphComponent() override;

    static NiSharedString ms_kClassName;
    static NiSharedString ms_kComponentName;
    static NiSharedString ms_kNifFilePathName;
    static NiSharedString ms_kNifFilePathDescription;
    static NiSharedString ms_kNifFilenameType;
    static NiSharedString ms_kLoadFailedMessage;
    static void CreateStatics();
    static void ReleaseStatics();
    static PropertyAccessInterface* CreateForFactory();
    static const NiTemplateID& GetClassTemplateID();

    NiSharedString ReadClassName() override { return ms_kClassName; }
    NiTemplateID ReadTemplateID() override { return GetClassTemplateID(); }
    NiSharedString ReadName() override { return ms_kComponentName; }
    bool ChangesOverTime() override { return (m_ucStateBits & ANIMATED) != 0; }
    void Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink* pkErrors,
                AssetLoadService* pkAssets) override;
    void CollectVisible(CullingContext* pkContext, EntityErrorSink* pkErrors) override;

    bool HasResettableOverride(const NiSharedString& kName, bool& bHas) override;
    bool DropOverride(const NiSharedString& kName) override;
    bool MakeOverride(const NiSharedString& kName, bool& bMade) override;
    bool ReadEditType(const NiSharedString& kName, NiSharedString& kType) override;
    bool QueryHeldLocally(const NiSharedString& kName, bool& bLocal) override;
    bool QueryInheritable(const NiSharedString& kName, bool& bInheritable) override;
    bool QueryFileReference(const NiSharedString& kName, std::uint32_t uiIndex, bool& bFile) override;

    using PropertyAccessInterface::ReadValue;
    using PropertyAccessInterface::WriteValue;
    bool ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiSharedString& kValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                    std::uint32_t uiIndex) override;

    ComponentInterface* Clone(bool bInheritProperties) override;
    ComponentInterface* ReadMaster() override { return m_spInheritSource.Get(); }
    // Refuses a master of another class or one whose chain leads back here.
    void WriteMaster(ComponentInterface* pkMaster) override;
    void ListRequiredPropertyNames(NiPropertyNameArray& kNames) override;

    // The path in force: the own one, or the master chain's.
    const NiSharedString& GetEffectivePath() const;
    void ChangeNifPath(const NiSharedString& kPath);
    NiAVObject* GetLoadedRoot() const { return m_spLoadedRoot; }
    std::uint8_t GetStateBits() const { return m_ucStateBits; }

protected:
    const NiFixedPropertyInfo* GetPropertyTable(std::uint32_t& uiCount) const override;
    bool IsPropertyReadOnly(const NiSharedString& kName) override;

private:
    bool IsPathUnique() const { return !m_spInheritSource || (m_ucStateBits & UNIQUE_PATH); }
    void Reload(PropertyAccessInterface* pkOwner, EntityErrorSink* pkErrors, AssetLoadService* pkAssets);

    std::uint8_t m_ucStateBits = 0;
    NiSharedString m_kModelPath;
    NiAVObjectPtr m_spLoadedRoot;
    NiRefPtr<NiSceneGraphComponent> m_spInheritSource;
};
