#include "engine/entities/actor_component.h"

#include "engine/entities/component_placement.h"
#include "engine/entities/external_asset_params.h"
#include "engine/entities/transformation_component.h"
#include "engine/main/culling_process.h"

NiSharedString NiActorComponent::ms_kClassName;
NiSharedString NiActorComponent::ms_kComponentName;
NiSharedString NiActorComponent::ms_kKfmFilePathName;
NiSharedString NiActorComponent::ms_kActiveSequenceIDName;
NiSharedString NiActorComponent::ms_kAccumulateName;
NiSharedString NiActorComponent::ms_kSequenceIDsName;
NiSharedString NiActorComponent::ms_kSequenceNamesName;
NiSharedString NiActorComponent::ms_kKfmFilePathDescription;
NiSharedString NiActorComponent::ms_kActiveSequenceIDDescription;
NiSharedString NiActorComponent::ms_kAccumulateDescription;
NiSharedString NiActorComponent::ms_kKfmFilenameType;
NiSharedString NiActorComponent::ms_kSequenceIDType;
NiSharedString NiActorComponent::ms_kActorFailedMessage;

namespace {

// Master chains are refused when they lead back; this bounds a walk even so.
constexpr std::uint32_t kMaxActorMasterDepth = 4096;

}  // namespace

void NiActorComponent::CreateStatics() {
    ms_kClassName = "NiActorComponent";
    ms_kComponentName = "Actor";
    ms_kKfmFilePathName = "KFM File Path";
    ms_kActiveSequenceIDName = "Active Sequence ID";
    ms_kAccumulateName = "Accumulate Transforms";
    ms_kSequenceIDsName = "Sequence IDs";
    ms_kSequenceNamesName = "Sequence Names";
    ms_kKfmFilePathDescription = "The path to a KFM file to use for the actor.";
    ms_kActiveSequenceIDDescription = "The currently active sequence ID for the actor.";
    ms_kAccumulateDescription =
        "Indicates whether or not the actor accumulates transformations on its accumulation root.";
    ms_kKfmFilenameType = "KFM Filename";
    ms_kSequenceIDType = "Sequence ID";
    ms_kActorFailedMessage = "The actor manager could not be created from the specified KFM file.";
}

void NiActorComponent::ReleaseStatics() {
    for (NiSharedString* pk :
         {&ms_kClassName, &ms_kComponentName, &ms_kKfmFilePathName, &ms_kActiveSequenceIDName,
          &ms_kAccumulateName, &ms_kSequenceIDsName, &ms_kSequenceNamesName, &ms_kKfmFilePathDescription,
          &ms_kActiveSequenceIDDescription, &ms_kAccumulateDescription, &ms_kKfmFilenameType,
          &ms_kSequenceIDType, &ms_kActorFailedMessage}) {
        *pk = NiSharedString();
    }
}

PropertyAccessInterface* NiActorComponent::CreateForFactory() { return new NiActorComponent; }

const NiTemplateID& NiActorComponent::GetClassTemplateID() {
    static const NiTemplateID s_kID(0x26, 0x7b, 0x61, 0x14, 0x50, 0x8a, 0x37, 0x44, 0xab, 0x18, 0x27, 0x02,
                                    0xa0, 0x2a, 0x4b, 0xed);
    return s_kID;
}

NiActorComponent::NiActorComponent(NiActorComponent* pkMaster) : m_spInheritSource(pkMaster) {}

NiActorComponent::~NiActorComponent() = default;

const NiFixedPropertyInfo* NiActorComponent::GetPropertyTable(std::uint32_t& uiCount) const {
    static const NiFixedPropertyInfo s_akTable[] = {
        {&ms_kKfmFilePathName, &NiEntityTypeNames::ms_kString, &ms_kKfmFilePathDescription},
        {&ms_kActiveSequenceIDName, &NiEntityTypeNames::ms_kUInt, &ms_kActiveSequenceIDDescription},
        {&ms_kAccumulateName, &NiEntityTypeNames::ms_kBool, &ms_kAccumulateDescription},
        {&ms_kSequenceIDsName, &NiEntityTypeNames::ms_kUInt, nullptr},
        {&ms_kSequenceNamesName, &NiEntityTypeNames::ms_kString, nullptr},
        {&NiComponentTexts::ms_kSceneRootPointer, &NiEntityTypeNames::ms_kNiObjectPointer, nullptr},
    };
    uiCount = 6;
    return s_akTable;
}

std::uint8_t NiActorComponent::InheritBit(const NiSharedString& kName) const {
    if (!kName.Exists()) {
        return 0;
    }
    if (kName == ms_kKfmFilePathName) {
        return OWN_PATH;
    }
    if (kName == ms_kActiveSequenceIDName) {
        return OWN_SEQUENCE;
    }
    return kName == ms_kAccumulateName ? OWN_ACCUMULATION : 0;
}

