#include "BKR/Source/Bricks/geometry_accum.h"

#include "BKR/Source/Bricks/geometry_sections.h"
#include "BKR/Source/Bricks/primitive.h"
#include "BKR/Source/Foundation/trace.h"
#include "BKR/Source/Scene/brick.h"
#include "BKR/Source/Scene/primitive_element.h"

namespace Orvo {
namespace {

using namespace sections;

constexpr std::uint32_t kWholeGeometryFlag = 0x02;
constexpr std::uint32_t kFirstTestOnlyBit = 1u << 30;
constexpr std::uint32_t kTakeWholeBit = 1u << 31;

// The entries a face's patches go to: its material's, and its decoration's
// when it has one.
struct FaceTargets {
    GeometryAccum::AccumulatedPatch* material = nullptr;
    GeometryAccum::AccumulatedPatch* decoration = nullptr;

    void Add(const GeometryAccum::Patch& patch) const {
        for (GeometryAccum::AccumulatedPatch* entry : {material, decoration}) {
            if (entry == nullptr) continue;
            entry->vertexTotal += patch.vertexCount;
            entry->indexTotal += patch.indexCount;
            entry->patches.PushBack(patch);
        }
    }
};

// 0 covered, 1 partly covered, 2 visible: the smallest group value, a group's
// value being the largest answer of its entries' fields.
std::uint32_t SectionVisibility(const std::uint8_t* record, const PrimitiveElement& element,
                                bool firstTestOnly) {
    std::uint32_t visibility = 2;
    const std::uint32_t groupCount = SectionU32(record + kGroupCount);
    const std::uint8_t* group = record + kRecordHeaderSize;
    for (std::uint32_t g = 0; g < groupCount && visibility != 0; ++g) {
        const std::uint32_t entryCount = SectionU32(group + 4);
        std::uint32_t value = 0;
        const std::uint8_t* entry = group + kGroupHeaderSize;
        for (std::uint32_t e = 0; e < entryCount && value != 2; ++e) {
            const ConnectionField* field = element.connectionFields[SectionU32(entry + 4)].Get();
            const auto* points =
                reinterpret_cast<const ConnectionField::VisibilityPoint*>(entry + kEntryHeaderSize);
            const std::uint32_t answer = field->GetVisibility(firstTestOnly, SectionU32(entry + 8), points);
            if (answer > value) value = answer;
            entry += SectionU32(entry + 0);
        }
        if (value < visibility) visibility = value;
        group += SectionU32(group + 0);
    }
    return visibility;
}

void ReducedPatch(GeometryAccum::Patch& patch, const GeometryAccum::ImportGeometry& geometry,
                  const std::uint8_t* block) {
    const std::uint32_t vertices = SectionU32(block + 0);
    const std::uint32_t indexCount = SectionU32(block + 4);
    const ReducedLayout layout(vertices, indexCount, geometry.normals != nullptr,
                               geometry.textureCoordinates != nullptr, geometry.cornerVectorRefs != nullptr,
                               geometry.cornerValueRefs != nullptr);
    patch.positions = reinterpret_cast<const Vector3*>(block + kReducedHeaderSize);
    patch.normals = geometry.normals ? reinterpret_cast<const Vector3*>(block + layout.normals) : nullptr;
    patch.textureCoordinates = geometry.textureCoordinates
                                   ? reinterpret_cast<const Vector2*>(block + layout.textureCoordinates)
                                   : nullptr;
    patch.indices = reinterpret_cast<const std::uint32_t*>(block + layout.indices);
    patch.cornerVectorRefs = geometry.cornerVectorRefs
                                 ? reinterpret_cast<const std::uint32_t*>(block + layout.vectorRefs)
                                 : nullptr;
    patch.cornerValueRefs =
        geometry.cornerValueRefs ? reinterpret_cast<const std::uint32_t*>(block + layout.valueRefs) : nullptr;
    patch.vertexCount = vertices;
    patch.indexCount = indexCount;
    patch.firstVertex = 0;
}

void StretchPatch(GeometryAccum::Patch& patch, const GeometryAccum::ImportGeometry& geometry,
                  const std::uint8_t* record) {
    const std::uint32_t firstVertex = SectionU32(record + kFirstVertex);
    const std::uint32_t firstIndex = SectionU32(record + kFirstIndex);
    patch.positions = geometry.positions ? geometry.positions + firstVertex : nullptr;
    patch.normals = geometry.normals ? geometry.normals + firstVertex : nullptr;
    patch.textureCoordinates =
        geometry.textureCoordinates ? geometry.textureCoordinates + firstVertex : nullptr;
    patch.indices = geometry.indices ? geometry.indices + firstIndex : nullptr;
    patch.vertexCount = SectionU32(record + kVertexCount);
    patch.indexCount = SectionU32(record + kIndexCount);
    patch.firstVertex = firstVertex;
    const bool refs = geometry.cornerVectorRefs != nullptr && geometry.cornerValueRefs != nullptr;
    patch.cornerVectorRefs = refs ? geometry.cornerVectorRefs + firstIndex : nullptr;
    patch.cornerValueRefs = refs ? geometry.cornerValueRefs + firstIndex : nullptr;
}

void AddSections(GeometryAccum::ImportGeometry& geometry, const FaceTargets& targets,
                 PrimitiveElement& element, std::uint32_t face, std::uint32_t mask,
                 const Matrix3D& transform) {
    if (!CheckSectionBlock(geometry)) return;
    if (geometry.sectionFieldLimit > element.connectionFields.Size()) {
        Trace(
            u"GeometryAccum: Section records name a connection field the element lacks; its face is left "
            u"out.");
        return;
    }
    const std::uint8_t* record = geometry.sectionData;
    for (std::uint32_t r = 0; r < geometry.sectionCount; record += SectionU32(record + kRecordSize), ++r) {
        const std::uint32_t flags = SectionU32(record + kFlags);
        if ((flags & mask) == 0) continue;
        std::uint32_t visibility = 2;
        if ((mask & kTakeWholeBit) == 0)
            visibility = SectionVisibility(record, element, (mask & kFirstTestOnlyBit) != 0);
        if (visibility == 0) continue;
        GeometryAccum::Patch patch;
        const std::uint32_t reduced = SectionU32(record + kReducedOffset);
        if (visibility == 1 && reduced != 0)
            ReducedPatch(patch, geometry, record + reduced);
        else
            StretchPatch(patch, geometry, record);
        patch.sectionFlags = flags;
        patch.faceIndex = face;
        patch.element = &element;
        patch.transform = transform;
        patch.geometry = &geometry;
        if (patch.vertexCount != 0) targets.Add(patch);
    }
}

}  // namespace

void GeometryAccum::AccumulateElement(ImportMap& imports, PrimitiveElement* element, std::uint32_t mask,
                                      const Matrix3D& transform) {
    if (element == nullptr || element->hidden != 0 || element->primitive.IsNull()) return;
    const Primitive& primitive = *element->primitive;
    auto found = imports.find(primitive.designId);
    if (found == imports.end()) return;
    ImportPrimitive& import = found->second;
    const Part* part = element->GetPart();

    const std::uint32_t faces = primitive.decorationFaceCount == 0 ? 1 : primitive.decorationFaceCount;
    for (std::uint32_t i = 0; i < faces; ++i) {
        FaceTargets targets;
        targets.material = &byMaterial[part != nullptr ? part->GetMaterial(i) : 0];
        if (primitive.decorationFaceCount != 0 && i != 0 && part != nullptr) {
            const std::uint32_t decoration = part->GetDecoration(i);
            if (decoration != 0) targets.decoration = &byDecoration[decoration];
        }
        // A design imported with fewer faces than its primitive names: the
        // missing faces add nothing.
        if (i >= import.geometries.Size()) continue;
        ImportGeometry& geometry = import.geometries[i];

        if (geometry.sectionData == nullptr) {
            if ((mask & kWholeGeometryFlag) == 0) continue;
            Patch patch;
            patch.positions = geometry.positions;
            patch.normals = geometry.normals;
            patch.textureCoordinates = geometry.textureCoordinates;
            patch.vertexCount = geometry.vertexCount;
            patch.indices = geometry.indices;
            patch.indexCount = geometry.indexCount;
            const bool refs = geometry.cornerValueRefs != nullptr && geometry.cornerVectorRefs != nullptr;
            patch.cornerValueRefs = refs ? geometry.cornerValueRefs : nullptr;
            patch.cornerVectorRefs = refs ? geometry.cornerVectorRefs : nullptr;
            patch.firstVertex = 0;
            patch.sectionFlags = kWholeGeometryFlag;
            patch.faceIndex = 0;
            patch.element = element;
            patch.transform = transform;
            patch.geometry = &geometry;
            targets.Add(patch);
            continue;
        }
        AddSections(geometry, targets, *element, i, mask, transform);
    }
}

}  // namespace Orvo
