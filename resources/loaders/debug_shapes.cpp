#include "resources/loaders/debug_shapes.h"

#include <cmath>
#include <limits>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_7000.h"
#include "engine/main/alpha_property.h"
#include "engine/main/billboard_node.h"
#include "engine/main/bit_properties.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/material_property.h"
#include "engine/main/texturing_property.h"
#include "engine/main/vertex_color_property.h"
#include "resources/geometry/scene_requests.h"
#include "resources/loaders/debug_shape_style.h"

namespace {

constexpr float kDebugPi = 3.1415927f;
constexpr float kDebugTwoPi = 6.2831855f;
constexpr float kDebugHalfPi = 1.5707964f;
constexpr float kBlendedFadeAlpha = 0.99989998f;
constexpr float kLevelPriority = 0.5f;
constexpr std::uint32_t kRenderAddKind = 4;

// Vertices and connect flags of a set of polylines.
struct Polylines {
    void Add(const NiPoint3& p, bool joinNext) {
        points.push_back(p);
        flags.push_back(joinNext ? 1 : 0);
    }
    void EndLine() {
        if (!flags.empty()) flags.back() = 0;
    }
    std::vector<NiPoint3> points;
    std::vector<std::uint8_t> flags;
};

NiRefPtr<NiNode> NamedNode(const NiSharedString& name) {
    NiRefPtr<NiNode> node = new NiNode(1);
    node->SetName(name);
    return node;
}

NiRefPtr<NiNode> LinesNode(const Polylines& lines, const NiColorA& colour, const NiSharedString& name,
                           bool material) {
    if (lines.points.empty() || lines.points.size() > kDebugMaxVertices) return nullptr;
    const std::vector<NiColorA> colours(lines.points.size(), colour);
    NiRefPtr<NiNode> node = NamedNode(name);
    node->AttachChild(
        new NiLines(new NiLinesData(static_cast<std::uint16_t>(lines.points.size()), lines.points.data(),
                                    colours.data(), nullptr, 0, 0, lines.flags.data())));
    ApplyDebugStyle(node, colour, material);
    return node;
}

NiRefPtr<NiNode> TrianglesNode(const std::vector<NiPoint3>& vertices,
                               const std::vector<std::uint16_t>& triangles, const NiColorA& colour,
                               const NiSharedString& name, bool material, bool wireframe = false) {
    if (vertices.size() > kDebugMaxVertices || triangles.size() / 3 > kDebugMaxVertices) return nullptr;
    const std::vector<NiColorA> colours(vertices.size(), colour);
    NiRefPtr<NiNode> node = NamedNode(name);
    NiRefPtr<NiTriShape> shape = new NiTriShape(new NiTriShapeData(
        static_cast<std::uint16_t>(vertices.size()), vertices.data(), nullptr, colours.data(), nullptr, 0, 0,
        static_cast<std::uint16_t>(triangles.size() / 3), triangles.data()));
    if (wireframe) {
        NiRefPtr<NiWireframeProperty> wire = new NiWireframeProperty;
        wire->SetWireframe(true);
        shape->AttachProperty(wire);
    }
    node->AttachChild(shape);
    ApplyDebugStyle(node, colour, material);
    return node;
}

// The eight corners of the debug box, numbered as its tables use them.
void BoxCorners(float minX, float maxX, float minY, float maxY, float minZ, float maxZ, NiPoint3 (&c)[8]) {
    c[0] = NiPoint3(maxX, minY, maxZ);
    c[1] = NiPoint3(maxX, maxY, maxZ);
    c[2] = NiPoint3(minX, maxY, maxZ);
    c[3] = NiPoint3(minX, minY, maxZ);
    c[4] = NiPoint3(maxX, minY, minZ);
    c[5] = NiPoint3(maxX, maxY, minZ);
    c[6] = NiPoint3(minX, maxY, minZ);
    c[7] = NiPoint3(minX, minY, minZ);
}

NiRefPtr<NiNode> BoxNode(float minX, float maxX, float minY, float maxY, float minZ, float maxZ,
                         const NiColorA& colour, const NiSharedString& name, bool outline, bool cube) {
    NiPoint3 corners[8];
    BoxCorners(minX, maxX, minY, maxY, minZ, maxZ, corners);
    if (outline) {
        static constexpr std::uint8_t kOrder[16] = {0, 1, 2, 3, 0, 4, 5, 6, 7, 4, 1, 5, 3, 7, 2, 6};
        static constexpr std::uint8_t kJoin[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0};
        Polylines lines;
        for (std::size_t i = 0; i < 16; ++i) lines.Add(corners[kOrder[i]], kJoin[i] != 0);
        return LinesNode(lines, colour, name, !cube);
    }
    static constexpr std::uint16_t kTriangles[36] = {1, 2, 3, 0, 1, 3, 5, 1, 0, 4, 5, 0, 6, 5, 4, 7, 6, 4,
                                                     2, 6, 7, 3, 2, 7, 6, 2, 1, 5, 6, 1, 7, 4, 0, 3, 7, 0};
    return TrianglesNode(std::vector<NiPoint3>(corners, corners + 8),
                         std::vector<std::uint16_t>(kTriangles, kTriangles + 36), colour, name, !cube, cube);
}

// Point of the sphere of radius r at polar angle phi from +y and azimuth theta.
NiPoint3 SpherePoint(float r, float phi, float theta) {
    return NiPoint3(r * std::sin(phi) * std::cos(theta), r * std::cos(phi),
                    r * std::sin(phi) * std::sin(theta));
}

// Shared by the sphere and the dome: rings at phi_i = i * phiStep for i = 1
// .. ringCount, each slices + 1 points; rim (for the dome) as a last ring at
// the equator.
NiRefPtr<NiNode> RoundNode(float r, std::uint32_t slices, std::uint32_t stacks, bool dome,
                           const NiColorA& colour, const NiSharedString& name, bool wire) {
    slices = std::max<std::uint32_t>(slices, 3);
    stacks = std::max<std::uint32_t>(stacks, 3);
    const std::size_t S = slices;
    const std::size_t rings = dome ? stacks : stacks - 1;  // the dome's last ring is its rim
    if ((S + 1) * rings + S * (stacks + 1) > kDebugMaxVertices) return nullptr;
    const float phiStep = (dome ? kDebugHalfPi : kDebugPi) / static_cast<float>(stacks);
    const float thetaStep = kDebugTwoPi / static_cast<float>(slices);
    auto ringPoint = [&](std::size_t i, std::size_t j) {
        const float theta = static_cast<float>(j) * thetaStep;
        if (dome && i == stacks) return NiPoint3(r * std::cos(theta), 0.0f, r * std::sin(theta));
        return SpherePoint(r, static_cast<float>(i) * phiStep, theta);
    };
    const NiPoint3 topPole(0.0f, r, 0.0f);
    const NiPoint3 bottomPole(0.0f, -r, 0.0f);

    if (wire) {
        Polylines lines;
        for (std::size_t i = 1; i <= rings; ++i) {
            for (std::size_t j = 0; j <= S; ++j) lines.Add(ringPoint(i, j), true);
            lines.EndLine();
        }
        for (std::size_t j = 0; j < S; ++j) {
            lines.Add(topPole, true);
            for (std::size_t i = 1; i < stacks; ++i) lines.Add(ringPoint(i, j), true);
            lines.Add(dome ? ringPoint(stacks, j) : bottomPole, false);
        }
        return LinesNode(lines, colour, name, true);
    }

    std::vector<NiPoint3> vertices{topPole};
    for (std::size_t i = 1; i <= rings; ++i) {
        for (std::size_t j = 0; j <= S; ++j) vertices.push_back(ringPoint(i, j));
    }
    std::vector<std::uint16_t> triangles;
    auto add = [&triangles](std::size_t a, std::size_t b, std::size_t c) {
        triangles.push_back(static_cast<std::uint16_t>(a));
        triangles.push_back(static_cast<std::uint16_t>(b));
        triangles.push_back(static_cast<std::uint16_t>(c));
    };
    for (std::size_t j = 1; j <= S; ++j) add(j, 0, j + 1);
    for (std::size_t i = 1; i < rings; ++i) {
        for (std::size_t j = 0; j < S; ++j) {
            const std::size_t a = (i - 1) * (S + 1) + 1 + j;
            const std::size_t b = i * (S + 1) + 1 + j;
            add(a, a + 1, b);
            add(b, a + 1, b + 1);
        }
    }
    if (!dome) {
        const std::size_t last = vertices.size();
        vertices.push_back(bottomPole);
        const std::size_t lastRing = (rings - 1) * (S + 1) + 1;
        for (std::size_t k = lastRing; k < lastRing + S; ++k) add(k, last, k + 1);
    }
    return TrianglesNode(vertices, triangles, colour, name, true);
}

void Widen(NiGeometry* geometry, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
           float& maxZ) {
    NiGeometryData* data = geometry->GetModelData();
    if (!data || !data->GetVertices()) return;
    for (std::uint16_t i = 0; i < data->GetVertexCount(); ++i) {
        const NiPoint3& v = data->GetVertices()[i];
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
    }
}

void SearchExtents(NiNode* node, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
                   float& maxZ) {
    for (std::uint16_t i = 0; i < node->GetArrayCount(); ++i) {
        NiAVObject* child = node->GetAt(i);
        if (!child) continue;
        if (auto* geometry = NiDynamicCast<NiGeometry>(child)) {
            Widen(geometry, minX, maxX, minY, maxY, minZ, maxZ);
        } else if (auto* inner = NiDynamicCast<NiNode>(child)) {
            SearchExtents(inner, minX, maxX, minY, maxY, minZ, maxZ);
        }
    }
}

bool HasPropertyOfType(const NiPropertyList* properties, std::uint32_t type) {
    if (!properties) return false;
    for (NiTListIterator pos = properties->GetHeadPos(); pos; pos = properties->GetNextPos(pos)) {
        const NiPropertyPtr& property = properties->Get(pos);
        if (property && property->Type() == type) return true;
    }
    return false;
}

}  // namespace