bool NiActorComponent::IsPropertyReadOnly(const NiSharedString& kName) {
    return FindProperty(kName) && InheritBit(kName) == 0;
}

const NiActorComponent* NiActorComponent::Holder(std::uint8_t ucBit) const {
    const NiActorComponent* pk = this;
    for (std::uint32_t ui = 0; ui < kMaxActorMasterDepth && !(pk->m_ucFlags & ucBit) && pk->m_spInheritSource;
         ++ui) {
        pk = pk->m_spInheritSource;
    }
    return pk;
}

const NiSharedString& NiActorComponent::GetEffectivePath() const { return Holder(OWN_PATH)->m_kKfmPath; }

std::uint32_t NiActorComponent::GetEffectiveSequence() const {
    const NiActorComponent* pk = Holder(OWN_SEQUENCE);
    return pk->m_spActor ? static_cast<std::uint32_t>(pk->m_spActor->GetRequestedID())
                         : pk->m_uiActiveSequence;
}

bool NiActorComponent::GetEffectiveAccumulation() const { return Holder(OWN_ACCUMULATION)->m_bAccumulate; }

void NiActorComponent::ChangeKfmPath(const NiSharedString& kPath) {
    if (GetEffectivePath() == kPath) {
        return;
    }
    m_kKfmPath = kPath;
    m_spActor = nullptr;
    m_ucFlags = static_cast<std::uint8_t>((m_ucFlags & ~CREATION_FAILED) | OWN_PATH);
    m_uiActiveSequence = NO_SEQUENCE_ID;
}

void NiActorComponent::ChangeAccumulation(bool bAccumulate) {
    if (GetEffectiveAccumulation() == bAccumulate) {
        return;
    }
    m_bAccumulate = bAccumulate;
    if (m_spActor) {
        m_uiActiveSequence = static_cast<std::uint32_t>(m_spActor->GetRequestedID());
    }
    m_spActor = nullptr;
    m_ucFlags = static_cast<std::uint8_t>((m_ucFlags & ~CREATION_FAILED) | OWN_ACCUMULATION);
}

void NiActorComponent::ChangeActiveSequence(std::uint32_t uiID) {
    if (GetEffectiveSequence() == uiID) {
        return;
    }
    m_uiActiveSequence = uiID;
    if (m_spActor) {
        m_spActor->RequestSequence(static_cast<std::int32_t>(uiID));
    }
    m_ucFlags |= OWN_SEQUENCE;
}

bool NiActorComponent::ReadEditType(const NiSharedString& kName, NiSharedString& kType) {
    if (kName.Exists() && kName == ms_kKfmFilePathName) {
        kType = ms_kKfmFilenameType;
        return true;
    }
    if (kName.Exists() && kName == ms_kActiveSequenceIDName) {
        kType = ms_kSequenceIDType;
        return true;
    }
    return NiFixedPropertyComponent::ReadEditType(kName, kType);
}

bool NiActorComponent::HasResettableOverride(const NiSharedString& kName, bool& bHas) {
    if (!FindProperty(kName)) {
        return false;
    }
    std::uint8_t ucBit = InheritBit(kName);
    bHas = ucBit && m_spInheritSource && (m_ucFlags & ucBit);
    return true;
}

bool NiActorComponent::DropOverride(const NiSharedString& kName) {
    bool bHas = false;
    if (!HasResettableOverride(kName, bHas) || !bHas) {
        return false;
    }
    m_ucFlags &= static_cast<std::uint8_t>(~InheritBit(kName));
    return true;
}

bool NiActorComponent::MakeOverride(const NiSharedString& kName, bool& bMade) {
    bool bHas = false;
    if (!HasResettableOverride(kName, bHas)) {
        return false;
    }
    bMade = false;
    std::uint8_t ucBit = InheritBit(kName);
    if (!bHas && ucBit && m_spInheritSource && !(m_ucFlags & ucBit)) {
        m_ucFlags |= ucBit;
        bMade = true;
    }
    return true;
}

bool NiActorComponent::QueryHeldLocally(const NiSharedString& kName, bool& bLocal) {
    if (!FindProperty(kName)) {
        return false;
    }
    std::uint8_t ucBit = InheritBit(kName);
    bLocal = !ucBit || !m_spInheritSource || (m_ucFlags & ucBit);
    return true;
}

bool NiActorComponent::QueryInheritable(const NiSharedString& kName, bool& bInheritable) {
    if (!FindProperty(kName)) {
        return false;
    }
    bInheritable = InheritBit(kName) != 0;
    return true;
}

bool NiActorComponent::QueryFileReference(const NiSharedString& kName, std::uint32_t, bool& bFile) {
    if (!FindProperty(kName)) {
        return false;
    }
    bFile = kName == ms_kKfmFilePathName;
    return true;
}

