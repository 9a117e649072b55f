#include <algorithm>

#include "BKR/Source/Bricks/geometry_accum.h"

namespace Orvo {

void GeometryAccum::Patch::Emit(BatchCursor& cursor, std::uint32_t batchId) const {
    // Indices, renumbered for the batch.
    const std::uint32_t shift = cursor.vertexBase - firstVertex;
    for (std::uint32_t i = 0; i < indexCount; ++i) cursor.indices[i] = shift + indices[i];
    cursor.indices += indexCount;
    cursor.vertexBase += vertexCount;

    for (std::uint32_t v = 0; v < vertexCount; ++v)
        TransformPoint(cursor.positions[v], positions[v], transform);
    cursor.positions += vertexCount;

    if (cursor.normals != nullptr) {
        if (normals != nullptr) {
            for (std::uint32_t v = 0; v < vertexCount; ++v)
                TransformVector(cursor.normals[v], normals[v], transform);
        } else {
            std::fill_n(cursor.normals, vertexCount, Vector3(0.0f, 0.0f, 0.0f));
        }
        cursor.normals += vertexCount;
    }

    if (cursor.textureCoordinates != nullptr) {
        if (textureCoordinates != nullptr)
            std::copy_n(textureCoordinates, vertexCount, cursor.textureCoordinates);
        else
            std::fill_n(cursor.textureCoordinates, vertexCount, Vector2(0.0f, 0.0f));
        cursor.textureCoordinates += vertexCount;
    }

    if (cursor.cornerValues == nullptr || cursor.cornerVectors == nullptr ||
        cursor.cornerValueRefs == nullptr || cursor.cornerVectorRefs == nullptr || geometry == nullptr)
        return;
    ImportGeometry& mesh = *geometry;
    if (mesh.lastBatch != batchId) {
        if (mesh.cornerVectors != nullptr)
            std::copy_n(mesh.cornerVectors, mesh.cornerVectorCount, cursor.cornerVectors);
        cursor.cornerVectors += mesh.cornerVectorCount;
        mesh.cornerVectorBase = cursor.cornerVectorCount;
        cursor.cornerVectorCount += mesh.cornerVectorCount;
        if (mesh.cornerValues != nullptr)
            std::copy_n(mesh.cornerValues, mesh.cornerValueCount, cursor.cornerValues);
        cursor.cornerValues += mesh.cornerValueAdvance;
        mesh.cornerValueBase = cursor.cornerValueCount;
        cursor.cornerValueCount += mesh.cornerValueAdvance;
        mesh.lastBatch = batchId;
    }
    // References for every index; a patch without them writes zeros so the
    // reference streams stay in step with the indices.
    for (std::uint32_t i = 0; i < indexCount; ++i)
        cursor.cornerValueRefs[i] =
            cornerValueRefs != nullptr ? mesh.cornerValueBase + cornerValueRefs[i] : 0;
    cursor.cornerValueRefs += indexCount;
    for (std::uint32_t i = 0; i < indexCount; ++i)
        cursor.cornerVectorRefs[i] =
            cornerVectorRefs != nullptr ? mesh.cornerVectorBase + cornerVectorRefs[i] : 0;
    cursor.cornerVectorRefs += indexCount;
}

}  // namespace Orvo