NiRefPtr<NiNode> BuildDebugLine(float size, const NiColorA& colour, const NiSharedString& name) {
    Polylines lines;
    lines.Add(NiPoint3(0.0f, -size, 0.0f), true);
    lines.Add(NiPoint3(0.0f, size, 0.0f), false);
    return LinesNode(lines, colour, name, false);
}

NiRefPtr<NiNode> BuildDebugCube(float size, const NiColorA& colour, const NiSharedString& name,
                                bool outline) {
    return BoxNode(-size, size, -size, size, -size, size, colour, name, outline, true);
}

NiRefPtr<NiNode> BuildDebugBox(float minX, float maxX, float minY, float maxY, float minZ, float maxZ,
                               const NiColorA& colour, const NiSharedString& name, bool outline) {
    return BoxNode(minX, maxX, minY, maxY, minZ, maxZ, colour, name, outline, false);
}

void GetModelSpaceExtents(NiAVObject* object, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
                          float& maxZ) {
    minX = minY = minZ = std::numeric_limits<float>::max();
    maxX = maxY = maxZ = -std::numeric_limits<float>::max();
    if (auto* node = NiDynamicCast<NiNode>(object)) SearchExtents(node, minX, maxX, minY, maxY, minZ, maxZ);
}

NiRefPtr<NiNode> BuildDebugExtentsBox(NiAVObject* object, const NiColorA& colour, const NiSharedString& name,
                                      bool outline) {
    float minX, maxX, minY, maxY, minZ, maxZ;
    GetModelSpaceExtents(object, minX, maxX, minY, maxY, minZ, maxZ);
    // Nothing measured: no box from the largest float to the lowest.
    if (minX > maxX) return nullptr;
    return BuildDebugBox(minX, maxX, minY, maxY, minZ, maxZ, colour, name, outline);
}