bool NiActorComponent::QueryCollection(const NiSharedString& kName, bool& bCollection) {
    if (!FindProperty(kName)) {
        return false;
    }
    bCollection = kName == ms_kSequenceIDsName || kName == ms_kSequenceNamesName;
    return true;
}

std::uint32_t NiActorComponent::CountSequences() const {
    NiControllerManager* pkManager = m_spActor ? m_spActor->GetControllerManager() : nullptr;
    return pkManager ? pkManager->GetSequenceCount() : 0;
}

NiControllerSequence* NiActorComponent::SequenceAt(std::uint32_t uiIndex) const {
    NiControllerManager* pkManager = m_spActor ? m_spActor->GetControllerManager() : nullptr;
    if (!pkManager) {
        return nullptr;
    }
    // The index counts the manager's sequences, empty slots skipped.
    for (std::uint32_t ui = 0; ui < pkManager->GetSequenceArraySize(); ++ui) {
        NiControllerSequence* pkSequence = pkManager->GetSequenceAt(ui);
        if (pkSequence && uiIndex-- == 0) {
            return pkSequence;
        }
    }
    return nullptr;
}

bool NiActorComponent::ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) {
    if (!FindProperty(kName)) {
        return false;
    }
    bool bCollection = kName == ms_kSequenceIDsName || kName == ms_kSequenceNamesName;
    uiCount = bCollection ? CountSequences() : 1;
    return true;
}

bool NiActorComponent::ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) {
    if (!Is(kName, NiComponentTexts::ms_kSceneRootPointer, uiIndex)) {
        return false;
    }
    pkValue = m_spActor ? m_spActor->GetSceneRoot() : nullptr;
    return true;
}

bool NiActorComponent::ReadValue(const NiSharedString& kName, NiSharedString& kValue, std::uint32_t uiIndex) {
    if (Is(kName, ms_kKfmFilePathName, uiIndex)) {
        kValue = GetEffectivePath();
        return true;
    }
    if (!kName.Exists() || kName != ms_kSequenceNamesName) {
        return false;
    }
    NiControllerSequence* pkSequence = SequenceAt(uiIndex);
    if (!pkSequence) {
        return false;
    }
    kValue = pkSequence->GetName();
    return true;
}

bool NiActorComponent::ReadValue(const NiSharedString& kName, std::uint32_t& uiValue, std::uint32_t uiIndex) {
    if (Is(kName, ms_kActiveSequenceIDName, uiIndex)) {
        uiValue = GetEffectiveSequence();
        return true;
    }
    if (!kName.Exists() || kName != ms_kSequenceIDsName) {
        return false;
    }
    NiControllerSequence* pkSequence = SequenceAt(uiIndex);
    if (!pkSequence) {
        return false;
    }
    uiValue = static_cast<std::uint32_t>(m_spActor->FindSequenceID(pkSequence->GetName().c_str()));
    return true;
}

bool NiActorComponent::ReadValue(const NiSharedString& kName, bool& bValue, std::uint32_t uiIndex) {
    if (!Is(kName, ms_kAccumulateName, uiIndex)) {
        return false;
    }
    bValue = GetEffectiveAccumulation();
    return true;
}

bool NiActorComponent::WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                                  std::uint32_t uiIndex) {
    if (!Is(kName, ms_kKfmFilePathName, uiIndex)) {
        return false;
    }
    ChangeKfmPath(kValue);
    return true;
}

bool NiActorComponent::WriteValue(const NiSharedString& kName, std::uint32_t uiValue, std::uint32_t uiIndex) {
    if (!Is(kName, ms_kActiveSequenceIDName, uiIndex)) {
        return false;
    }
    ChangeActiveSequence(uiValue);
    return true;
}

bool NiActorComponent::WriteValue(const NiSharedString& kName, bool bValue, std::uint32_t uiIndex) {
    if (!Is(kName, ms_kAccumulateName, uiIndex)) {
        return false;
    }
    ChangeAccumulation(bValue);
    return true;
}

ComponentInterface* NiActorComponent::Clone(bool bInheritProperties) {
    if (bInheritProperties) {
        return new NiActorComponent(this);
    }
    auto* pkClone = new NiActorComponent(m_spInheritSource);
    pkClone->m_ucFlags = m_ucFlags;
    pkClone->m_kKfmPath = m_kKfmPath;
    pkClone->m_uiActiveSequence = m_uiActiveSequence;
    pkClone->m_bAccumulate = m_bAccumulate;
    return pkClone;
}

