#include "engine/entities/shadow_generator_component.h"

#include "engine/entities/component_placement.h"
#include "engine/main/node.h"
#include "engine/main/shadow_manager.h"

NiSharedString NiShadowGeneratorComponent::ms_kClassName;
NiSharedString NiShadowGeneratorComponent::ms_kComponentName;
NiSharedString NiShadowGeneratorComponent::ms_kCastShadowsName;
NiSharedString NiShadowGeneratorComponent::ms_kStaticShadowsName;
NiSharedString NiShadowGeneratorComponent::ms_kSizeHintName;
NiSharedString NiShadowGeneratorComponent::ms_kStrictSizeName;
NiSharedString NiShadowGeneratorComponent::ms_kUnaffectedCastersName;
NiSharedString NiShadowGeneratorComponent::ms_kUnaffectedReceiversName;
NiSharedString NiShadowGeneratorComponent::ms_kTechniqueName;
NiSharedString NiShadowGeneratorComponent::ms_kBackfacesName;
NiSharedString NiShadowGeneratorComponent::ms_kDepthBiasName;
NiSharedString NiShadowGeneratorComponent::ms_kDefaultBiasName;
NiSharedString NiShadowGeneratorComponent::ms_kGeneratorPointerName;
NiSharedString NiShadowGeneratorComponent::ms_kSizeHintType;
NiSharedString NiShadowGeneratorComponent::ms_kTechniqueType;
NiSharedString NiShadowGeneratorComponent::ms_kDepthBiasType;
NiSharedString NiShadowGeneratorComponent::ms_kStandardTechnique;
NiSharedString NiShadowGeneratorComponent::ms_kRootNotFoundMessage;
NiSharedString NiShadowGeneratorComponent::ms_kRootNotEffectMessage;

namespace {

// Master chains are refused when they lead back; this bounds a walk even so.
constexpr std::uint32_t kMaxShadowMasterDepth = 4096;

// Descriptions in table order (the generator pointer has none).
NiSharedString g_akShadowDescriptions[10];

using NiSGC = NiShadowGeneratorComponent;

}  // namespace

void NiShadowGeneratorComponent::CreateStatics() {
    ms_kClassName = "NiShadowGeneratorComponent";
    ms_kComponentName = "Shadow Generator";
    ms_kCastShadowsName = "Cast Shadows";
    ms_kStaticShadowsName = "Static Shadows";
    ms_kSizeHintName = "Size Hint";
    ms_kStrictSizeName = "Strictly Observe Size Hint";
    ms_kUnaffectedCastersName = "Unaffected Casters";
    ms_kUnaffectedReceiversName = "Unaffected Receivers";
    ms_kTechniqueName = "Shadow Technique";
    ms_kBackfacesName = "Render Backfaces";
    ms_kDepthBiasName = "Depth Bias";
    ms_kDefaultBiasName = "Use Default Depth Bias";
    ms_kGeneratorPointerName = "Shadow Generator Pointer";
    ms_kSizeHintType = "Shadow Map Size Hint";
    ms_kTechniqueType = "Shadow Map Technique";
    ms_kDepthBiasType = "Shadow Map Depth Bias";
    ms_kStandardTechnique = "NiStandardShadowTechnique";
    ms_kRootNotFoundMessage = "Scene Root Pointer not found.";
    ms_kRootNotEffectMessage = "Scene Root Pointer not an NiDynamicEffect.";
    const char* apcDescriptions[10] = {
        "Whether or not the shadow generator casts shadows.",
        "Whether or not the shadow generator will generate shadow maps each frame. A static generator will "
        "only generate shadow maps once.",
        "A hint for the size of the shadow map. This value must be a nonzero power of two.",
        "Indicates whether or not a new shadow map should be created if the requested size is not found. If "
        "this is false, the closest-sized shadow map found will be used if it exists.",
        "A collection of entities that will not cast shadows from this shadow generator.",
        "A collection of entities that will not receive shadows from this shadow generator.",
        "The shadow technique to use when generating shadow maps.",
        "Whether or not the shadow generator will use backward-facing triangles instead of forward-facing "
        "triangles when generating shadow maps in order to reduce shadowing artifacts.",
        "A bias value used to offset the shadow map depth values from surfaces receiving shadows. Tweaking "
        "this value can help reduce shadowing artifacts.",
        "Whether or not to allow the shadowing system to set the depth bias to an appropriate default value. "
        "This value should be set to false if the depth bias is to be manually specified.",
    };
    for (int i = 0; i < 10; ++i) {
        g_akShadowDescriptions[i] = apcDescriptions[i];
    }
}

