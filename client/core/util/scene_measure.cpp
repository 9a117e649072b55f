#include "client/core/util/scene_measure.h"

#include <cmath>

#include "engine/main/geometry.h"
#include "engine/main/lod_node.h"
#include "engine/main/node.h"
#include "engine/main/switch_node.h"

namespace scene_measure_detail {

void Widen(NiPoint3& min, NiPoint3& max, const NiPoint3& point) {
    min = NiPoint3(std::fmin(min.x, point.x), std::fmin(min.y, point.y), std::fmin(min.z, point.z));
    max = NiPoint3(std::fmax(max.x, point.x), std::fmax(max.y, point.y), std::fmax(max.z, point.z));
}

// The positions of a geometry's data with their count; 0 when there are none.
std::uint16_t Positions(const NiGeometry& geometry, const NiPoint3*& positions) {
    const NiGeometryData* data = geometry.GetModelData();
    positions = data != nullptr ? data->GetVertices() : nullptr;
    return positions != nullptr ? data->GetVertexCount() : 0;
}

}  // namespace scene_measure_detail

bool GeometryWorldBounds(NiPoint3& min, NiPoint3& max, const NiGeometry& geometry) {
    using namespace scene_measure_detail;
    const NiPoint3* positions = nullptr;
    const std::uint16_t count = Positions(geometry, positions);
    if (count == 0) return false;
    const NiTransform& world = geometry.GetWorldTransform();
    NiPoint3 low = world * positions[0];
    NiPoint3 high = low;
    for (std::uint16_t i = 1; i < count; ++i) Widen(low, high, world * positions[i]);
    min = low;
    max = high;
    return true;
}

bool NodeWorldBounds(NiPoint3& min, NiPoint3& max, const NiNode& node) {
    using namespace scene_measure_detail;
    bool found = false;
    NiPoint3 low{0.0f, 0.0f, 0.0f}, high{0.0f, 0.0f, 0.0f};
    for (std::uint16_t i = 0; i < node.GetArrayCount(); ++i) {
        NiAVObject* child = node.GetAt(i);
        while (child != nullptr && NiIsKindOf<NiSwitchNode>(child))
            child = static_cast<const NiSwitchNode*>(child)->GetActiveChild();
        if (child == nullptr) continue;
        NiPoint3 childMin{0.0f, 0.0f, 0.0f}, childMax{0.0f, 0.0f, 0.0f};
        bool measured = false;
        if (NiIsKindOf<NiGeometry>(child))
            measured = GeometryWorldBounds(childMin, childMax, *static_cast<const NiGeometry*>(child));
        else if (NiIsKindOf<NiNode>(child))
            measured = NodeWorldBounds(childMin, childMax, *static_cast<const NiNode*>(child));
        if (!measured) continue;
        if (!found) {
            low = childMin;
            high = childMax;
            found = true;
        } else {
            Widen(low, high, childMin);
            Widen(low, high, childMax);
        }
    }
    if (found) {
        min = low;
        max = high;
    }
    return found;
}

void ModelBounds(const NiNode* node, NiPoint3& min, NiPoint3& max) {
    using namespace scene_measure_detail;
    if (node == nullptr) return;
    for (std::uint16_t i = 0; i < node->GetArrayCount(); ++i) {
        const NiAVObject* child = node->GetAt(i);
        if (child == nullptr) continue;
        if (NiIsKindOf<NiGeometry>(child)) {
            const NiPoint3* positions = nullptr;
            const std::uint16_t count = Positions(*static_cast<const NiGeometry*>(child), positions);
            for (std::uint16_t v = 0; v < count; ++v) Widen(min, max, positions[v]);
        } else if (child->IsNode()) {
            ModelBounds(static_cast<const NiNode*>(child), min, max);
        }
    }
}

void ModelHalfExtentAndCenter(const NiNode* node, NiPoint3& halfExtent, NiPoint3& center) {
    if (node == nullptr) return;
    NiPoint3 min = NiPoint3::ZERO, max = NiPoint3::ZERO;
    ModelBounds(node, min, max);
    halfExtent = (max - min) * 0.5f;
    center = min + halfExtent;
}

void CountTriangles(const NiNode* node, std::uint32_t lodIndex, std::uint32_t& triangles,
                    std::uint32_t& geometries) {
    if (node == nullptr) return;
    const bool levelsOfDetail = NiIsKindOf<NiLODNode>(node);
    for (std::uint16_t i = 0; i < node->GetArrayCount(); ++i) {
        const NiAVObject* child = node->GetAt(i);
        if (child == nullptr) continue;
        if (levelsOfDetail && i != lodIndex) continue;
        if (NiIsKindOf<NiTriBasedGeom>(child)) {
            triangles += static_cast<const NiTriBasedGeom*>(child)->GetTriangleCount();
            geometries += 1;
        } else if (child->IsNode()) {
            CountTriangles(static_cast<const NiNode*>(child), lodIndex, triangles, geometries);
        }
    }
}

void SetGeometryTranslations(NiNode* node, const NiPoint3& translation) {
    if (node == nullptr) return;
    for (std::uint16_t i = 0; i < node->GetArrayCount(); ++i) {
        NiAVObject* child = node->GetAt(i);
        if (child == nullptr) continue;
        if (NiIsKindOf<NiGeometry>(child)) {
            child->SetTranslate(translation);
            child->SetScale(std::fabs(child->GetScale()));
        } else if (child->IsNode()) {
            SetGeometryTranslations(static_cast<NiNode*>(child), translation);
        }
    }
}
