// The engine's collision object of one scene object: a propagation mode, a
// collision mode, and optionally a model-space bounding volume with a
// world-space copy of the same kind that follows the scene object's world
// transform. Streamed in object files as "NiCollisionData".
#pragma once

#include "engine/main/collision_object.h"
#include "engine/main/ni_point3.h"

#include <cstdint>

class NiBoundingVolume;
struct NiCollisionRecord;

class NiCollisionData : public NiCollisionObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum PropagationMode : std::uint32_t {
        PROPAGATE_ON_SUCCESS = 0,
        PROPAGATE_ON_FAILURE = 1,
        PROPAGATE_ALWAYS = 2,
        PROPAGATE_NEVER = 3,
    };
    // Single bits; values read from a file are kept even when they are none
    // of these.
    enum CollisionMode : std::uint32_t {
        NOTEST = 0,
        USE_OBB = 1,
        USE_TRI = 2,
        USE_ABV = 4,
        USE_NIBOUND = 8,
    };
    // Geometry data of a scene object tested by box or by triangle keeps
    // these arrays (ORed into its keep flags).
    static constexpr std::uint8_t KEEP_FOR_COLLISION = 0x33;

    // What Initialize takes: a scene object, a propagation mode and, when
    // uiHasVolume is not 0, a stream positioned at a volume record.
    struct CreationRecord {
        NiAVObject* m_pkSceneObject;
        std::uint32_t m_uiPropagationMode;
        std::uint32_t m_uiHasVolume;
        NiStream* m_pkStream;
    };

    NiCollisionData() = default;
    ~NiCollisionData() override;
    NiCollisionData(const NiCollisionData&) = delete;
    NiCollisionData& operator=(const NiCollisionData&) = delete;

    // Besides attaching, a geometry with model data whose collision mode is
    // exactly USE_OBB or USE_TRI is told to keep its arrays.
    void SetSceneObject(NiAVObject* pkSceneObject) override;
    // The world volume = the model volume under the scene object's world
    // transform; nothing without a model volume or a scene object.
    void UpdateWorldData() override;
    void RecomputeModelData() override {}
    // pvCreationData points at a CreationRecord (null does nothing).
    void Initialize(void* pvCreationData) override;

    std::uint32_t GetPropagationMode() const { return m_ePropagationMode; }
    void SetPropagationMode(std::uint32_t eMode) { m_ePropagationMode = eMode; }
    std::uint32_t GetCollisionMode() const { return m_eCollisionMode; }
    void SetCollisionMode(std::uint32_t eMode) { m_eCollisionMode = eMode; }
    const NiPoint3& GetLocalVelocity() const { return m_kLocalVelocity; }
    void SetLocalVelocity(const NiPoint3& kVelocity) { m_kLocalVelocity = kVelocity; }
    const NiPoint3& GetWorldVelocity() const { return m_kWorldVelocity; }
    void SetWorldVelocity(const NiPoint3& kVelocity) { m_kWorldVelocity = kVelocity; }

    // The intersection callback of the scene object: called with each
    // contact that a mesh search finds; answers 0 (go on), 2 (stop
    // everything) or anything else (stop this test). Not streamed or cloned.
    using Callback = int (*)(NiCollisionRecord& kRecord);
    Callback GetCollideCallback() const { return m_pfnCollideCallback; }
    void SetCollideCallback(Callback pfnCallback) { m_pfnCollideCallback = pfnCallback; }

    NiBoundingVolume* GetModelSpaceABV() const { return m_pkModelABV; }
    NiBoundingVolume* GetWorldSpaceABV() const { return m_pkWorldVolume; }
    // Takes ownership; deletes the previous model and world volumes. The new
    // world volume is a default one of the same kind, brought up to date at
    // once when there is a scene object.
    void SetModelVolume(NiBoundingVolume* pkVolume);

    // Files before this version number collision modes from 0 upwards.
    static constexpr std::uint32_t BIT_MODES_VERSION = 0x14030005;
    // An old collision mode in the bit form (unknown values give NOTEST).
    static std::uint32_t TranslateOldCollisionMode(std::uint32_t uiOld);

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void AddViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    void CopyMembers(NiCollisionData* pkDest, NiCloningProcess& kCloning);
    void AddOwnViewerStrings(NiViewerStringsArray* pkStrings) const;

    NiPoint3 m_kLocalVelocity = NiPoint3(0.0f, 0.0f, 0.0f);
    NiPoint3 m_kWorldVelocity = NiPoint3(0.0f, 0.0f, 0.0f);
    std::uint32_t m_ePropagationMode = PROPAGATE_ALWAYS;
    std::uint32_t m_eCollisionMode = NOTEST;
    NiBoundingVolume* m_pkModelABV = nullptr;
    NiBoundingVolume* m_pkWorldVolume = nullptr;
    Callback m_pfnCollideCallback = nullptr;
};

using NiCollisionDataPtr = NiRefPtr<NiCollisionData>;
