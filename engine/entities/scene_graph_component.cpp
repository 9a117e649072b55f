#include "engine/entities/scene_graph_component.h"

#include "engine/entities/component_placement.h"
#include "engine/entities/external_asset_params.h"
#include "engine/entities/transformation_component.h"
#include "engine/main/culling_process.h"
#include "engine/main/node.h"

#include <vector>

NiSharedString NiSceneGraphComponent::ms_kClassName;
NiSharedString NiSceneGraphComponent::ms_kComponentName;
NiSharedString NiSceneGraphComponent::ms_kNifFilePathName;
NiSharedString NiSceneGraphComponent::ms_kNifFilePathDescription;
NiSharedString NiSceneGraphComponent::ms_kNifFilenameType;
NiSharedString NiSceneGraphComponent::ms_kLoadFailedMessage;

namespace {

// Master chains are refused when they lead back; this bounds a walk even so.
constexpr std::uint32_t kMaxSceneGraphMasterDepth = 4096;

// True when the object or any object below it carries a time controller.
bool NiSceneContainsControllers(NiAVObject* pkRoot) {
    std::vector<NiAVObject*> kPending{pkRoot};
    while (!kPending.empty()) {
        NiAVObject* pkObject = kPending.back();
        kPending.pop_back();
        if (pkObject->GetControllers()) {
            return true;
        }
        if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
            for (std::uint16_t us = pkNode->GetArrayCount(); us-- > 0;) {
                if (NiAVObject* pkChild = pkNode->GetAt(us)) {
                    kPending.push_back(pkChild);
                }
            }
        }
    }
    return false;
}

}  // namespace

void NiSceneGraphComponent::CreateStatics() {
    ms_kClassName = "NiSceneGraphComponent";
    ms_kComponentName = "Scene Graph";
    ms_kNifFilePathName = "NIF File Path";
    ms_kNifFilePathDescription = "The path to a NIF file to use for the entity.";
    ms_kNifFilenameType = "NIF Filename";
    ms_kLoadFailedMessage = "NIF file load failed.";
}

void NiSceneGraphComponent::ReleaseStatics() {
    for (NiSharedString* pk : {&ms_kClassName, &ms_kComponentName, &ms_kNifFilePathName,
                               &ms_kNifFilePathDescription, &ms_kNifFilenameType, &ms_kLoadFailedMessage}) {
        *pk = NiSharedString();
    }
}

PropertyAccessInterface* NiSceneGraphComponent::CreateForFactory() { return new NiSceneGraphComponent; }

const NiTemplateID& NiSceneGraphComponent::GetClassTemplateID() {
    static const NiTemplateID s_kID(0xA8, 0x85, 0x41, 0x29, 0xFD, 0x24, 0xA6, 0x47, 0xA8, 0x78, 0x02, 0xC4,
                                    0x3E, 0x7E, 0xCD, 0xBD);
    return s_kID;
}

NiSceneGraphComponent::NiSceneGraphComponent(NiSceneGraphComponent* pkMaster) : m_spInheritSource(pkMaster) {}

NiSceneGraphComponent::~NiSceneGraphComponent() = default;

const NiFixedPropertyInfo* NiSceneGraphComponent::GetPropertyTable(std::uint32_t& uiCount) const {
    static const NiFixedPropertyInfo s_akTable[] = {
        {&ms_kNifFilePathName, &NiEntityTypeNames::ms_kString, &ms_kNifFilePathDescription},
        {&NiComponentTexts::ms_kSceneRootPointer, &NiEntityTypeNames::ms_kNiObjectPointer, nullptr},
    };
    uiCount = 2;
    return s_akTable;
}

bool NiSceneGraphComponent::IsPropertyReadOnly(const NiSharedString& kName) {
    return kName == NiComponentTexts::ms_kSceneRootPointer;
}

const NiSharedString& NiSceneGraphComponent::GetEffectivePath() const {
    const NiSceneGraphComponent* pk = this;
    for (std::uint32_t ui = 0; ui < kMaxSceneGraphMasterDepth && !pk->IsPathUnique(); ++ui) {
        pk = pk->m_spInheritSource;
    }
    return pk->m_kModelPath;
}

