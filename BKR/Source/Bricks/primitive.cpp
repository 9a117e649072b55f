#include "BKR/Source/Bricks/primitive.h"

#include "BKR/Source/Bricks/brick_geometry.h"

namespace Orvo {

void SkinGeometry(const Primitive& primitive, const BrickGeometry& geometry,
                  const BasicArray<Matrix3D>& boneTransforms, Vector3* outPositions, Vector3* outNormals) {
    const std::size_t boneCount = boneTransforms.Size() < primitive.inverseBoneTransforms.Size()
                                      ? boneTransforms.Size()
                                      : primitive.inverseBoneTransforms.Size();
    BasicArray<Matrix3D> skin;
    skin.Resize(boneCount);
    for (std::size_t i = 0; i < boneCount; ++i)
        skin[i].SetProduct(boneTransforms[i], primitive.inverseBoneTransforms[i]);
    for (std::uint32_t v = 0; v < geometry.vertexCount; ++v) {
        Vector3 position;
        Vector3 normal;
        const std::uint32_t pairs = geometry.GetWeightCount(v);
        for (std::uint32_t p = 0; p < pairs; ++p) {
            std::uint32_t bone = 0;
            float weight = 0.0f;
            geometry.GetWeight(v, p, bone, weight);
            if (bone >= boneCount) continue;
            Vector3 moved;
            TransformPoint(moved, geometry.positions[v], skin[bone]);
            position += moved * weight;
            if (geometry.normals) {
                TransformVector(moved, geometry.normals[v], skin[bone]);
                normal += moved * weight;
            }
        }
        outPositions[v] = position;
        outNormals[v] = normal;
    }
}

}  // namespace Orvo