void NiShadowGeneratorComponent::ReleaseStatics() {
    for (NiSharedString* pk :
         {&ms_kClassName, &ms_kComponentName, &ms_kCastShadowsName, &ms_kStaticShadowsName, &ms_kSizeHintName,
          &ms_kStrictSizeName, &ms_kUnaffectedCastersName, &ms_kUnaffectedReceiversName, &ms_kTechniqueName,
          &ms_kBackfacesName, &ms_kDepthBiasName, &ms_kDefaultBiasName, &ms_kGeneratorPointerName,
          &ms_kSizeHintType, &ms_kTechniqueType, &ms_kDepthBiasType, &ms_kStandardTechnique,
          &ms_kRootNotFoundMessage, &ms_kRootNotEffectMessage}) {
        *pk = NiSharedString();
    }
    for (NiSharedString& k : g_akShadowDescriptions) {
        k = NiSharedString();
    }
}

PropertyAccessInterface* NiShadowGeneratorComponent::CreateForFactory() {
    return new NiShadowGeneratorComponent;
}

const NiTemplateID& NiShadowGeneratorComponent::GetClassTemplateID() {
    static const NiTemplateID s_kID(0xC1, 0xB1, 0x29, 0x8F, 0x1B, 0xD7, 0xE0, 0x41, 0xAE, 0x58, 0x54, 0x85,
                                    0x4B, 0x06, 0x9E, 0x33);
    return s_kID;
}

NiShadowGeneratorComponent::NiShadowGeneratorComponent() : NiShadowGeneratorComponent(nullptr, 0, 8) {}

NiShadowGeneratorComponent::NiShadowGeneratorComponent(NiShadowGeneratorComponent* pkMaster,
                                                       std::uint32_t uiCapacity, std::uint32_t uiGrowBy)
    : m_spInheritSource(pkMaster),
      m_kCasterExclusions(uiGrowBy, uiCapacity),
      m_kReceiverExclusions(uiGrowBy, uiCapacity) {
    m_kSettings.m_kTechniqueName = ms_kStandardTechnique;
}

NiShadowGeneratorComponent::~NiShadowGeneratorComponent() { DropGenerator(); }

const NiFixedPropertyInfo* NiShadowGeneratorComponent::GetPropertyTable(std::uint32_t& uiCount) const {
    using T = NiEntityTypeNames;
    static const NiFixedPropertyInfo s_akTable[] = {
        {&ms_kCastShadowsName, &T::ms_kBool, &g_akShadowDescriptions[0]},
        {&ms_kStaticShadowsName, &T::ms_kBool, &g_akShadowDescriptions[1]},
        {&ms_kSizeHintName, &T::ms_kUShort, &g_akShadowDescriptions[2]},
        {&ms_kStrictSizeName, &T::ms_kBool, &g_akShadowDescriptions[3]},
        {&ms_kUnaffectedCastersName, &T::ms_kEntityPointer, &g_akShadowDescriptions[4]},
        {&ms_kUnaffectedReceiversName, &T::ms_kEntityPointer, &g_akShadowDescriptions[5]},
        {&ms_kTechniqueName, &T::ms_kString, &g_akShadowDescriptions[6]},
        {&ms_kBackfacesName, &T::ms_kBool, &g_akShadowDescriptions[7]},
        {&ms_kDepthBiasName, &T::ms_kFloat, &g_akShadowDescriptions[8]},
        {&ms_kDefaultBiasName, &T::ms_kBool, &g_akShadowDescriptions[9]},
        {&ms_kGeneratorPointerName, &T::ms_kNiObjectPointer, nullptr},
    };
    uiCount = 11;
    return s_akTable;
}