void NiSceneGraphComponent::ChangeNifPath(const NiSharedString& kPath) {
    if (GetEffectivePath() == kPath) {
        return;
    }
    m_kModelPath = kPath;
    m_spLoadedRoot = nullptr;
    m_ucStateBits = static_cast<std::uint8_t>((m_ucStateBits & ~LOAD_FAILED) | UNIQUE_PATH);
}

bool NiSceneGraphComponent::ReadEditType(const NiSharedString& kName, NiSharedString& kType) {
    if (kName.Exists() && kName == ms_kNifFilePathName) {
        kType = ms_kNifFilenameType;
        return true;
    }
    return NiFixedPropertyComponent::ReadEditType(kName, kType);
}

bool NiSceneGraphComponent::HasResettableOverride(const NiSharedString& kName, bool& bHas) {
    if (!FindProperty(kName)) {
        return false;
    }
    bHas = kName == ms_kNifFilePathName && m_spInheritSource && (m_ucStateBits & UNIQUE_PATH);
    return true;
}

bool NiSceneGraphComponent::DropOverride(const NiSharedString& kName) {
    bool bHas = false;
    if (!HasResettableOverride(kName, bHas) || !bHas) {
        return false;
    }
    m_ucStateBits &= static_cast<std::uint8_t>(~UNIQUE_PATH);
    return true;
}

bool NiSceneGraphComponent::MakeOverride(const NiSharedString& kName, bool& bMade) {
    bool bHas = false;
    if (!HasResettableOverride(kName, bHas)) {
        return false;
    }
    bMade = false;
    if (kName == ms_kNifFilePathName && !IsPathUnique()) {
        // The stored path, last resolved from the master, becomes the own.
        m_ucStateBits |= UNIQUE_PATH;
        bMade = true;
    }
    return true;
}

bool NiSceneGraphComponent::QueryHeldLocally(const NiSharedString& kName, bool& bLocal) {
    if (!FindProperty(kName)) {
        return false;
    }
    bLocal = kName != ms_kNifFilePathName || IsPathUnique();
    return true;
}

bool NiSceneGraphComponent::QueryInheritable(const NiSharedString& kName, bool& bInheritable) {
    if (!FindProperty(kName)) {
        return false;
    }
    bInheritable = kName == ms_kNifFilePathName;
    return true;
}

bool NiSceneGraphComponent::QueryFileReference(const NiSharedString& kName, std::uint32_t, bool& bFile) {
    if (!FindProperty(kName)) {
        return false;
    }
    bFile = kName == ms_kNifFilePathName;
    return true;
}

bool NiSceneGraphComponent::ReadValue(const NiSharedString& kName, NiObject*& pkValue,
                                      std::uint32_t uiIndex) {
    if (!Is(kName, NiComponentTexts::ms_kSceneRootPointer, uiIndex)) {
        return false;
    }
    pkValue = m_spLoadedRoot;
    return true;
}

bool NiSceneGraphComponent::ReadValue(const NiSharedString& kName, NiSharedString& kValue,
                                      std::uint32_t uiIndex) {
    if (!Is(kName, ms_kNifFilePathName, uiIndex)) {
        return false;
    }
    kValue = GetEffectivePath();
    return true;
}

bool NiSceneGraphComponent::WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                                       std::uint32_t uiIndex) {
    if (!Is(kName, ms_kNifFilePathName, uiIndex)) {
        return false;
    }
    ChangeNifPath(kValue);
    return true;
}

ComponentInterface* NiSceneGraphComponent::Clone(bool bInheritProperties) {
    if (bInheritProperties) {
        return new NiSceneGraphComponent(this);
    }
    auto* pkClone = new NiSceneGraphComponent(m_spInheritSource);
    pkClone->m_ucStateBits = m_ucStateBits;
    pkClone->m_kModelPath = m_kModelPath;
    return pkClone;
}