NiRefPtr<NiNode> BuildDebugSphere(float radius, std::uint32_t slices, std::uint32_t stacks,
                                  const NiColorA& colour, const NiSharedString& name, bool wire) {
    return RoundNode(radius, slices, stacks, false, colour, name, wire);
}

NiRefPtr<NiNode> BuildDebugDome(float radius, std::uint32_t slices, std::uint32_t stacks,
                                const NiColorA& colour, const NiSharedString& name, bool wire) {
    return RoundNode(radius, slices, stacks, true, colour, name, wire);
}

NiRefPtr<NiNode> BuildDebugCone(float angle, float length, std::uint32_t rings, std::uint32_t segments,
                                const NiColorA& colour, const NiSharedString& name) {
    rings = std::max<std::uint32_t>(rings, 3);
    segments = std::max<std::uint32_t>(segments, 3);
    if ((static_cast<std::size_t>(segments) + 1) * rings + 3 * static_cast<std::size_t>(segments) >
        kDebugMaxVertices)
        return nullptr;
    if (angle > kDebugPi) {
        angle = kDebugTwoPi - angle;
        length = -length;
    }
    const float slope = std::tan(angle / 2.0f);
    const float step = kDebugTwoPi / static_cast<float>(segments);
    auto ringPoint = [&](std::uint32_t i, std::uint32_t k) {
        const float z = length - static_cast<float>(i) * length / static_cast<float>(rings);
        const float radius = slope * z;
        const float t = static_cast<float>(k) * step;
        return NiPoint3(radius * std::cos(t), radius * std::sin(t), z);
    };
    Polylines lines;
    for (std::uint32_t i = 0; i < rings; ++i) {
        for (std::uint32_t k = 0; k < segments; ++k) lines.Add(ringPoint(i, k), true);
        lines.Add(ringPoint(i, 0), false);
    }
    for (std::uint32_t k = 0; k < segments; ++k) {
        lines.Add(NiPoint3(0.0f, 0.0f, 0.0f), true);
        lines.Add(ringPoint(0, k), true);
        lines.Add(NiPoint3(0.0f, 0.0f, length), false);
    }
    return LinesNode(lines, colour, name, true);
}

