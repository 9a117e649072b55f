// Turns one dynamic effect (a light) into a shadow caster: names the shadow
// technique, holds the shadow parameters, decides which geometry casts and
// which receives the shadow, keeps the shadow maps assigned to it in step
// with the light and tells the renderer how to draw them. The shadow maps and
// the techniques belong to the shadow manager; the shadow click generator
// installs the map callbacks.
#pragma once

#include "engine/main/object.h"
#include "engine/main/shadow_manager.h"
#include "engine/main/shared_string.h"
#include "engine/main/tpointer_list.h"

#include <cstdint>

class NiDynamicEffect;
class NiGeometry;
class NiNode;

using NiShadowGeometryList = NiTPointerList<NiGeometry*>;
using NiShadowNodeList = NiTPointerList<NiNode*>;

class NiShadowGenerator : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // Flag word.
    static constexpr std::uint16_t DIRTY_SHADOWMAPS = 0x0001;
    // Set by construction and by ReleaseAllShadowMaps.
    static constexpr std::uint16_t RELEASED_BIT = 0x0002;
    // Construction and ReleaseAllShadowMaps leave the maps clean.
    static constexpr std::uint16_t KEEP_MAPS_CLEAN = 0x0004;
    static constexpr std::uint16_t ACTIVE = 0x0008;
    static constexpr std::uint16_t RENDER_BACKFACES = 0x0010;
    // Read by the click generator together with the size hint.
    static constexpr std::uint16_t SIZE_HINT_BIT = 0x0020;
    static constexpr std::uint16_t MODE_MASK = 0x00C0;
    static constexpr std::uint32_t MODE_POS = 6;
    static constexpr std::uint16_t CONSTRUCTION_BITS = 0x0300;

    static constexpr std::uint16_t DEFAULT_SIZE_HINT = 1024;
    // The index the owned-map callback accepts beside 0.
    static constexpr std::uint32_t AUTO_MAP_INDEX = 0xFF;
    // Shader-constant mappings the generator answers.
    static constexpr std::uint32_t MAPPING_DEPTH_BIAS = 28;
    static constexpr std::uint32_t MAPPING_VSM_PARAMS = 29;
    // Descriptor bits that ask for the front-face bias of back-face rendering.
    static constexpr std::uint32_t DESCRIPTOR_FRONT_BIAS_BITS = 0x0C00;

    // The callbacks the shadow click generator installs.
    struct Callbacks {
        NiShadowMap* (*m_pfnOwnedShadowMap)(NiShadowGenerator* pkGenerator, std::uint32_t uiIndex) = nullptr;
        bool (*m_pfnAssignShadowMap)(NiShadowGenerator* pkGenerator, std::uint32_t uiExtraData,
                                     NiShadowMap* pkMap, std::uint32_t uiIndex) = nullptr;
        NiShadowMap* (*m_pfnShadowMap)(NiShadowGenerator* pkGenerator, std::uint32_t uiIndex) = nullptr;
        std::uint32_t (*m_pfnShadowMapCount)(NiShadowGenerator* pkGenerator) = nullptr;
        // Kept for the click generator; the generator never calls it.
        void (*m_pfnUnused)(NiShadowGenerator* pkGenerator) = nullptr;
        bool (*m_pfnShaderConstant)(NiShadowGenerator* pkGenerator, std::uint32_t uiMapping,
                                    std::uint32_t uiDescriptor, float afData[4]) = nullptr;
        void (*m_pfnCleanup)(NiShadowGenerator* pkGenerator) = nullptr;
    };

    // Flags 0x03DB (no effect: active).
    NiShadowGenerator();
    // Active when the effect is on (0x03DB), else 0x03D3. The effect is not
    // told; hand the generator to the shadow manager (or the effect).
    explicit NiShadowGenerator(NiDynamicEffect* pkEffect);
    // Releases the maps, unlinks the effect (lowering its type) and empties
    // both lists.
    ~NiShadowGenerator() override;

    // ---- activation
    bool GetActive() const { return (m_usFlags & ACTIVE) != 0; }
    // False without an effect. A change is refused when activating while the
    // effect is off, without a shadow manager or when the manager refuses;
    // deactivating releases the maps. The effect type follows the active bit
    // in every case. Whether the request was carried out.
    bool SetActive(bool bActive, bool bRefreshReceivers);

    // ---- casters and receivers
    // Prepend the node when it is not in the list yet.
    void AttachUnaffectedCasterNode(NiNode* pkNode);
    void AttachUnaffectedReceiverNode(NiNode* pkNode);
    void DetachUnaffectedCasterNode(NiNode* pkNode) { m_kUnaffectedCasters.Remove(pkNode); }
    void DetachUnaffectedReceiverNode(NiNode* pkNode) { m_kUnaffectedReceivers.Remove(pkNode); }
    void DetachAllUnaffectedCasterNodes() { m_kUnaffectedCasters.RemoveAll(); }
    void DetachAllUnaffectedReceiverNodes() { m_kUnaffectedReceivers.RemoveAll(); }
    const NiShadowNodeList& GetUnaffectedCasterNodeList() const { return m_kUnaffectedCasters; }
    const NiShadowNodeList& GetUnaffectedReceiverNodeList() const { return m_kUnaffectedReceivers; }
    // Whether the geometry lies below one of the unaffected-receiver nodes.
    bool IsUnaffectedReceiver(const NiGeometry* pkGeometry) const;
    // The triangle geometry below the effect's affected nodes, without what
    // lies below its unaffected nodes and below the generator's unaffected
    // caster (receiver) nodes. The list is emptied first.
    void GetCasterList(NiShadowGeometryList& kList) const;
    void GetReceiverList(NiShadowGeometryList& kList) const;
    // Every receiver's materials need an update.
    void RefreshReceivers();

    // ---- shadow maps
    void DirtyShadowMaps();
    // Sets the released bit and, unless the maps are kept clean, dirties them.
    void MarkReleased();
    // False when clean; true while a map click still needs rendering (or
    // there is no map count); otherwise clears the dirty bit and is false.
    bool AreShadowMapsDirty();
    // Nothing (false) unless active. Takes the map out of the manager's
    // pool, points its clicks at this generator and marks them for
    // rendering; the assign callback's answer.
    bool AssignShadowMap(NiShadowMap* pkMap, std::uint32_t uiIndex, NiTListIterator kPoolPos = nullptr,
                         std::uint32_t uiExtraData = 0);
    // Gives every map back to the manager and runs the clean-up callback.
    void ReleaseAllShadowMaps();
    std::uint32_t GetShadowMapCount();
    NiShadowMap* GetShadowMap(std::uint32_t uiIndex);

    // ---- callbacks
    const Callbacks& GetCallbacks() const { return m_kCallbacks; }
    void SetCallbacks(const Callbacks& kCallbacks) { m_kCallbacks = kCallbacks; }
    // The callbacks of a generator with at most one map, kept in its map slot.
    static const Callbacks& GetDefaultCallbacks();
    NiShadowMap* GetMapSlot() const { return m_spMapSlot; }
    void SetMapSlot(NiShadowMap* pkMap) { m_spMapSlot = pkMap; }
    // Mapping 28: the depth bias (the technique's front-face default when
    // the descriptor asks for it, back faces are drawn and the bias is the
    // default); mapping 29: (10, 0.001, 0, 0); any other mapping false.
    static bool DefaultShaderConstantData(NiShadowGenerator* pkGenerator, std::uint32_t uiMapping,
                                          std::uint32_t uiDescriptor, float afData[4]);

    // ---- parameters
    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t usFlags) { m_usFlags = usFlags; }
    bool GetRenderBackfaces() const { return (m_usFlags & RENDER_BACKFACES) != 0; }
    void SetRenderBackfaces(bool b) { SetFlagBits(b, RENDER_BACKFACES); }
    // The same flag bits as the entity layer's shadow settings see them:
    // bit 1 tells that the unaffected node lists changed, bit 2 that the
    // maps are made once (static), bit 5 that the size hint is strict.
    bool GetStatic() const { return (m_usFlags & KEEP_MAPS_CLEAN) != 0; }
    void SetStatic(bool b) { SetFlagBits(b, KEEP_MAPS_CLEAN); }
    bool GetStrictlyObserveSizeHint() const { return (m_usFlags & SIZE_HINT_BIT) != 0; }
    void SetStrictlyObserveSizeHint(bool b) { SetFlagBits(b, SIZE_HINT_BIT); }
    void MarkNodeListsChanged() { m_usFlags |= RELEASED_BIT; }
    NiShadowTechnique* GetShadowTechnique() const { return m_spTechnique; }
    void SetShadowTechnique(NiShadowTechnique* pkTechnique) { m_spTechnique = pkTechnique; }
    NiDynamicEffect* GetAssignedDynamicEffect() const { return m_pkDynEffect; }
    void SetAssignedDynamicEffect(NiDynamicEffect* pkEffect) { m_pkDynEffect = pkEffect; }
    float GetDepthBias() const { return m_fDepthBias; }
    void SetDepthBias(float fBias) { m_fDepthBias = fBias; }
    // True with a technique and an effect of a type other than 0 whose bias
    // equals the technique's default for the light kind (the back-face table
    // when back faces are drawn).
    bool IsDepthBiasDefault() const;
    float GetShadowParameter(std::uint32_t uiIndex) const {
        return uiIndex < 3 ? m_afParameters[uiIndex] : 0.0f;
    }
    void SetShadowParameter(std::uint32_t uiIndex, float fValue) {
        if (uiIndex < 3) {
            m_afParameters[uiIndex] = fValue;
        }
    }
    std::uint16_t GetSizeHint() const { return m_usSizeHint; }
    void SetSizeHint(std::uint16_t usSize) { m_usSizeHint = usSize; }

    // ---- the process-wide technique names
    static void CreateNames();
    static void ReleaseNames();
    static const NiSharedString& GetDirShadowName();
    static const NiSharedString& GetPointShadowName();
    static const NiSharedString& GetSpotShadowName();
    static const NiSharedString& GetShadowCubeMapName();
    // "SpotShadow" 2, "PointShadow" 1, "DirShadow" 0, compared by handle;
    // any other name false (the index is not written).
    static bool GetLightKindFromShadowName(const NiSharedString& kName, std::uint32_t& uiLightKind);

    // ---- object model
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    void SetFlagBits(bool bSet, std::uint16_t usMask) {
        m_usFlags = bSet ? static_cast<std::uint16_t>(m_usFlags | usMask)
                         : static_cast<std::uint16_t>(m_usFlags & ~usMask);
    }
    // Removes from the list every geometry below the node.
    static void RemoveGeometryBelow(const NiNode* pkNode, NiShadowGeometryList& kList);
    void GetGeometryList(NiShadowGeometryList& kList, const NiShadowNodeList& kExcluded) const;

    std::uint16_t m_usFlags = 0;
    NiShadowTechniquePtr m_spTechnique;
    NiShadowNodeList m_kUnaffectedCasters;
    NiShadowNodeList m_kUnaffectedReceivers;
    Callbacks m_kCallbacks;
    NiDynamicEffect* m_pkDynEffect = nullptr;
    NiShadowMapPtr m_spMapSlot;
    float m_fDepthBias = 0.0f;
    float m_afParameters[3] = {0.0f, 0.0f, 0.0f};
    std::uint16_t m_usSizeHint = DEFAULT_SIZE_HINT;
};

using NiShadowGeneratorPtr = NiRefPtr<NiShadowGenerator>;
