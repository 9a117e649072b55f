#include "engine/main/shadow_generator.h"

#include "engine/main/dynamic_effect.h"
#include "engine/main/geometry.h"
#include "engine/main/node.h"

NiImplementRTTI(NiShadowGenerator, NiObject);
NiImplementCreateObject(NiShadowGenerator);

namespace ni_shadow_generator {

constexpr std::uint16_t CONSTRUCTED_FLAGS =
    NiShadowGenerator::RELEASED_BIT | NiShadowGenerator::DIRTY_SHADOWMAPS |
    NiShadowGenerator::RENDER_BACKFACES | NiShadowGenerator::MODE_MASK | NiShadowGenerator::CONSTRUCTION_BITS;

// Calls the visitor for every object below the node that passes the kind
// test; node children are walked in turn.
template <class TVisit>
void WalkBelow(const NiNode* pkNode, const NiRTTI* pkKind, TVisit& kVisit) {
    if (!pkNode) {
        return;
    }
    for (std::uint16_t i = 0; i < pkNode->GetArrayCount(); ++i) {
        NiAVObject* pkChild = pkNode->GetAt(i);
        if (!pkChild) {
            continue;
        }
        if (NiIsKindOf(pkKind, pkChild)) {
            kVisit(static_cast<NiGeometry*>(pkChild));
        } else if (pkChild->IsNode()) {
            WalkBelow(static_cast<const NiNode*>(pkChild), pkKind, kVisit);
        }
    }
}

bool IsBelow(const NiNode* pkNode, const NiGeometry* pkGeometry) {
    for (const NiNode* pkParent = pkGeometry->GetParent(); pkParent; pkParent = pkParent->GetParent()) {
        if (pkParent == pkNode) {
            return true;
        }
    }
    return false;
}

// Calls the visitor for every click of the map.
template <class TVisit>
void ForEachClick(NiShadowMap* pkMap, TVisit kVisit) {
    for (std::uint32_t i = 0; i < pkMap->GetClickCount(); ++i) {
        if (NiShadowRenderClick* pkClick = pkMap->GetClick(i)) {
            kVisit(pkClick);
        }
    }
}

// Calls the visitor for every shadow map the generator's callbacks name.
template <class TVisit>
void ForEachMap(NiShadowGenerator* pkGenerator, TVisit kVisit) {
    const std::uint32_t uiCount = pkGenerator->GetShadowMapCount();
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        if (NiShadowMap* pkMap = pkGenerator->GetShadowMap(i)) {
            kVisit(pkMap);
        }
    }
}

void ClearClickGenerator(NiShadowRenderClick* pkClick) { pkClick->SetGenerator(nullptr); }
void MarkClickForRender(NiShadowRenderClick* pkClick) { pkClick->SetNeedsRender(true); }

void AddUnique(NiShadowNodeList& kList, NiNode* pkNode) {
    if (pkNode && !kList.FindPos(pkNode)) {
        kList.AddHead(pkNode);
    }
}

// The default callbacks: at most one map, in the generator's map slot.
NiShadowMap* DefaultOwnedShadowMap(NiShadowGenerator* pkGenerator, std::uint32_t uiIndex) {
    return uiIndex == 0 || uiIndex == NiShadowGenerator::AUTO_MAP_INDEX ? pkGenerator->GetMapSlot() : nullptr;
}
bool DefaultAssignShadowMap(NiShadowGenerator* pkGenerator, std::uint32_t, NiShadowMap* pkMap,
                            std::uint32_t uiIndex) {
    if (uiIndex != 0) {
        return false;
    }
    pkGenerator->SetMapSlot(pkMap);
    return true;
}
NiShadowMap* DefaultShadowMap(NiShadowGenerator* pkGenerator, std::uint32_t uiIndex) {
    return uiIndex == 0 ? pkGenerator->GetMapSlot() : nullptr;
}
std::uint32_t DefaultShadowMapCount(NiShadowGenerator* pkGenerator) {
    return pkGenerator->GetMapSlot() ? 1 : 0;
}
void DefaultCleanup(NiShadowGenerator* pkGenerator) { pkGenerator->SetMapSlot(nullptr); }

NiShadowGenerator::Callbacks MakeDefaultCallbacks() {
    NiShadowGenerator::Callbacks kCallbacks;
    kCallbacks.m_pfnOwnedShadowMap = &DefaultOwnedShadowMap;
    kCallbacks.m_pfnAssignShadowMap = &DefaultAssignShadowMap;
    kCallbacks.m_pfnShadowMap = &DefaultShadowMap;
    kCallbacks.m_pfnShadowMapCount = &DefaultShadowMapCount;
    kCallbacks.m_pfnShaderConstant = &NiShadowGenerator::DefaultShaderConstantData;
    kCallbacks.m_pfnCleanup = &DefaultCleanup;
    return kCallbacks;
}

}  // namespace ni_shadow_generator

