// Modifiers that hold data of their own: the colour modifier's key data,
// the collider manager's colliders, the mesh emitter's and mesh-update
// modifier's meshes. Their update work is the particle code's.
#pragma once

#include "engine/animation/key_data.h"
#include "engine/main/av_object.h"
#include "engine/main/tarray.h"
#include "engine/particles/psys_colliders.h"
#include "engine/particles/psys_modifier.h"

// Colours the particles over their life from colour keys.
class NiPSysColorModifier : public NiPSysModifier {
    NiDeclareRTTI;

public:
    NiPSysColorModifier() = default;

    NiColorData* GetColorData() const { return m_spColorData; }
    // Stores the data; the first and last key times become those of its
    // first and last key (0 and 0 without data or keys).
    void SetColorData(NiColorData* pkColorData);
    float GetFirstKeyTime() const { return m_fFirstKeyTime; }
    float GetLastKeyTime() const { return m_fLastKeyTime; }

private:
    NiColorDataPtr m_spColorData;
    float m_fFirstKeyTime = 0.0f;
    float m_fLastKeyTime = 0.0f;
};

// Runs the chain of colliders that starts with its first collider.
class NiPSysColliderManager : public NiPSysModifier {
    NiDeclareRTTI;

public:
    NiPSysColliderManager() = default;

    NiPSysCollider* GetColliders() const { return m_spColliders; }
    void SetColliders(NiPSysCollider* pkCollider) { m_spColliders = pkCollider; }

private:
    NiPSysColliderPtr m_spColliders;
};

// Gives birth to particles.
class NiPSysEmitter : public NiPSysModifier {
    NiDeclareRTTI;

protected:
    NiPSysEmitter() = default;
};

// Emits from the surfaces of meshes.
class NiPSysMeshEmitter : public NiPSysEmitter {
    NiDeclareRTTI;

public:
    NiPSysMeshEmitter() = default;

    NiTObjectArray<NiAVObject>& GetEmitterMeshes() { return m_kGeomEmitterArray; }
    NiTObjectArray<NiAVObject>& GetMeshInstances() { return m_kMeshInstanceArray; }

private:
    NiTObjectArray<NiAVObject> m_kGeomEmitterArray;
    NiTObjectArray<NiAVObject> m_kMeshInstanceArray;
};

// Keeps the meshes of a mesh particle system current.
class NiPSysMeshUpdateModifier : public NiPSysModifier {
    NiDeclareRTTI;

public:
    NiPSysMeshUpdateModifier() = default;

    NiTObjectArray<NiAVObject>& GetMeshes() { return m_kMeshes; }

private:
    NiTObjectArray<NiAVObject> m_kMeshes;
};
