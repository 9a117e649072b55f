#pragma once
// Merges the imported meshes of a scene's primitive elements per material,
// leaving out the stretches that connected bricks cover, for the kit's
// optimized-geometry export. Patches point into the import cache; Emit writes
// them, transformed into world space, into the caller's batch buffers.
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"

namespace Orvo {

class Primitive;
class PrimitiveElement;

class GeometryAccum {
public:
    // The cached mesh of one face of a design. The arrays belong to the
    // cached brick geometry.
    struct ImportGeometry {
        const Vector3* positions = nullptr;
        const Vector3* normals = nullptr;
        const Vector2* textureCoordinates = nullptr;
        std::uint32_t vertexCount = 0;
        const std::uint32_t* cornerValues = nullptr;
        std::uint32_t cornerValueCount = 0;
        std::uint32_t cornerValueAdvance = 0;
        const Vector3* cornerVectors = nullptr;
        std::uint32_t cornerVectorCount = 0;
        const std::uint32_t* cornerValueRefs = nullptr;
        const std::uint32_t* cornerVectorRefs = nullptr;
        const std::uint32_t* indices = nullptr;
        std::uint32_t indexCount = 0;
        // The section records (the geometry's extra block) and their bytes.
        const std::uint8_t* sectionData = nullptr;
        std::uint32_t sectionDataSize = 0;
        std::uint32_t sectionCount = 0;
        std::uint32_t lastBatch = 0;
        std::uint32_t cornerVectorBase = 0;
        std::uint32_t cornerValueBase = 0;
        // The one check of the section block: 0 not yet made, 1 sound, 2 bad;
        // a sound block names connection fields below `sectionFieldLimit`.
        std::uint8_t sectionCheck = 0;
        std::uint32_t sectionFieldLimit = 0;
    };

    struct ImportPrimitive {
        Primitive* primitive = nullptr;
        BasicArray<ImportGeometry> geometries;  // one per face
    };
    using ImportMap = BasicMap<std::uint32_t, ImportPrimitive, Less<std::uint32_t>>;

    // The write positions of one output batch. The four corner pointers are
    // given together or not at all.
    struct BatchCursor {
        Vector3* positions = nullptr;
        Vector3* normals = nullptr;
        Vector2* textureCoordinates = nullptr;
        std::uint32_t* cornerValues = nullptr;
        Vector3* cornerVectors = nullptr;
        std::uint32_t* cornerValueRefs = nullptr;
        std::uint32_t cornerValueCount = 0;
        std::uint32_t* cornerVectorRefs = nullptr;
        std::uint32_t cornerVectorCount = 0;
        std::uint32_t* indices = nullptr;
        std::uint32_t vertexBase = 0;
    };

    // A piece of one imported mesh with the element's world transform; owns
    // nothing.
    struct Patch {
        const Vector3* positions = nullptr;
        const Vector3* normals = nullptr;
        const Vector2* textureCoordinates = nullptr;
        std::uint32_t vertexCount = 0;
        const std::uint32_t* cornerValueRefs = nullptr;
        const std::uint32_t* cornerVectorRefs = nullptr;
        const std::uint32_t* indices = nullptr;
        std::uint32_t indexCount = 0;
        std::uint32_t firstVertex = 0;
        std::uint32_t sectionFlags = 0;
        std::uint32_t faceIndex = 0;
        PrimitiveElement* element = nullptr;
        Matrix3D transform;
        ImportGeometry* geometry = nullptr;

        // Writes the patch at the cursor and advances it. A stream the cursor
        // asks for and the patch lacks gets zeros, so all streams stay in step.
        void Emit(BatchCursor& cursor, std::uint32_t batchId) const;
    };

    struct AccumulatedPatch {
        std::uint32_t vertexTotal = 0;
        std::uint32_t indexTotal = 0;
        BasicArray<Patch> patches;
    };
    using PatchMap = BasicMap<std::uint32_t, AccumulatedPatch, Less<std::uint32_t>>;

    // Adds the patches of one element: the sections whose flags share a bit
    // with `mask` (bit 30 goes to the visibility queries, bit 31 takes every
    // selected section whole).
    void AccumulateElement(ImportMap& imports, PrimitiveElement* element, std::uint32_t mask,
                           const Matrix3D& transform);

    PatchMap byMaterial;
    PatchMap byDecoration;
};

// Checks a section block once: records, groups and entries inside the block,
// stretches inside the geometry's counts, indices inside their stretch or
// reduced block. Fills `sectionCheck` and `sectionFieldLimit`; true when sound.
bool CheckSectionBlock(GeometryAccum::ImportGeometry& geometry);

}  // namespace Orvo