// -------------------------------------------------------- construction

NiShadowGenerator::NiShadowGenerator() : m_usFlags(ni_shadow_generator::CONSTRUCTED_FLAGS | ACTIVE) {}

NiShadowGenerator::NiShadowGenerator(NiDynamicEffect* pkEffect)
    : m_usFlags(ni_shadow_generator::CONSTRUCTED_FLAGS), m_pkDynEffect(pkEffect) {
    SetFlagBits(!pkEffect || pkEffect->GetSwitch(), ACTIVE);
}

NiShadowGenerator::~NiShadowGenerator() {
    ReleaseAllShadowMaps();
    if (m_pkDynEffect && m_pkDynEffect->GetShadowGenerator() == this) {
        m_pkDynEffect->SetShadowGenerator(nullptr);
    }
    m_pkDynEffect = nullptr;
    m_kUnaffectedCasters.RemoveAll();
    m_kUnaffectedReceivers.RemoveAll();
}

// ------------------------------------------------------------- activation

bool NiShadowGenerator::SetActive(bool bActive, bool bRefreshReceivers) {
    if (!m_pkDynEffect) {
        return false;
    }
    bool bDone = true;
    if (bActive != GetActive()) {
        NiShadowManager* pkManager = NiShadowManager::GetShadowManager();
        if ((bActive && !m_pkDynEffect->GetSwitch()) || !pkManager ||
            !pkManager->ActivationChanged(this, bActive)) {
            bDone = false;
        } else {
            SetFlagBits(bActive, ACTIVE);
            if (!bActive) {
                ReleaseAllShadowMaps();
            }
            if (bRefreshReceivers) {
                RefreshReceivers();
            }
        }
    }
    // Only the lights with a shadowed variant move; an ambient light or a
    // texture effect keeps its type.
    m_pkDynEffect->SetShadowTypeActive(GetActive());
    return bDone;
}

// ------------------------------------------------- casters and receivers

void NiShadowGenerator::AttachUnaffectedCasterNode(NiNode* pkNode) {
    ni_shadow_generator::AddUnique(m_kUnaffectedCasters, pkNode);
}

void NiShadowGenerator::AttachUnaffectedReceiverNode(NiNode* pkNode) {
    ni_shadow_generator::AddUnique(m_kUnaffectedReceivers, pkNode);
}

bool NiShadowGenerator::IsUnaffectedReceiver(const NiGeometry* pkGeometry) const {
    if (!pkGeometry) {
        return false;
    }
    for (NiTListIterator kPos = m_kUnaffectedReceivers.GetHeadPos(); kPos;
         kPos = m_kUnaffectedReceivers.GetNextPos(kPos)) {
        if (ni_shadow_generator::IsBelow(m_kUnaffectedReceivers.Get(kPos), pkGeometry)) {
            return true;
        }
    }
    return false;
}

void NiShadowGenerator::RemoveGeometryBelow(const NiNode* pkNode, NiShadowGeometryList& kList) {
    auto kRemove = [&kList](NiGeometry* pkGeometry) {
        while (kList.Remove(pkGeometry)) {
        }
    };
    ni_shadow_generator::WalkBelow(pkNode, &NiGeometry::ms_RTTI, kRemove);
}

void NiShadowGenerator::GetGeometryList(NiShadowGeometryList& kList,
                                        const NiShadowNodeList& kExcluded) const {
    kList.RemoveAll();
    if (!m_pkDynEffect) {
        return;
    }
    auto kAdd = [&kList](NiGeometry* pkGeometry) { kList.AddTail(pkGeometry); };
    const NiNodeList& kAffected = m_pkDynEffect->GetAffectedNodeList();
    for (NiTListIterator kPos = kAffected.GetHeadPos(); kPos; kPos = kAffected.GetNextPos(kPos)) {
        ni_shadow_generator::WalkBelow(kAffected.Get(kPos), &NiTriBasedGeom::ms_RTTI, kAdd);
    }
    const NiNodeList& kUnaffected = m_pkDynEffect->GetUnaffectedNodeList();
    for (NiTListIterator kPos = kUnaffected.GetHeadPos(); kPos; kPos = kUnaffected.GetNextPos(kPos)) {
        RemoveGeometryBelow(kUnaffected.Get(kPos), kList);
    }
    for (NiTListIterator kPos = kExcluded.GetHeadPos(); kPos; kPos = kExcluded.GetNextPos(kPos)) {
        RemoveGeometryBelow(kExcluded.Get(kPos), kList);
    }
}

