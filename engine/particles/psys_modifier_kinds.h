// Modifiers that hold meshes: the mesh emitter's meshes and the mesh update
// modifier's meshes, one per particle generation.
#pragma once

#include "engine/main/av_object.h"
#include "engine/main/tarray.h"
#include "engine/particles/psys_emitter.h"
#include "engine/particles/psys_modifier.h"

// Emits from the surfaces of meshes.
class NiPSysMeshEmitter : public NiPSysEmitter {
    NiDeclareRTTI;

public:
    NiPSysMeshEmitter() = default;

    // The placement on the meshes comes with the mesh emitter's own code;
    // until then a new particle keeps the position it was given.
    void ComputeInitialPosition(NiPoint3& kPosition, NiParticleInfo& kInfo) override {}

    NiTObjectArray<NiAVObject>& GetEmitterMeshes() { return m_kGeomEmitterArray; }
    NiTObjectArray<NiAVObject>& GetMeshInstances() { return m_kMeshInstanceArray; }

private:
    NiTObjectArray<NiAVObject> m_kGeomEmitterArray;
    NiTObjectArray<NiAVObject> m_kMeshInstanceArray;
};

// Places the mesh clones of a mesh particle system on its particles: each
// new particle gets a clone of the mesh of its generation (the last mesh for
// later generations) in the data's particle-mesh node, and each update moves,
// turns, scales and updates the clones. Without meshes or without that node
// it does nothing.
class NiPSysMeshUpdateModifier : public NiPSysModifier {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // Loading sets this order whatever the file holds.
    static constexpr std::uint32_t ORDER = 6500;

    NiPSysMeshUpdateModifier() = default;

    NiTObjectArray<NiAVObject>& GetMeshes() { return m_kMeshes; }

    void Update(float fTime, NiPSysData* pkData) override;
    void InitializeParticle(NiPSysData* pkData, std::uint16_t usIndex) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiTObjectArray<NiAVObject> m_kMeshes;
};
