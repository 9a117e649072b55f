// The level-of-detail rule of a LOD node: given the camera (its scene-object
// part) and the node it picks the level, i.e. the child index to show. The
// kinds (range and screen-size rules) derive from this base.
#pragma once

#include "engine/main/object.h"

#include <cstdint>

class NiAVObject;
class NiCamera;
class NiLODNode;

class NiLODData : public NiObject {
    NiDeclareRTTI;

public:
    ~NiLODData() override = default;

    // The level for the camera, -1 for nothing.
    virtual std::int32_t GetLODLevel(const NiAVObject* pkCamera, NiLODNode* pkNode) = 0;
    // Called after the node's world data changed.
    virtual void UpdateWorldData(NiLODNode* pkNode) = 0;
    // A new object with the same settings.
    virtual NiLODData* Duplicate() = 0;
    // The child index of a level.
    virtual std::int32_t GetLODIndex(std::int32_t iLevel) = 0;

    // Holds no fields of its own: saves nothing, links nothing, and any two
    // are equal as far as the base can tell.
    void LinkObject(NiStream& kStream) override {}
    void SaveBinary(NiStream& kStream) override {}
    bool IsEqual(NiObject* pkObject) override { return true; }

protected:
    NiLODData() = default;
    // The camera behind the scene object the culling passes, null when it is
    // no camera.
    static const NiCamera* AsCamera(const NiAVObject* pkCamera);
};

using NiLODDataPtr = NiRefPtr<NiLODData>;