void NiShadowGenerator::GetCasterList(NiShadowGeometryList& kList) const {
    GetGeometryList(kList, m_kUnaffectedCasters);
}

void NiShadowGenerator::GetReceiverList(NiShadowGeometryList& kList) const {
    GetGeometryList(kList, m_kUnaffectedReceivers);
}

void NiShadowGenerator::RefreshReceivers() {
    NiShadowGeometryList kReceivers;
    GetReceiverList(kReceivers);
    for (NiTListIterator kPos = kReceivers.GetHeadPos(); kPos; kPos = kReceivers.GetNextPos(kPos)) {
        kReceivers.Get(kPos)->SetMaterialNeedsUpdate(true);
    }
}

// ------------------------------------------------------------ shadow maps

std::uint32_t NiShadowGenerator::GetShadowMapCount() {
    return m_kCallbacks.m_pfnShadowMapCount ? m_kCallbacks.m_pfnShadowMapCount(this) : 0;
}

NiShadowMap* NiShadowGenerator::GetShadowMap(std::uint32_t uiIndex) {
    return m_kCallbacks.m_pfnShadowMap ? m_kCallbacks.m_pfnShadowMap(this, uiIndex) : nullptr;
}

void NiShadowGenerator::DirtyShadowMaps() {
    m_usFlags |= DIRTY_SHADOWMAPS;
    ni_shadow_generator::ForEachMap(this, [](NiShadowMap* pkMap) {
        ni_shadow_generator::ForEachClick(pkMap, &ni_shadow_generator::MarkClickForRender);
    });
}

bool NiShadowGenerator::AreShadowMapsDirty() {
    if ((m_usFlags & DIRTY_SHADOWMAPS) == 0) {
        return false;
    }
    if (!m_kCallbacks.m_pfnShadowMapCount) {
        return true;
    }
    if (GetShadowMapCount() == 0) {
        return true;
    }
    bool bPending = false;
    ni_shadow_generator::ForEachMap(this, [&bPending](NiShadowMap* pkMap) {
        ni_shadow_generator::ForEachClick(pkMap, [&bPending](NiShadowRenderClick* pkClick) {
            bPending = bPending || pkClick->GetNeedsRender();
        });
    });
    if (bPending) {
        return true;
    }
    m_usFlags &= static_cast<std::uint16_t>(~DIRTY_SHADOWMAPS);
    return false;
}

bool NiShadowGenerator::AssignShadowMap(NiShadowMap* pkMap, std::uint32_t uiIndex, NiTListIterator kPoolPos,
                                        std::uint32_t uiExtraData) {
    if (!GetActive() || !pkMap) {
        return false;
    }
    // Held while it moves from the pool to the generator.
    NiShadowMapPtr spMap = pkMap;
    m_usFlags |= DIRTY_SHADOWMAPS;
    ni_shadow_generator::ForEachClick(pkMap, [this](NiShadowRenderClick* pkClick) {
        pkClick->SetGenerator(this);
        pkClick->SetNeedsRender(true);
    });
    NiShadowManager* pkManager = NiShadowManager::GetShadowManager();
    const bool bTaken = pkManager && pkManager->TakeShadowMap(pkMap, kPoolPos);
    bool bResult = false;
    if (m_kCallbacks.m_pfnAssignShadowMap) {
        bResult = m_kCallbacks.m_pfnAssignShadowMap(this, uiExtraData, pkMap, uiIndex);
    }
    if (!bResult) {
        // Nobody keeps a refused map: it goes back to the pool instead of
        // being lost.
        ni_shadow_generator::ForEachClick(pkMap, &ni_shadow_generator::ClearClickGenerator);
        if (bTaken) {
            pkManager->ReturnShadowMap(pkMap);
        }
    }
    RefreshReceivers();
    return bResult;
}

void NiShadowGenerator::MarkReleased() {
    m_usFlags |= RELEASED_BIT;
    if ((m_usFlags & KEEP_MAPS_CLEAN) == 0) {
        DirtyShadowMaps();
    }
}

void NiShadowGenerator::ReleaseAllShadowMaps() {
    MarkReleased();
    NiShadowManager* pkManager = NiShadowManager::GetShadowManager();
    ni_shadow_generator::ForEachMap(this, [pkManager](NiShadowMap* pkMap) {
        ni_shadow_generator::ForEachClick(pkMap, &ni_shadow_generator::ClearClickGenerator);
        if (pkManager) {
            pkManager->ReturnShadowMap(pkMap);
        }
    });
    if (m_kCallbacks.m_pfnCleanup) {
        m_kCallbacks.m_pfnCleanup(this);
    }
    RefreshReceivers();
}