std::uint32_t NiShadowGeneratorComponent::OwnBit(const NiSharedString& kName) const {
    if (!kName.Exists()) {
        return 0;
    }
    const std::pair<const NiSharedString*, std::uint32_t> akBits[] = {
        {&ms_kCastShadowsName, OWN_CAST},    {&ms_kStaticShadowsName, OWN_STATIC},
        {&ms_kSizeHintName, OWN_SIZE_HINT},  {&ms_kStrictSizeName, OWN_STRICT},
        {&ms_kTechniqueName, OWN_TECHNIQUE}, {&ms_kBackfacesName, OWN_BACKFACES},
        {&ms_kDepthBiasName, OWN_BIAS},      {&ms_kDefaultBiasName, OWN_DEFAULT_BIAS},
    };
    for (const auto& k : akBits) {
        if (*k.first == kName) {
            return k.second;
        }
    }
    return 0;
}

const NiShadowGeneratorComponent* NiShadowGeneratorComponent::Holder(std::uint32_t uiBit) const {
    const NiShadowGeneratorComponent* pk = this;
    for (std::uint32_t ui = 0;
         ui < kMaxShadowMasterDepth && !(pk->m_uiStateBits & uiBit) && pk->m_spInheritSource; ++ui) {
        pk = pk->m_spInheritSource;
    }
    return pk;
}

NiShadowGeneratorComponent::Settings NiShadowGeneratorComponent::Effective() const {
    Settings k;
    k.m_bCasting = Holder(OWN_CAST)->m_kSettings.m_bCasting;
    k.m_bStatic = Holder(OWN_STATIC)->m_kSettings.m_bStatic;
    k.m_usMapSizeHint = Holder(OWN_SIZE_HINT)->m_kSettings.m_usMapSizeHint;
    k.m_bStrictSize = Holder(OWN_STRICT)->m_kSettings.m_bStrictSize;
    k.m_kTechniqueName = Holder(OWN_TECHNIQUE)->m_kSettings.m_kTechniqueName;
    k.m_bBackfaces = Holder(OWN_BACKFACES)->m_kSettings.m_bBackfaces;
    k.m_fBias = Holder(OWN_BIAS)->m_kSettings.m_fBias;
    k.m_bDefaultBias = Holder(OWN_DEFAULT_BIAS)->m_kSettings.m_bDefaultBias;
    return k;
}

bool NiShadowGeneratorComponent::SettingsDiffer(const Settings& k) const {
    const Settings& c = m_kSettings;
    return (m_uiStateBits & SETTINGS_CHANGED) || k.m_bCasting != c.m_bCasting || k.m_bStatic != c.m_bStatic ||
           k.m_usMapSizeHint != c.m_usMapSizeHint || k.m_bStrictSize != c.m_bStrictSize ||
           k.m_kTechniqueName != c.m_kTechniqueName || k.m_bBackfaces != c.m_bBackfaces ||
           !(k.m_fBias == c.m_fBias) || k.m_bDefaultBias != c.m_bDefaultBias;
}

bool NiShadowGeneratorComponent::IsPropertyReadOnly(const NiSharedString& kName) {
    if (kName == ms_kGeneratorPointerName) {
        return true;
    }
    return kName == ms_kDepthBiasName && Effective().m_bDefaultBias;
}

bool NiShadowGeneratorComponent::ReadEditType(const NiSharedString& kName, NiSharedString& kType) {
    if (kName.Exists()) {
        const std::pair<const NiSharedString*, const NiSharedString*> akTypes[] = {
            {&ms_kSizeHintName, &ms_kSizeHintType},
            {&ms_kTechniqueName, &ms_kTechniqueType},
            {&ms_kDepthBiasName, &ms_kDepthBiasType},
        };
        for (const auto& k : akTypes) {
            if (*k.first == kName) {
                kType = *k.second;
                return true;
            }
        }
    }
    return NiFixedPropertyComponent::ReadEditType(kName, kType);
}

