// Gives an entity an animated character: the KFM file the path names is
// built into an animation actor through the asset manager, whose scene is
// placed at the entity's transform, plays the chosen sequence and advances
// every frame. The path, the active sequence id and the accumulate flag may
// each be taken from a master component.
#pragma once

#include "engine/animation/animation_actor.h"
#include "engine/entities/fixed_property_component.h"

class NiActorComponent : public NiFixedPropertyComponent {
public:
    static constexpr std::uint8_t CREATION_FAILED = 0x01;
    static constexpr std::uint8_t OWN_PATH = 0x02;
    static constexpr std::uint8_t OWN_SEQUENCE = 0x04;
    static constexpr std::uint8_t OWN_ACCUMULATION = 0x08;
    static constexpr std::uint32_t NO_SEQUENCE_ID = 0xFFFFFFFEu;

    NiActorComponent() = default;
    explicit NiActorComponent(NiActorComponent* pkMaster);
    ~NiActorComponent() override;

    static NiSharedString ms_kClassName;
    static NiSharedString ms_kComponentName;
    static NiSharedString ms_kKfmFilePathName;
    static NiSharedString ms_kActiveSequenceIDName;
    static NiSharedString ms_kAccumulateName;
    static NiSharedString ms_kSequenceIDsName;
    static NiSharedString ms_kSequenceNamesName;
    static NiSharedString ms_kKfmFilePathDescription;
    static NiSharedString ms_kActiveSequenceIDDescription;
    static NiSharedString ms_kAccumulateDescription;
    static NiSharedString ms_kKfmFilenameType;
    static NiSharedString ms_kSequenceIDType;
    static NiSharedString ms_kActorFailedMessage;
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
    void CollectVisible(CullingContext* pkContext, EntityErrorSink* pkErrors) override;

    bool HasResettableOverride(const NiSharedString& kName, bool& bHas) override;
    bool DropOverride(const NiSharedString& kName) override;
    bool MakeOverride(const NiSharedString& kName, bool& bMade) override;
    bool ReadEditType(const NiSharedString& kName, NiSharedString& kType) override;
    bool QueryHeldLocally(const NiSharedString& kName, bool& bLocal) override;
    bool QueryInheritable(const NiSharedString& kName, bool& bInheritable) override;
    bool QueryFileReference(const NiSharedString& kName, std::uint32_t uiIndex, bool& bFile) override;
    bool QueryCollection(const NiSharedString& kName, bool& bCollection) override;
    bool ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) override;

    using PropertyAccessInterface::ReadValue;
    using PropertyAccessInterface::WriteValue;
    bool ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, NiSharedString& kValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, std::uint32_t& uiValue, std::uint32_t uiIndex) override;
    bool ReadValue(const NiSharedString& kName, bool& bValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                    std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, std::uint32_t uiValue, std::uint32_t uiIndex) override;
    bool WriteValue(const NiSharedString& kName, bool bValue, std::uint32_t uiIndex) override;

    ComponentInterface* Clone(bool bInheritProperties) override;
    ComponentInterface* ReadMaster() override { return m_spInheritSource.Get(); }
    // Refuses a master of another class or one whose chain leads back here.
    void WriteMaster(ComponentInterface* pkMaster) override;
    void ListRequiredPropertyNames(NiPropertyNameArray& kNames) override;

    void ChangeKfmPath(const NiSharedString& kPath);
    void ChangeAccumulation(bool bAccumulate);
    void ChangeActiveSequence(std::uint32_t uiID);
    const NiSharedString& GetEffectivePath() const;
    std::uint32_t GetEffectiveSequence() const;
    bool GetEffectiveAccumulation() const;
    NiAnimationActor* GetActor() const { return m_spActor; }
    std::uint8_t GetFlags() const { return m_ucFlags; }

protected:
    const NiFixedPropertyInfo* GetPropertyTable(std::uint32_t& uiCount) const override;
    bool IsPropertyReadOnly(const NiSharedString& kName) override;

private:
    // The component whose own value is in force for the flag bit.
    const NiActorComponent* Holder(std::uint8_t ucBit) const;
    // The flag bit of an inheritable property; 0 for the others.
    std::uint8_t InheritBit(const NiSharedString& kName) const;
    NiControllerSequence* SequenceAt(std::uint32_t uiIndex) const;
    std::uint32_t CountSequences() const;
    void Rebuild(PropertyAccessInterface* pkOwner, EntityErrorSink* pkErrors, AssetLoadService* pkAssets,
                 bool& bStop);

    std::uint8_t m_ucFlags = 0;
    NiSharedString m_kKfmPath;
    std::uint32_t m_uiActiveSequence = NO_SEQUENCE_ID;
    bool m_bAccumulate = false;
    NiAnimationActorPtr m_spActor;
    NiRefPtr<NiActorComponent> m_spInheritSource;
};