void NiSceneGraphComponent::WriteMaster(ComponentInterface* pkMaster) {
    if (!pkMaster) {
        if (!m_spInheritSource) {
            return;
        }
        NiPropertyNameArray kNames;
        kNames.Reserve(10);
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
    auto* pkScene = static_cast<NiSceneGraphComponent*>(pkMaster);
    std::uint32_t uiDepth = 0;
    for (NiSceneGraphComponent* pk = pkScene; pk; pk = pk->m_spInheritSource) {
        if (pk == this || ++uiDepth > kMaxSceneGraphMasterDepth) {
            return;
        }
    }
    m_spInheritSource = pkScene;
}

void NiSceneGraphComponent::ListRequiredPropertyNames(NiPropertyNameArray& kNames) {
    kNames.Add(NiTransformationComponent::ms_kTranslationName);
    kNames.Add(NiTransformationComponent::ms_kRotationName);
    kNames.Add(NiTransformationComponent::ms_kScaleName);
}

void NiSceneGraphComponent::CollectVisible(CullingContext* pkContext, EntityErrorSink*) {
    if (!m_spLoadedRoot || !pkContext || !pkContext->GetCullingProcess()) {
        return;
    }
    NiCullingProcess* pkCuller = pkContext->GetCullingProcess();
    pkCuller->Cull(pkContext->GetCamera(), m_spLoadedRoot, pkCuller->GetVisibleSet());
}

void NiSceneGraphComponent::Reload(PropertyAccessInterface* pkOwner, EntityErrorSink* pkErrors,
                                   AssetLoadService* pkAssets) {
    const NiSharedString kPath = GetEffectivePath();
    m_kModelPath = kPath;
    m_spLoadedRoot = nullptr;
    m_ucStateBits &= static_cast<std::uint8_t>(~LOAD_FAILED);
    if (!kPath.Exists() || !*kPath.c_str() || !pkAssets || !pkAssets->GetAssetFactory()) {
        return;
    }
    NiParamsNIF kParams;
    bool bLoaded = kParams.SetAssetName(kPath) && pkAssets->Register(&kParams);
    if (bLoaded) {
        pkAssets->Retrieve(&kParams);
        bLoaded = kParams.GetSceneRoot() != nullptr;
    }
    if (!bLoaded) {
        m_ucStateBits |= LOAD_FAILED;
        NiReportForOwner(pkErrors, pkOwner, ms_kLoadFailedMessage, kPath, ms_kNifFilePathName);
        return;
    }
    m_spLoadedRoot = kParams.GetSceneRoot();
    if (NiSceneContainsControllers(m_spLoadedRoot)) {
        m_ucStateBits |= ANIMATED;
    } else {
        m_ucStateBits &= static_cast<std::uint8_t>(~ANIMATED);
    }
    m_spLoadedRoot->Update(0.0f, true);
    bool bSelectiveUpdate = false;
    bool bRigid = false;
    m_spLoadedRoot->SetSelectiveUpdateFlags(bSelectiveUpdate, true, bRigid);
    m_spLoadedRoot->UpdateProperties();
    m_spLoadedRoot->UpdateEffects();
}

void NiSceneGraphComponent::Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink* pkErrors,
                                   AssetLoadService* pkAssets) {
    const NiSharedString& kPath = GetEffectivePath();
    if (kPath != m_kModelPath || (!m_spLoadedRoot && !(m_ucStateBits & LOAD_FAILED))) {
        Reload(pkOwner, pkErrors, pkAssets);
        if (m_ucStateBits & LOAD_FAILED) {
            return;
        }
    }
    if (!m_spLoadedRoot || !pkOwner) {
        return;
    }
    NiPoint3 kTranslate;
    NiMatrix3 kRotate;
    float fScale = 1.0f;
    bool bMoved = NiReadOwnerTransform(pkOwner, pkErrors, kTranslate, kRotate, fScale) &&
                  NiPlaceSceneObject(m_spLoadedRoot, kTranslate, kRotate, fScale);
    NiRefreshPlacedObject(m_spLoadedRoot, fTime, bMoved, (m_ucStateBits & ANIMATED) != 0);
}