NiRefPtr<NiNode> BuildDebugQuad(float size, NiTexturingProperty* texturing, const NiColorA& colour,
                                const NiSharedString& name, bool horizontal,
                                const NiPropertyList* properties) {
    NiRefPtr<NiNode> node;
    NiBillboardNode* billboard = nullptr;
    if (horizontal) {
        node = new NiNode(1);
    } else {
        billboard = new NiBillboardNode;
        node = billboard;
    }
    node->SetName(name);
    const float s = size;
    const NiPoint3 billboardCorners[4] = {NiPoint3(-s, s, 0), NiPoint3(-s, -s, 0), NiPoint3(s, s, 0),
                                          NiPoint3(s, -s, 0)};
    const NiPoint3 flatCorners[4] = {NiPoint3(-s, 0, -s), NiPoint3(-s, 0, s), NiPoint3(s, 0, -s),
                                     NiPoint3(s, 0, s)};
    const NiPoint2 texture[4] = {NiPoint2(0, 0), NiPoint2(0, 1), NiPoint2(1, 0), NiPoint2(1, 1)};
    const std::uint16_t stripLength = 4;
    const std::uint16_t strip[4] = {0, 1, 2, 3};
    NiRefPtr<NiTriStrips> quad = new NiTriStrips(
        new NiTriStripsData(4, horizontal ? flatCorners : billboardCorners, nullptr, nullptr,
                            texturing ? texture : nullptr, texturing ? 1 : 0, 0, 2, 1, &stripLength, strip));
    node->AttachChild(quad);
    if (texturing) node->AttachProperty(texturing);
    if (properties) {
        for (NiTListIterator pos = properties->GetHeadPos(); pos; pos = properties->GetNextPos(pos)) {
            if (properties->Get(pos)) node->AttachProperty(properties->Get(pos));
        }
    }
    const bool blended = texturing || colour.a < 1.0f;
    if (blended && !HasPropertyOfType(properties, NiProperty::ALPHA))
        node->AttachProperty(MakeDebugBlending());
    NiRefPtr<NiFloatExtraData> fade = new NiFloatExtraData(blended ? kBlendedFadeAlpha : 1.0f);
    fade->SetName(NiSharedString(kFadeEffectAlphaName));
    quad->AddExtraData(fade);
    if (!HasPropertyOfType(properties, NiProperty::MATERIAL)) {
        NiRefPtr<NiMaterialProperty> material = new NiMaterialProperty;
        material->SetAlpha(colour.a);
        material->SetEmittance(NiColor(colour.r, colour.g, colour.b));
        node->AttachProperty(material);
    }
    if (billboard) billboard->SetMode(NiBillboardNode::RIGID_FACE_CAMERA);
    node->UpdateWorldBound();
    node->UpdateProperties();
    node->Update(0.0f, true);
    return node;
}