bool NiShadowGeneratorComponent::HasResettableOverride(const NiSharedString& kName, bool& bHas) {
    if (!FindProperty(kName)) {
        return false;
    }
    std::uint32_t uiBit = OwnBit(kName);
    bHas = uiBit && m_spInheritSource && (m_uiStateBits & uiBit);
    return true;
}

bool NiShadowGeneratorComponent::DropOverride(const NiSharedString& kName) {
    bool bHas = false;
    if (!HasResettableOverride(kName, bHas) || !bHas) {
        return false;
    }
    m_uiStateBits &= ~OwnBit(kName);
    return true;
}

bool NiShadowGeneratorComponent::MakeOverride(const NiSharedString& kName, bool& bMade) {
    if (!FindProperty(kName)) {
        return false;
    }
    std::uint32_t uiBit = OwnBit(kName);
    bMade = false;
    if (uiBit && m_spInheritSource && !(m_uiStateBits & uiBit)) {
        // The cached effective value becomes the component's own.
        m_uiStateBits |= uiBit;
        bMade = true;
    }
    return true;
}

bool NiShadowGeneratorComponent::QueryHeldLocally(const NiSharedString& kName, bool& bLocal) {
    if (!FindProperty(kName)) {
        return false;
    }
    std::uint32_t uiBit = OwnBit(kName);
    bLocal = !uiBit || !m_spInheritSource || (m_uiStateBits & uiBit);
    return true;
}

bool NiShadowGeneratorComponent::QueryInheritable(const NiSharedString& kName, bool& bInheritable) {
    if (!FindProperty(kName)) {
        return false;
    }
    bInheritable = OwnBit(kName) != 0;
    return true;
}

NiEntityPointerList* NiShadowGeneratorComponent::ListFor(const NiSharedString& kName) {
    if (!kName.Exists()) {
        return nullptr;
    }
    if (kName == ms_kUnaffectedCastersName) {
        return &m_kCasterExclusions;
    }
    return kName == ms_kUnaffectedReceiversName ? &m_kReceiverExclusions : nullptr;
}

bool NiShadowGeneratorComponent::QueryCollection(const NiSharedString& kName, bool& bCollection) {
    if (!FindProperty(kName)) {
        return false;
    }
    bCollection = ListFor(kName) != nullptr;
    return true;
}

bool NiShadowGeneratorComponent::ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) {
    if (!FindProperty(kName)) {
        return false;
    }
    NiEntityPointerList* pkList = ListFor(kName);
    uiCount = pkList ? pkList->GetUsedSize() : 1;
    return true;
}

bool NiShadowGeneratorComponent::ResizeElements(const NiSharedString& kName, std::uint32_t uiCount,
                                                bool& bDone) {
    if (!FindProperty(kName)) {
        return false;
    }
    NiEntityPointerList* pkList = ListFor(kName);
    bDone = false;
    if (!pkList || uiCount > NiEntityPointerList::MAX_ENTRIES) {
        return true;
    }
    for (std::uint32_t ui = pkList->GetUsedSize(); ui-- > uiCount;) {
        WriteValue(kName, static_cast<EntityInterface*>(nullptr), ui);
    }
    pkList->SetCapacity(uiCount);
    bDone = true;
    return true;
}

bool NiShadowGeneratorComponent::ReadValue(const NiSharedString& kName, EntityInterface*& pkValue,
                                           std::uint32_t uiIndex) {
    NiEntityPointerList* pkList = ListFor(kName);
    if (!pkList) {
        return false;
    }
    pkValue = pkList->GetAt(uiIndex);
    return true;
}

bool NiShadowGeneratorComponent::ReadValue(const NiSharedString& kName, NiObject*& pkValue,
                                           std::uint32_t uiIndex) {
    if (!Is(kName, ms_kGeneratorPointerName, uiIndex)) {
        return false;
    }
    pkValue = m_spGenerator;
    return true;
}

