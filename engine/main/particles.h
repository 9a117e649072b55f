// Particle geometry: every vertex of its particle data is one particle drawn
// by the renderer's point draw. Its file record is the geometry record; the
// model data must be particle data.
#pragma once

#include "engine/main/geometry.h"
#include "engine/main/particles_data.h"

class NiParticles : public NiGeometry {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiParticles() = default;
    explicit NiParticles(NiParticlesData* pkModelData) : NiGeometry(pkModelData) {}

    // Only the parent's lights reach particles; the material instances'
    // update flags stay as they are.
    void UpdateEffectsDownward(NiEffectState* pkParentState) override;
    // Particles move every frame: the model data is always volatile.
    void CalculateConsistency(bool bAssumeSkinPartition) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void RenderImmediate(NiRenderer* pkRenderer) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    const NiRTTI* GetModelDataKind() const override { return &NiParticlesData::ms_RTTI; }
};

using NiParticlesPtr = NiRefPtr<NiParticles>;
