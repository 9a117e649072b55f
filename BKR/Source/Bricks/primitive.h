#pragma once
// One brick design as the brick database describes it: bounding boxes, bones
// with their collision shapes, connection fields and physics, paths,
// decoration faces and annotations. Built by the primitive parser, then
// shared read-only.
#include <cstdint>

#include "BKR/Source/Connectivity/connection_field.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/string.h"

namespace Orvo {

class BrickDatabase;
class BrickGeometry;

class Primitive : public Object {
public:
    struct CollisionVolume {
        std::uint32_t type = 0;  // 0 box, 1 sphere, 2 capsule, 3 cylinder, 4 tube
        Vector3 size;
        Matrix3D transform;
    };

    struct Path {
        std::uint32_t type = 0;
        BasicArray<Vector3> points;
    };

    // The scene code's cache relating a bone's collision volumes to the
    // features of its connection fields; volumeCount 0x7FFFFFFF means not built.
    struct CollisionVolumeToAndFromFeatureLookup {
        static constexpr std::uint32_t kNotBuilt = 0x7FFFFFFF;
        struct Feature {
            std::uint32_t first = 0;
            std::uint32_t second = 0;
        };
        std::uint32_t volumeCount = kNotBuilt;
        BasicArray<Feature> features;
        BasicArray<BasicArray<std::uint32_t>> fieldFeatures;
    };

    struct Bone {
        Matrix3D transform;
        Box3D bounding{0, 0, 0, 0, 0, 0};
        BasicArray<CollisionVolume> collisionVolumes;
        BasicArray<RefPointer<ConnectionField>> connectionFields;
        std::uint32_t flexCheckConnection[3] = {0, 0, 0};
        CollisionVolumeToAndFromFeatureLookup featureLookup;
        Matrix3D inertiaTensor;
        Vector3 centerOfMass;
        float mass = 1.0f;
        std::uint32_t frictionType = 0;
    };

    Primitive(BrickDatabase* owner, std::uint32_t id) : database(owner), designId(id) {}

    BrickDatabase* database;
    std::uint32_t designId;
    std::uint32_t decorationFaceCount = 0;
    BasicArray<std::uint32_t> subMaterialRedirectTable;
    Box3D geometryBounding{0, 0, 0, 0, 0, 0};
    BasicArray<Path> paths;
    BasicArray<Bone> bones;
    BasicArray<Matrix3D> inverseBoneTransforms;
    BasicMap<String, String> annotations;
};

// Deforms the geometry's vertices by the bones' current placements
// (`boneTransforms`, one per bone): each vertex is the weighted sum of its
// position moved by inverse bind placement then current placement. Pairs
// naming a bone without both matrices are skipped; a geometry without
// normals leaves the normals zero. Both outputs hold `vertexCount` entries.
void SkinGeometry(const Primitive& primitive, const BrickGeometry& geometry,
                  const BasicArray<Matrix3D>& boneTransforms, Vector3* outPositions, Vector3* outNormals);

}  // namespace Orvo