bool NiShadowGeneratorComponent::ReadValue(const NiSharedString& kName, NiSharedString& kValue,
                                           std::uint32_t uiIndex) {
    if (!Is(kName, ms_kTechniqueName, uiIndex)) {
        return false;
    }
    kValue = Effective().m_kTechniqueName;
    return true;
}

bool NiShadowGeneratorComponent::ReadValue(const NiSharedString& kName, std::uint16_t& usValue,
                                           std::uint32_t uiIndex) {
    if (!Is(kName, ms_kSizeHintName, uiIndex)) {
        return false;
    }
    usValue = Effective().m_usMapSizeHint;
    return true;
}

bool NiShadowGeneratorComponent::ReadValue(const NiSharedString& kName, bool& bValue, std::uint32_t uiIndex) {
    if (uiIndex != 0) {
        return false;
    }
    Settings k = Effective();
    const std::pair<const NiSharedString*, bool> akValues[] = {
        {&ms_kCastShadowsName, k.m_bCasting},     {&ms_kStaticShadowsName, k.m_bStatic},
        {&ms_kStrictSizeName, k.m_bStrictSize},   {&ms_kBackfacesName, k.m_bBackfaces},
        {&ms_kDefaultBiasName, k.m_bDefaultBias},
    };
    for (const auto& kEntry : akValues) {
        if (kName.Exists() && *kEntry.first == kName) {
            bValue = kEntry.second;
            return true;
        }
    }
    return false;
}

bool NiShadowGeneratorComponent::ReadValue(const NiSharedString& kName, float& fValue,
                                           std::uint32_t uiIndex) {
    if (!Is(kName, ms_kDepthBiasName, uiIndex)) {
        return false;
    }
    fValue = Effective().m_fBias;
    return true;
}

template <class T>
void NiShadowGeneratorComponent::Store(T Settings::*pField, const T& kValue, std::uint32_t uiBit) {
    Settings kEffective = Effective();
    if (kEffective.*pField == kValue) {
        return;
    }
    m_kSettings.*pField = kValue;
    m_uiStateBits |= uiBit;
    if (uiBit == OWN_CAST || uiBit == OWN_SIZE_HINT || uiBit == OWN_STRICT) {
        DropGenerator();
    } else {
        m_uiStateBits |= SETTINGS_CHANGED;
    }
}

bool NiShadowGeneratorComponent::WriteValue(const NiSharedString& kName, bool bValue, std::uint32_t uiIndex) {
    if (uiIndex != 0 || !kName.Exists()) {
        return false;
    }
    const std::pair<const NiSharedString*, bool Settings::*> akFields[] = {
        {&ms_kCastShadowsName, &Settings::m_bCasting},     {&ms_kStaticShadowsName, &Settings::m_bStatic},
        {&ms_kStrictSizeName, &Settings::m_bStrictSize},   {&ms_kBackfacesName, &Settings::m_bBackfaces},
        {&ms_kDefaultBiasName, &Settings::m_bDefaultBias},
    };
    for (const auto& k : akFields) {
        if (*k.first == kName) {
            Store(k.second, bValue, OwnBit(kName));
            return true;
        }
    }
    return false;
}

bool NiShadowGeneratorComponent::WriteValue(const NiSharedString& kName, std::uint16_t usValue,
                                            std::uint32_t uiIndex) {
    if (!Is(kName, ms_kSizeHintName, uiIndex)) {
        return false;
    }
    Store(&Settings::m_usMapSizeHint, usValue, OWN_SIZE_HINT);
    return true;
}

bool NiShadowGeneratorComponent::WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                                            std::uint32_t uiIndex) {
    if (!Is(kName, ms_kTechniqueName, uiIndex)) {
        return false;
    }
    Store(&Settings::m_kTechniqueName, kValue, OWN_TECHNIQUE);
    return true;
}

bool NiShadowGeneratorComponent::WriteValue(const NiSharedString& kName, float fValue,
                                            std::uint32_t uiIndex) {
    if (!Is(kName, ms_kDepthBiasName, uiIndex)) {
        return false;
    }
    Store(&Settings::m_fBias, fValue, OWN_BIAS);
    return true;
}