// -------------------------------------------------------------- callbacks

const NiShadowGenerator::Callbacks& NiShadowGenerator::GetDefaultCallbacks() {
    static const Callbacks s_kDefaults = ni_shadow_generator::MakeDefaultCallbacks();
    return s_kDefaults;
}

bool NiShadowGenerator::IsDepthBiasDefault() const {
    if (!m_spTechnique || !m_pkDynEffect || m_pkDynEffect->GetEffectType() == 0) {
        return false;
    }
    const std::uint32_t uiKind = NiDynamicEffect::GetLightKindIndex(m_pkDynEffect->GetEffectType());
    if (uiKind >= NiShadowTechnique::LIGHT_KINDS) {
        return false;
    }
    return m_fDepthBias == m_spTechnique->GetDefaultDepthBias(uiKind, GetRenderBackfaces());
}

bool NiShadowGenerator::DefaultShaderConstantData(NiShadowGenerator* pkGenerator, std::uint32_t uiMapping,
                                                  std::uint32_t uiDescriptor, float afData[4]) {
    if (!pkGenerator || !afData) {
        return false;
    }
    if (uiMapping == MAPPING_DEPTH_BIAS) {
        float fBias = pkGenerator->m_fDepthBias;
        if ((uiDescriptor & DESCRIPTOR_FRONT_BIAS_BITS) == DESCRIPTOR_FRONT_BIAS_BITS &&
            pkGenerator->GetRenderBackfaces() && pkGenerator->IsDepthBiasDefault()) {
            const std::uint32_t uiKind =
                NiDynamicEffect::GetLightKindIndex(pkGenerator->m_pkDynEffect->GetEffectType());
            fBias = pkGenerator->m_spTechnique->GetDefaultDepthBias(uiKind, false);
        }
        afData[0] = fBias;
        afData[1] = afData[2] = afData[3] = 0.0f;
        return true;
    }
    if (uiMapping == MAPPING_VSM_PARAMS) {
        afData[0] = 10.0f;
        afData[1] = 0.001f;
        afData[2] = afData[3] = 0.0f;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- names

namespace ni_shadow_generator {
NiSharedString g_kDirShadow;
NiSharedString g_kPointShadow;
NiSharedString g_kSpotShadow;
NiSharedString g_kShadowCubeMap;
}  // namespace ni_shadow_generator

void NiShadowGenerator::CreateNames() {
    ni_shadow_generator::g_kDirShadow = "DirShadow";
    ni_shadow_generator::g_kPointShadow = "PointShadow";
    ni_shadow_generator::g_kSpotShadow = "SpotShadow";
    ni_shadow_generator::g_kShadowCubeMap = "ShadowCubeMap";
}

void NiShadowGenerator::ReleaseNames() {
    ni_shadow_generator::g_kDirShadow = NiSharedString();
    ni_shadow_generator::g_kPointShadow = NiSharedString();
    ni_shadow_generator::g_kSpotShadow = NiSharedString();
    ni_shadow_generator::g_kShadowCubeMap = NiSharedString();
}

const NiSharedString& NiShadowGenerator::GetDirShadowName() { return ni_shadow_generator::g_kDirShadow; }
const NiSharedString& NiShadowGenerator::GetPointShadowName() { return ni_shadow_generator::g_kPointShadow; }
const NiSharedString& NiShadowGenerator::GetSpotShadowName() { return ni_shadow_generator::g_kSpotShadow; }
const NiSharedString& NiShadowGenerator::GetShadowCubeMapName() {
    return ni_shadow_generator::g_kShadowCubeMap;
}

bool NiShadowGenerator::GetLightKindFromShadowName(const NiSharedString& kName, std::uint32_t& uiLightKind) {
    if (!kName.Exists()) {
        return false;
    }
    const struct {
        const NiSharedString* m_pkName;
        std::uint32_t m_uiKind;
    } akNames[] = {{&ni_shadow_generator::g_kSpotShadow, 2},
                   {&ni_shadow_generator::g_kPointShadow, 1},
                   {&ni_shadow_generator::g_kDirShadow, 0}};
    for (const auto& kEntry : akNames) {
        if (kName == *kEntry.m_pkName) {
            uiLightKind = kEntry.m_uiKind;
            return true;
        }
    }
    return false;
}
