// Fuzz target of geometry accumulation: one element over a fuzzed extra block
// (section records), accumulated and emitted into buffers sized by the totals.
// Input: a flag byte, the section count (u32), three field answers, then the
// extra block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BKR/Source/Bricks/geometry_accum.h"
#include "BKR/Source/Bricks/primitive.h"
#include "BKR/Source/Scene/brick.h"
#include "BKR/Source/Scene/primitive_element.h"
#include "BKR/Source/Scene/scripted_visibility_field.h"

namespace {

using namespace Orvo;

constexpr std::uint32_t kFuzzVertices = 64;

struct FuzzMesh {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> indices, refs, values;
    std::vector<Vector3> vectors;
    FuzzMesh()
        : positions(kFuzzVertices),
          normals(kFuzzVertices),
          uv(kFuzzVertices),
          refs(kFuzzVertices, 0),
          values(4, 1),
          vectors(2) {
        for (std::uint32_t i = 0; i < kFuzzVertices; ++i) {
            positions[i] = Vector3(static_cast<float>(i), 1.0f, 2.0f);
            indices.push_back(i);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8 || size > (1u << 20)) return 0;
    const std::uint8_t flags = data[0];
    std::uint32_t sectionCount;
    std::memcpy(&sectionCount, data + 1, 4);
    // The block in 4-byte aligned storage, as the geometry reader keeps it.
    std::vector<std::uint32_t> block((size - 8) / 4 + 1, 0);
    std::memcpy(block.data(), data + 8, size - 8);

    static const FuzzMesh mesh;
    GeometryAccum::ImportGeometry geometry;
    geometry.positions = mesh.positions.data();
    geometry.normals = (flags & 1) ? mesh.normals.data() : nullptr;
    geometry.textureCoordinates = (flags & 2) ? mesh.uv.data() : nullptr;
    geometry.vertexCount = kFuzzVertices;
    geometry.indices = mesh.indices.data();
    geometry.indexCount = kFuzzVertices;
    if (flags & 4) {
        geometry.cornerValueRefs = mesh.refs.data();
        geometry.cornerVectorRefs = mesh.refs.data();
        geometry.cornerValues = mesh.values.data();
        geometry.cornerValueCount = 4;
        geometry.cornerValueAdvance = 4;
        geometry.cornerVectors = mesh.vectors.data();
        geometry.cornerVectorCount = 2;
    }
    geometry.sectionData = reinterpret_cast<const std::uint8_t*>(block.data());
    geometry.sectionDataSize = static_cast<std::uint32_t>(size - 8);
    geometry.sectionCount = sectionCount;

    RefPointer<Primitive> primitive(new Primitive(nullptr, 1));
    primitive->bones.Resize(1);
    for (int f = 0; f < 3; ++f)
        primitive->bones[0].connectionFields.PushBack(new test::ScriptedVisibilityField(data[5 + f] % 3));
    RefPointer<Part> part(new Part(1, 1, 1));
    part->SetMaterial(0, 7);
    RefPointer<PrimitiveElement> element(new PrimitiveElement(primitive, 0, Matrix3D()));
    element->SetPart(part);

    GeometryAccum::ImportMap imports;
    imports[1].primitive = primitive;
    imports[1].geometries.PushBack(geometry);
    std::uint32_t mask = 1u << (flags >> 5);
    if (flags & 8) mask |= 1u << 31;
    if (flags & 16) mask |= 1u << 30;
    GeometryAccum accum;
    accum.AccumulateElement(imports, element, mask, Matrix3D());

    for (const auto& [material, entry] : accum.byMaterial) {
        std::vector<Vector3> positions(entry.vertexTotal), normals(entry.vertexTotal);
        std::vector<Vector2> uv(entry.vertexTotal);
        std::vector<std::uint32_t> indices(entry.indexTotal), valueRefs(entry.indexTotal),
            vectorRefs(entry.indexTotal);
        std::vector<std::uint32_t> values(4 * entry.patches.Size() + 4);
        std::vector<Vector3> vectors(2 * entry.patches.Size() + 2);
        GeometryAccum::BatchCursor cursor;
        cursor.positions = positions.data();
        cursor.normals = normals.data();
        cursor.textureCoordinates = uv.data();
        cursor.indices = indices.data();
        cursor.cornerValues = values.data();
        cursor.cornerVectors = vectors.data();
        cursor.cornerValueRefs = valueRefs.data();
        cursor.cornerVectorRefs = vectorRefs.data();
        for (const GeometryAccum::Patch& patch : entry.patches) patch.Emit(cursor, 1);
        if (cursor.vertexBase != entry.vertexTotal) __builtin_trap();
        for (std::uint32_t index : indices)
            if (index >= entry.vertexTotal) __builtin_trap();
    }
    return 0;
}