bool NiShadowGeneratorComponent::WriteValue(const NiSharedString& kName, EntityInterface* pkValue,
                                            std::uint32_t uiIndex) {
    NiEntityPointerList* pkList = ListFor(kName);
    if (!pkList || !pkList->SetAt(uiIndex, pkValue)) {
        return false;
    }
    m_uiStateBits |= pkList == &m_kCasterExclusions ? CASTERS_PENDING : RECEIVERS_PENDING;
    return true;
}

ComponentInterface* NiShadowGeneratorComponent::Clone(bool bInheritProperties) {
    auto* pkClone =
        new NiShadowGeneratorComponent(bInheritProperties ? this : m_spInheritSource.Get(),
                                       m_kCasterExclusions.GetCapacity(), m_kCasterExclusions.GetGrowBy());
    pkClone->m_uiStateBits = m_uiStateBits;
    pkClone->m_kSettings = m_kSettings;
    pkClone->m_kCasterExclusions.CopyFrom(m_kCasterExclusions);
    pkClone->m_kReceiverExclusions.CopyFrom(m_kReceiverExclusions);
    return pkClone;
}

void NiShadowGeneratorComponent::WriteMaster(ComponentInterface* pkMaster) {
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
    auto* pkShadow = static_cast<NiShadowGeneratorComponent*>(pkMaster);
    std::uint32_t uiDepth = 0;
    for (NiShadowGeneratorComponent* pk = pkShadow; pk; pk = pk->m_spInheritSource) {
        if (pk == this || ++uiDepth > kMaxShadowMasterDepth) {
            return;
        }
    }
    m_spInheritSource = pkShadow;
}

void NiShadowGeneratorComponent::ListRequiredPropertyNames(NiPropertyNameArray& kNames) {
    kNames.Add(NiComponentTexts::ms_kSceneRootPointer);
}

void NiShadowGeneratorComponent::DropGenerator() {
    if (!m_spGenerator) {
        return;
    }
    m_spGenerator->DetachAllUnaffectedCasterNodes();
    m_spGenerator->DetachAllUnaffectedReceiverNodes();
    if (NiShadowManager* pkManager = NiShadowManager::GetShadowManager()) {
        pkManager->RemoveShadowGenerator(m_spGenerator);
    }
    m_spGenerator = nullptr;
}

void NiShadowGeneratorComponent::BuildGenerator(NiDynamicEffect* pkEffect) {
    DropGenerator();
    m_spGenerator = new NiShadowGenerator(pkEffect);
    NiShadowManager::GetShadowManager()->AddShadowGenerator(m_spGenerator);
}

void NiShadowGeneratorComponent::PushSettings(const Settings& kEffective) {
    NiShadowGenerator* pkGenerator = m_spGenerator;
    pkGenerator->SetStatic(kEffective.m_bStatic);
    pkGenerator->SetSizeHint(kEffective.m_usMapSizeHint);
    pkGenerator->SetStrictlyObserveSizeHint(kEffective.m_bStrictSize);
    NiShadowTechnique* pkTechnique = nullptr;
    if (NiShadowManager* pkManager = NiShadowManager::GetShadowManager()) {
        for (std::uint32_t ui = 0; ui < NiShadowManager::MAX_KNOWN_SHADOWTECHNIQUES && !pkTechnique; ++ui) {
            NiShadowTechnique* pk = pkManager->GetKnownShadowTechnique(ui);
            if (pk && pk->GetName() == kEffective.m_kTechniqueName) {
                pkTechnique = pk;
            }
        }
    }
    pkGenerator->SetShadowTechnique(pkTechnique);
    pkGenerator->ReleaseAllShadowMaps();
    pkGenerator->SetRenderBackfaces(kEffective.m_bBackfaces);
    if (kEffective.m_bDefaultBias) {
        std::uint32_t uiKind = NiDynamicEffect::GetLightKindIndex(m_spLightEffect->GetEffectType());
        pkGenerator->SetDepthBias(
            pkTechnique ? pkTechnique->GetDefaultDepthBias(uiKind, kEffective.m_bBackfaces) : 0.0f);
    } else {
        pkGenerator->SetDepthBias(kEffective.m_fBias);
    }
    m_kSettings = kEffective;
    m_uiStateBits &= ~SETTINGS_CHANGED;
}

