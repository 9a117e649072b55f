// The process-wide shadow manager (present while shadows are enabled), the
// shadow techniques it lists and the shadow maps of its pool: what the
// shadow generators rely on. A technique has a name and default depth biases
// per light kind for back-face and front-face rendering; a shadow map is a
// single map with one shadow render click or a cube map with six face
// clicks. The manager keeps every generator handed to it, decides on their
// activation and holds the maps that no generator uses.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/render_click.h"
#include "engine/main/shared_string.h"
#include "engine/main/tpointer_list.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiShadowGenerator;

class NiShadowTechnique : public NiRefObject {
public:
    // Light kinds: directional 0, point 1, spot 2.
    static constexpr std::uint32_t LIGHT_KINDS = 3;

    // Default depth biases per light kind, for back-face and for front-face
    // rendering of the casters.
    NiShadowTechnique(const NiSharedString& kName, const float afBackFaceBias[LIGHT_KINDS],
                      const float afFrontFaceBias[LIGHT_KINDS]);

    const NiSharedString& GetName() const { return m_kName; }
    // 0.0 for a kind outside 0-2.
    float GetDefaultDepthBias(std::uint32_t uiLightKind, bool bRenderBackfaces) const;

private:
    NiSharedString m_kName;
    float m_afDefaultDepthBias[2 * LIGHT_KINDS];
};

using NiShadowTechniquePtr = NiRefPtr<NiShadowTechnique>;

class NiShadowMap : public NiRefObject {
public:
    enum Kind : std::uint16_t { SINGLE = 0, CUBE = 1 };
    static constexpr std::uint16_t KIND_MASK = 0x000F;
    static constexpr std::uint32_t CUBE_FACES = 6;

    // A single map with its render click.
    NiShadowMap();
    ~NiShadowMap() override = default;

    std::uint16_t GetKind() const { return m_usFlags & KIND_MASK; }
    // The map's clicks: one, or six for a cube map.
    std::uint32_t GetClickCount() const { return GetKind() == CUBE ? CUBE_FACES : 1; }
    virtual NiShadowRenderClick* GetClick(std::uint32_t uiIndex) const {
        return uiIndex == 0 ? m_spRenderClick.Get() : nullptr;
    }
    NiShadowRenderClick* GetRenderClick() const { return m_spRenderClick; }

protected:
    explicit NiShadowMap(std::uint16_t usKind) : m_usFlags(usKind) {}

    std::uint16_t m_usFlags = SINGLE;
    NiShadowRenderClickPtr m_spRenderClick;
};

using NiShadowMapPtr = NiRefPtr<NiShadowMap>;

class NiShadowCubeMap : public NiShadowMap {
public:
    NiShadowCubeMap();

    NiShadowRenderClick* GetClick(std::uint32_t uiIndex) const override {
        return uiIndex < CUBE_FACES ? m_aspFaceClicks[uiIndex].Get() : nullptr;
    }

private:
    NiShadowRenderClickPtr m_aspFaceClicks[CUBE_FACES];
};

using NiShadowMapList = NiTPointerList<NiShadowMapPtr>;

class NiShadowClickGenerator;

class NiShadowManager : public NiMemObject {
public:
    static constexpr std::uint32_t MAX_KNOWN_SHADOWTECHNIQUES = 4;

    // The manager, or null while shadows are not enabled.
    static NiShadowManager* GetShadowManager() { return ms_pkManager; }
    // Creates the manager (once).
    static void Initialize();
    // Releases the manager and what it holds; generators kept elsewhere keep
    // their technique and maps.
    static void Shutdown();

    // ---- techniques (compared by their name handles)
    void SetKnownShadowTechnique(std::uint32_t uiIndex, NiShadowTechnique* pkTechnique);
    NiShadowTechnique* GetKnownShadowTechnique(std::uint32_t uiIndex) const {
        return uiIndex < MAX_KNOWN_SHADOWTECHNIQUES ? m_aspTechniques[uiIndex].Get() : nullptr;
    }

    // ---- generators
    // Links the generator to its effect (raising the effect type), lists it
    // and keeps it active only while the limit of active generators allows
    // and the effect is on. Generators without effect are refused.
    bool AddShadowGenerator(NiShadowGenerator* pkGenerator);
    // Takes the generator off the list (its reference is released).
    void RemoveShadowGenerator(NiShadowGenerator* pkGenerator);
    bool IsListed(const NiShadowGenerator* pkGenerator) const;
    const NiTPointerList<NiRefPtr<NiShadowGenerator>>& GetGenerators() const { return m_kGenerators; }
    // Accepts or refuses a generator's activation change: activation is
    // refused when the limit of active generators is reached.
    bool ActivationChanged(NiShadowGenerator* pkGenerator, bool bActive);
    std::uint32_t GetActiveGeneratorCount() const;
    std::uint32_t GetMaxActiveShadowGenerators() const { return m_uiMaxActiveGenerators; }
    void SetMaxActiveShadowGenerators(std::uint32_t uiMax) { m_uiMaxActiveGenerators = uiMax; }

    // ---- the click generator handed each generator the manager takes on
    // (counted; may be null)
    void SetActiveShadowClickGenerator(NiShadowClickGenerator* pkGenerator);
    NiShadowClickGenerator* GetActiveShadowClickGenerator() const;

    // ---- the pool of shadow maps
    // Puts the map at the end of the available list of its kind (counted).
    void ReturnShadowMap(NiShadowMap* pkMap);
    // Takes the map out of the available list of its kind: at the list
    // position when given, else found by value. False when not there.
    bool TakeShadowMap(NiShadowMap* pkMap, NiTListIterator kPos);
    const NiShadowMapList& GetAvailableShadowMaps() const { return m_kAvailableMaps; }
    const NiShadowMapList& GetAvailableShadowCubeMaps() const { return m_kAvailableCubeMaps; }

private:
    NiShadowManager() = default;
    ~NiShadowManager();

    NiShadowTechniquePtr m_aspTechniques[MAX_KNOWN_SHADOWTECHNIQUES];
    NiTPointerList<NiRefPtr<NiShadowGenerator>> m_kGenerators;
    NiShadowMapList m_kAvailableMaps;
    NiShadowMapList m_kAvailableCubeMaps;
    std::uint32_t m_uiMaxActiveGenerators = 0xFFFFFFFFu;
    NiRefPtr<NiShadowClickGenerator> m_spActiveClickGenerator;

    static NiShadowManager* ms_pkManager;
};
