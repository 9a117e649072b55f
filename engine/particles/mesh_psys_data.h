// Particle data of a mesh particle system: besides the particles, one pool
// of ready-made meshes per mesh kind, so that emitting a particle takes a
// mesh instead of cloning one.
#pragma once

#include "engine/main/node.h"
#include "engine/main/tarray.h"
#include "engine/particles/psys_data.h"

#include <cstdint>

class NiAVObject;
class NiRenderer;

class NiMeshPSysData : public NiPSysData {
    NiDeclareRTTI;

public:
    // uiPools pools of usPoolSize meshes each (0 makes no pools).
    NiMeshPSysData(std::uint32_t uiPools, std::uint16_t usPoolSize);
    ~NiMeshPSysData() override;
    NiMeshPSysData(const NiMeshPSysData&) = delete;
    NiMeshPSysData& operator=(const NiMeshPSysData&) = delete;

    // The node whose child at a particle's index is that particle's mesh.
    NiNode* GetParticleMeshes() const { return m_spParticleMeshes; }
    void SetParticleMeshes(NiNode* pkNode) { m_spParticleMeshes = pkNode; }

    std::uint32_t GetPoolCount() const { return m_uiPools; }
    // Null past the pool count.
    NiTObjectArray<NiAVObject>* GetPool(std::uint32_t uiPool) const {
        return uiPool < m_uiPools ? m_ppkPools[uiPool] : nullptr;
    }
    // Fills every place of the pool's capacity with a clone of the mesh.
    void FillPool(std::uint32_t uiPool, NiAVObject* pkMesh);
    // Puts the mesh back when its pool has room; otherwise it is only
    // released.
    void ReturnToPool(std::uint32_t uiPool, NiAVObject* pkMesh);
    // The renderer drops what it keeps for every pooled mesh.
    void PurgeRendererData(NiRenderer* pkRenderer);

    // The pools are the mesh system's own; until its cloning exists the
    // data is shared, never turned into plain particle data.
    NiObject* CreateClone(NiCloningProcess& kCloning) override { return NiObject::CreateClone(kCloning); }

private:
    std::uint32_t m_uiPools = 0;
    NiTObjectArray<NiAVObject>** m_ppkPools = nullptr;  // engine-allocated
    NiNodePtr m_spParticleMeshes;
};