bool NiShadowGeneratorComponent::RebuildList(NiEntityPointerList& kList, bool bCasters) {
    if (bCasters) {
        m_spGenerator->DetachAllUnaffectedCasterNodes();
    } else {
        m_spGenerator->DetachAllUnaffectedReceiverNodes();
    }
    bool bAllResolved = true;
    for (std::uint32_t ui = 0; ui < kList.GetUsedSize(); ++ui) {
        EntityInterface* pkEntity = kList.GetAt(ui);
        std::uint32_t uiCount = 0;
        if (!pkEntity || !pkEntity->ReadElementCount(NiComponentTexts::ms_kSceneRootPointer, uiCount)) {
            continue;
        }
        for (std::uint32_t uiElement = 0; uiElement < uiCount; ++uiElement) {
            NiObject* pkObject = nullptr;
            pkEntity->ReadValue(NiComponentTexts::ms_kSceneRootPointer, pkObject, uiElement);
            auto* pkNode = NiDynamicCast<NiNode>(pkObject);
            if (!pkObject) {
                bAllResolved = false;
            } else if (pkNode && bCasters) {
                m_spGenerator->AttachUnaffectedCasterNode(pkNode);
            } else if (pkNode) {
                m_spGenerator->AttachUnaffectedReceiverNode(pkNode);
            }
        }
    }
    return bAllResolved;
}

void NiShadowGeneratorComponent::Update(PropertyAccessInterface* pkOwner, float, EntityErrorSink* pkErrors,
                                        AssetLoadService*) {
    if (!pkOwner) {
        return;
    }
    NiObject* pkObject = nullptr;
    if (!pkOwner->ReadValue(NiComponentTexts::ms_kSceneRootPointer, pkObject, 0)) {
        NiReportForOwner(pkErrors, pkOwner, ms_kRootNotFoundMessage, NiSharedString(),
                         NiComponentTexts::ms_kSceneRootPointer);
    }
    if (!pkObject) {
        return;
    }
    auto* pkEffect = NiDynamicCast<NiDynamicEffect>(pkObject);
    if (!pkEffect) {
        NiReportForOwner(pkErrors, pkOwner, ms_kRootNotEffectMessage, NiSharedString(),
                         NiComponentTexts::ms_kSceneRootPointer);
        return;
    }
    if (pkEffect != m_spLightEffect) {
        DropGenerator();
        m_spLightEffect = pkEffect;
    }
    Settings kEffective = Effective();
    if (kEffective.m_bCasting != m_kSettings.m_bCasting ||
        kEffective.m_usMapSizeHint != m_kSettings.m_usMapSizeHint ||
        kEffective.m_bStrictSize != m_kSettings.m_bStrictSize) {
        DropGenerator();
    }
    if (!m_spGenerator && kEffective.m_bCasting && NiShadowManager::GetShadowManager()) {
        BuildGenerator(pkEffect);
        m_uiStateBits |= SETTINGS_CHANGED | CASTERS_PENDING | RECEIVERS_PENDING;
    }
    if (!m_spGenerator) {
        return;
    }
    if (SettingsDiffer(kEffective)) {
        PushSettings(kEffective);
    }
    bool bListsChanged = false;
    if (m_uiStateBits & CASTERS_PENDING) {
        if (RebuildList(m_kCasterExclusions, true)) {
            m_uiStateBits &= ~CASTERS_PENDING;
        }
        bListsChanged = true;
    }
    if (m_uiStateBits & RECEIVERS_PENDING) {
        if (RebuildList(m_kReceiverExclusions, false)) {
            m_uiStateBits &= ~RECEIVERS_PENDING;
        }
        bListsChanged = true;
    }
    if (bListsChanged) {
        m_spGenerator->MarkNodeListsChanged();
        if (!m_spGenerator->GetStatic()) {
            m_spGenerator->DirtyShadowMaps();
        }
    }
}