void NiActorComponent::WriteMaster(ComponentInterface* pkMaster) {
    if (!pkMaster) {
        if (!m_spInheritSource) {
            return;
        }
        NiPropertyNameArray kNames;
        ListPropertyNames(kNames);
        for (std::uint32_t i = 0; i < kNames.GetSize(); ++i) {
            bool bMade = false;
            MakeOverride(kNames.GetAt(i), bMade);
        }
        m_spInheritSource = nullptr;
        return;
    }
    if (!ms_kClassName.Exists() || pkMaster->ReadClassName() != ms_kClassName) {
        return;
    }
    auto* pkActor = static_cast<NiActorComponent*>(pkMaster);
    std::uint32_t uiDepth = 0;
    for (NiActorComponent* pk = pkActor; pk; pk = pk->m_spInheritSource) {
        if (pk == this || ++uiDepth > kMaxActorMasterDepth) {
            return;
        }
    }
    m_spInheritSource = pkActor;
}

void NiActorComponent::ListRequiredPropertyNames(NiPropertyNameArray& kNames) {
    kNames.Add(NiTransformationComponent::ms_kTranslationName);
    kNames.Add(NiTransformationComponent::ms_kRotationName);
    kNames.Add(NiTransformationComponent::ms_kScaleName);
}

void NiActorComponent::CollectVisible(CullingContext* pkContext, EntityErrorSink*) {
    NiAVObject* pkRoot = m_spActor ? m_spActor->GetSceneRoot() : nullptr;
    if (!pkRoot || !pkContext || !pkContext->GetCullingProcess()) {
        return;
    }
    NiCullingProcess* pkCuller = pkContext->GetCullingProcess();
    pkCuller->Cull(pkContext->GetCamera(), pkRoot, pkCuller->GetVisibleSet());
}

void NiActorComponent::Rebuild(PropertyAccessInterface* pkOwner, EntityErrorSink* pkErrors,
                               AssetLoadService* pkAssets, bool& bStop) {
    bStop = false;
    const NiSharedString kPath = GetEffectivePath();
    const bool bAccumulate = GetEffectiveAccumulation();
    const std::uint32_t uiRemembered = GetEffectiveSequence();
    m_kKfmPath = kPath;
    m_uiActiveSequence = uiRemembered;
    m_bAccumulate = bAccumulate;
    if (m_spActor) {
        m_uiActiveSequence = static_cast<std::uint32_t>(m_spActor->GetRequestedID());
        m_spActor = nullptr;
    }
    if (!kPath.Exists() || !*kPath.c_str() || !pkAssets || !pkAssets->GetAssetFactory()) {
        return;
    }
    NiParamsKFM kParams;
    kParams.SetCumulative(bAccumulate);
    if (kParams.SetAssetName(kPath) && pkAssets->Register(&kParams)) {
        pkAssets->Retrieve(&kParams);
        m_spActor = kParams.GetActor();
    }
    NiAVObject* pkRoot = m_spActor ? m_spActor->GetSceneRoot() : nullptr;
    if (!m_spActor) {
        m_ucFlags |= CREATION_FAILED;
        NiReportForOwner(pkErrors, pkOwner, ms_kActorFailedMessage, kPath, ms_kKfmFilePathName);
        bStop = true;
        return;
    }
    if (pkRoot) {
        pkRoot->Update(0.0f, true);
        bool bSelectiveUpdate = false;
        bool bRigid = false;
        pkRoot->SetSelectiveUpdateFlags(bSelectiveUpdate, true, bRigid);
        pkRoot->UpdateProperties();
        pkRoot->UpdateEffects();
    }
    m_spActor->RequestSequence(static_cast<std::int32_t>(uiRemembered));
}

void NiActorComponent::Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink* pkErrors,
                              AssetLoadService* pkAssets) {
    if (GetEffectivePath() != m_kKfmPath || GetEffectiveAccumulation() != m_bAccumulate ||
        (!m_spActor && !(m_ucFlags & CREATION_FAILED))) {
        bool bStop = false;
        Rebuild(pkOwner, pkErrors, pkAssets, bStop);
        if (bStop) {
            return;
        }
    }
    if (!m_spActor) {
        return;
    }
    NiAVObject* pkRoot = m_spActor->GetSceneRoot();
    bool bMoved = false;
    if (pkOwner) {
        NiPoint3 kTranslate;
        NiMatrix3 kRotate;
        float fScale = 1.0f;
        bMoved = NiReadOwnerTransform(pkOwner, pkErrors, kTranslate, kRotate, fScale) && pkRoot &&
                 NiPlaceSceneObject(pkRoot, kTranslate, kRotate, fScale);
    }
    std::uint32_t uiEffective = GetEffectiveSequence();
    if (uiEffective != m_uiActiveSequence) {
        m_spActor->RequestSequence(static_cast<std::int32_t>(uiEffective));
        m_uiActiveSequence = uiEffective;
    }
    m_spActor->Update(fTime);
    if (pkRoot) {
        NiRefreshPlacedObject(pkRoot, fTime, bMoved, true);
    }
}