bool BuildDebugShape(ResMgrMessage11011& request) {
    float s = request.m_size;
    if (request.m_object) s = request.m_object->GetWorldBound().GetRadius();
    const NiColorA& colour = request.m_colour;
    const NiSharedString& name = request.m_name;
    NiRefPtr<NiNode> shape;
    switch (request.m_shape) {
        case 0:
            shape = BuildDebugLine(s, colour, name);
            break;
        case 1:
            shape = BuildDebugCube(s, colour, name, false);
            break;
        case 2:
            shape = BuildDebugCube(s, colour, name, true);
            break;
        case 3:
            shape = BuildDebugExtentsBox(request.m_object, colour, name, false);
            break;
        case 4:
            shape = BuildDebugExtentsBox(request.m_object, colour, name, true);
            break;
        case 5:
            shape = BuildDebugSphere(s, 6, 6, colour, name, false);
            break;
        case 6:
            shape = BuildDebugSphere(s, 6, 6, colour, name, true);
            break;
        case 7:
            shape = BuildDebugSphere(s, 8, 8, colour, name, true);
            break;
        case 8:
            shape = BuildDebugDome(s, 6, 6, colour, name, false);
            break;
        case 9:
            shape = BuildDebugDome(s, 6, 6, colour, name, true);
            break;
        case 10:
            shape = BuildDebugQuad(s, request.m_texturing, colour, name, false, nullptr);
            break;
        case 11:
            shape = BuildDebugCone(request.m_angle, s, 6, 10, colour, name);
            break;
        default:
            break;
    }
    if (!shape) return false;

    if (request.m_node) {
        if (!request.m_node->GetObjectByName(name)) {
            request.m_node->AttachChild(shape);
            request.m_node->Update(0.0f, true);
        }
    } else {
        request.m_node = new NiNode;
        request.m_node->AttachChild(shape);
        request.m_node->Update(0.0f, true);
    }

    NiNode* node = request.m_node;
    switch (request.m_mode) {
        case 0:
            node->UpdateProperties();
            node->UpdateEffects();
            node->Update(0.0f, true);
            PostAddToSceneKind(node, kRenderAddKind, 0, 1);
            break;
        case 2: {
            LevelMessage7086* level = NewLevelMessage7086();
            if (!level) break;
            level->m_object = node;
            ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_LEVEL, kLevelPriority, level);
            break;
        }
        case 3:
        case 4: {
            LevelMessage7067* level = NewLevelMessage7067();
            if (!level) break;
            level->m_word1 = request.m_levelWords[0];
            level->m_word2 = request.m_levelWords[1];
            level->m_object = node;
            level->m_word3 = request.m_levelWords[2];
            level->m_word4 = request.m_levelWords[3];
            level->m_word5 = request.m_mode == 4 ? 1 : 0;
            ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_LEVEL, kLevelPriority, level);
            break;
        }
        default:
            break;
    }
    return true;
}
