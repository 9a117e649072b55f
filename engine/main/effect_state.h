// The dynamic effects that apply to a piece of geometry: the lights in
// ascending effect index, the projected lights and shadows likewise, and one
// environment map and one fog map. Built while effects are pushed down the
// scene graph and handed to the renderer with the geometry. The state holds
// counted references, so an effect outlives every state that names it.
#pragma once

#include "engine/main/dynamic_effect.h"
#include "engine/main/ref_object.h"

using NiDynamicEffectList = NiTPointerList<NiDynamicEffectPtr>;

class NiEffectState : public NiRefObject {
public:
    NiEffectState() = default;
    ~NiEffectState() override;
    NiEffectState(const NiEffectState&) = delete;
    NiEffectState& operator=(const NiEffectState&) = delete;

    // A type below 8 goes to the lights; a texture effect by its kind. Null
    // is ignored; an effect already present is not added again.
    void AddEffect(NiDynamicEffect* pkEffect);
    void RemoveEffect(NiDynamicEffect* pkEffect);
    // Recomputes the has-texture-effects flag from the four texture fields.
    void UpdateTextureEffectsFlag();
    // A new state with the same flag, copies of the lists and the same
    // single fields.
    NiEffectState* Copy() const;

    bool HasTextureEffects() const { return m_bTextureEffects; }
    const NiDynamicEffectList& GetLights() const { return m_kLights; }
    const NiDynamicEffectList& GetProjectedLights() const { return m_kProjLights; }
    const NiDynamicEffectList& GetProjectedShadows() const { return m_kProjShadows; }
    NiDynamicEffect* GetEnvironmentMap() const { return m_spEnvMap; }
    NiDynamicEffect* GetFogMap() const { return m_spFogMap; }

private:
    static void AddSorted(NiDynamicEffectList& kList, NiDynamicEffect* pkEffect);

    bool m_bTextureEffects = false;
    NiDynamicEffectList m_kLights;
    NiDynamicEffectList m_kProjLights;
    NiDynamicEffectList m_kProjShadows;
    NiDynamicEffectPtr m_spEnvMap;
    NiDynamicEffectPtr m_spFogMap;
};

using NiEffectStatePtr = NiRefPtr<NiEffectState>;

// The effect state of geometry that only lights reach (lines, particles):
// null for null, the parent's own state when it carries no texture effects,
// else a new state with the parent's lights alone.
NiEffectStatePtr NiLightsOnlyEffectState(NiEffectState* pkParentState);
