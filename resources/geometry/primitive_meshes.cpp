#include "resources/geometry/primitive_meshes.h"

#include <cmath>
#include <vector>

#include "engine/main/alpha_property.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/node.h"
#include "engine/main/vertex_color_property.h"

namespace {

constexpr float kTwoPi = 3.1415927f * 2.0f;
constexpr float kPi = 3.1415927f;
constexpr std::size_t kMaxIndex = 0xFFFF;

NiPoint3 Unit(NiPoint3 v) {
    v.Unitize();
    return v;
}

bool AttachProperties(NiNode* node, NiGeometry* shape, const NiColorA& colour) {
    NiRefPtr<NiAlphaProperty> alpha = new NiAlphaProperty;
    NiRefPtr<NiVertexColorProperty> vertexColour = new NiVertexColorProperty;
    if (!alpha || !vertexColour) return false;
    alpha->SetAlphaBlending(colour.a != 1.0f);
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    vertexColour->SetSourceMode(static_cast<NiVertexColorProperty::SourceVertexMode>(1));
    vertexColour->SetLightingMode(static_cast<NiVertexColorProperty::LightingMode>(1));
    shape->AttachProperty(alpha);
    shape->AttachProperty(vertexColour);
    node->UpdateProperties();
    node->Update(0.0f, true);
    return true;
}

// The common tail of the solid builders.
bool AttachShapeMesh(NiNode* node, const std::vector<NiPoint3>& vertices,
                     const std::vector<NiPoint3>& normals, const NiColorA& colour,
                     const std::vector<std::uint16_t>& triangles) {
    if (!node || vertices.size() > kMaxIndex || triangles.size() / 3 > kMaxIndex) return false;
    const std::vector<NiColorA> colours(vertices.size(), colour);
    NiRefPtr<NiTriShapeData> data = new NiTriShapeData(
        static_cast<std::uint16_t>(vertices.size()), vertices.data(), normals.data(), colours.data(), nullptr,
        0, 0, static_cast<std::uint16_t>(triangles.size() / 3), triangles.data());
    if (!data) return false;
    NiRefPtr<NiTriShape> shape = new NiTriShape(data);
    if (!shape) return false;
    data->SetConsistency(0);
    node->AttachChild(shape);
    return AttachProperties(node, shape, colour);
}

// The common tail of the line builders.
bool AttachLineMesh(NiNode* node, const std::vector<NiPoint3>& vertices, const NiColorA& colour,
                    const std::vector<std::uint8_t>& flags) {
    if (!node || vertices.size() > kMaxIndex) return false;
    const std::vector<NiColorA> colours(vertices.size(), colour);
    NiRefPtr<NiLinesData> data = new NiLinesData(static_cast<std::uint16_t>(vertices.size()), vertices.data(),
                                                 colours.data(), nullptr, 0, 0, flags.data());
    if (!data) return false;
    NiRefPtr<NiLines> lines = new NiLines(data);
    if (!lines) return false;
    data->SetConsistency(0);
    node->AttachChild(lines);
    return AttachProperties(node, lines, colour);
}

class TriangleList {
public:
    void Add(std::size_t a, std::size_t b, std::size_t c) {
        m_indices.push_back(static_cast<std::uint16_t>(a));
        m_indices.push_back(static_cast<std::uint16_t>(b));
        m_indices.push_back(static_cast<std::uint16_t>(c));
    }
    const std::vector<std::uint16_t>& Indices() const { return m_indices; }

private:
    std::vector<std::uint16_t> m_indices;
};

NiPoint3 Direction(std::uint32_t j, float step) {
    const float phi = static_cast<float>(j) * step;
    return NiPoint3(std::cos(phi), 0.0f, std::sin(phi));
}

struct MeshArrays {
    void Add(const NiPoint3& position, const NiPoint3& normal) {
        vertices.push_back(position);
        normals.push_back(normal);
    }
    std::vector<NiPoint3> vertices;
    std::vector<NiPoint3> normals;
};

// The rim points of segment j around a centre: radius · (cos φ_j, 0, sin φ_j).
class RimOffsets {
public:
    RimOffsets(std::uint32_t segments, float radius)
        : m_step(kTwoPi / static_cast<float>(segments)), m_radius(radius) {}
    NiPoint3 operator()(std::size_t j) const {
        return Direction(static_cast<std::uint32_t>(j), m_step) * m_radius;
    }

private:
    float m_step;
    float m_radius;
};

}  // namespace

bool BuildBoxMesh(NiNode* node, const NiPoint3& min, const NiPoint3& max, const NiColorA& colour,
                  bool wireframe) {
    if (wireframe) {
        std::vector<NiPoint3> vertices;
        std::vector<std::uint8_t> flags;
        auto segment = [&](const NiPoint3& a, const NiPoint3& b) {
            vertices.push_back(a);
            vertices.push_back(b);
            flags.push_back(1);
            flags.push_back(0);
        };
        for (float y : {min.y, max.y}) {
            for (float z : {min.z, max.z}) segment(NiPoint3(min.x, y, z), NiPoint3(max.x, y, z));
        }
        for (float x : {min.x, max.x}) {
            for (float z : {min.z, max.z}) segment(NiPoint3(x, min.y, z), NiPoint3(x, max.y, z));
        }
        for (float x : {min.x, max.x}) {
            for (float y : {min.y, max.y}) segment(NiPoint3(x, y, min.z), NiPoint3(x, y, max.z));
        }
        return AttachLineMesh(node, vertices, colour, flags);
    }

    static constexpr std::uint8_t kCorners[36] = {2, 1, 0, 1, 4, 0, 4, 2, 0, 1, 2, 3, 7, 1, 3, 2, 7, 3,
                                                  4, 1, 5, 1, 7, 5, 7, 4, 5, 2, 4, 6, 7, 2, 6, 4, 7, 6};
    auto corner = [&](std::uint8_t k) {
        return NiPoint3((k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z);
    };
    std::vector<NiPoint3> vertices;
    std::vector<NiPoint3> normals;
    TriangleList triangles;
    for (std::size_t t = 0; t < 12; ++t) {
        const NiPoint3 a = corner(kCorners[3 * t]);
        const NiPoint3 b = corner(kCorners[3 * t + 1]);
        const NiPoint3 c = corner(kCorners[3 * t + 2]);
        const NiPoint3 normal = Unit((b - a).Cross(c - b));
        for (const NiPoint3& p : {a, b, c}) {
            vertices.push_back(p);
            normals.push_back(normal);
        }
        triangles.Add(3 * t, 3 * t + 1, 3 * t + 2);
    }
    return AttachShapeMesh(node, vertices, normals, colour, triangles.Indices());
}

bool BuildSphereMesh(NiNode* node, const NiPoint3& centre, float radius, std::uint32_t rings,
                     std::uint32_t segments, const NiColorA& colour, bool wireframe) {
    if (!(radius > 0.0f) || rings == 0 || segments == 0 || wireframe) return false;
    const std::size_t S = segments;
    const std::size_t R = rings;
    if (S * (R + 2) + 2 > kMaxIndex || 2 * R * S > kMaxIndex) return false;
    const float dPhi = kTwoPi / static_cast<float>(segments);
    const float dTheta = kPi / static_cast<float>(rings + 1);
    auto ringPoint = [&](std::size_t i, std::size_t j) {
        const float theta = static_cast<float>(i + 1) * dTheta;
        const NiPoint3 dir = Direction(static_cast<std::uint32_t>(j), dPhi);
        return NiPoint3(dir.x * std::sin(theta), std::cos(theta), dir.z * std::sin(theta));
    };

    MeshArrays mesh;
    auto add = [&mesh](const NiPoint3& position, const NiPoint3& normal) { mesh.Add(position, normal); };
    for (std::size_t i = 0; i < R; ++i) {
        for (std::size_t j = 0; j < S; ++j) add(centre + ringPoint(i, j) * radius, ringPoint(i, j));
    }
    const std::size_t B = R * S;
    add(centre - NiPoint3(0.0f, radius, 0.0f), NiPoint3(0.0f, -1.0f, 0.0f));
    for (std::size_t j = 0; j < S; ++j) add(centre + ringPoint(R - 1, j) * radius, ringPoint(R - 1, j));
    const std::size_t T = B + S + 1;
    add(centre + NiPoint3(0.0f, radius, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f));
    for (std::size_t j = 0; j < S; ++j) add(centre + ringPoint(0, j) * radius, ringPoint(0, j));

    TriangleList triangles;
    for (std::size_t i = 0; i + 1 < R; ++i) {
        for (std::size_t j = 0; j < S; ++j) {
            const std::size_t a = i * S + j;
            const std::size_t b = i * S + (j + 1) % S;
            triangles.Add(a, b, a + S);
            triangles.Add(a + S, b, b + S);
        }
    }
    for (std::size_t j = 0; j < S; ++j) triangles.Add(B + 1 + (j + 1) % S, B, B + 1 + j);
    for (std::size_t j = 0; j < S; ++j) triangles.Add(T + 1 + j, T, T + 1 + (j + 1) % S);
    return AttachShapeMesh(node, mesh.vertices, mesh.normals, colour, triangles.Indices());
}

bool BuildCylinderMesh(NiNode* node, const NiPoint3& centre, float height, float radius,
                       std::uint32_t segments, const NiColorA& colour, bool wireframe) {
    const std::size_t S = segments;
    if (S == 0 || wireframe || 4 * S + 2 > kMaxIndex) return false;
    const NiPoint3 top = centre + NiPoint3(0.0f, height / 2.0f, 0.0f);
    const NiPoint3 bottom = centre - NiPoint3(0.0f, height / 2.0f, 0.0f);
    const RimOffsets offset(segments, radius);

    MeshArrays mesh;
    auto add = [&mesh](const NiPoint3& position, const NiPoint3& normal) { mesh.Add(position, normal); };
    for (std::size_t j = 0; j < S; ++j) {
        add(bottom + offset(j), Unit(offset(j)));
        add(top + offset(j), Unit(offset(j)));
    }
    const NiPoint3 down(0.0f, -1.0f, 0.0f);
    const NiPoint3 up(0.0f, 1.0f, 0.0f);
    const std::size_t B = 2 * S;
    add(bottom, down);
    for (std::size_t j = 0; j < S; ++j) add(bottom + offset(j), down);
    const std::size_t T = 3 * S + 1;
    add(top, up);
    for (std::size_t j = 0; j < S; ++j) add(top + offset(j), up);

    TriangleList triangles;
    for (std::size_t j = 0; j < S; ++j) {
        const std::size_t c = (2 * j + 2) % (2 * S);
        triangles.Add(2 * j, 2 * j + 1, c);
        triangles.Add(c, 2 * j + 1, c + 1);
    }
    for (std::size_t j = 0; j < S; ++j) triangles.Add(B + 1 + (j + 1) % S, B, B + 1 + j);
    for (std::size_t j = 0; j < S; ++j) triangles.Add(T + 1 + j, T, T + 1 + (j + 1) % S);
    return AttachShapeMesh(node, mesh.vertices, mesh.normals, colour, triangles.Indices());
}

bool BuildConeMesh(NiNode* node, const NiPoint3& centre, float height, float radius, std::uint32_t segments,
                   const NiColorA& colour, bool wireframe) {
    const std::size_t S = segments;
    if (S == 0 || wireframe || 2 * S + 2 > kMaxIndex) return false;
    const NiPoint3 apex = centre + NiPoint3(0.0f, height / 2.0f, 0.0f);
    const NiPoint3 base = centre - NiPoint3(0.0f, height / 2.0f, 0.0f);
    const RimOffsets offset(segments, radius);

    MeshArrays mesh;
    auto add = [&mesh](const NiPoint3& position, const NiPoint3& normal) { mesh.Add(position, normal); };
    const NiPoint3 down(0.0f, -1.0f, 0.0f);
    const NiPoint3 up(0.0f, 1.0f, 0.0f);
    add(base, down);
    for (std::size_t j = 0; j < S; ++j) add(base + offset(j), down);
    const std::size_t A = S + 1;
    add(apex, up);
    for (std::size_t j = 0; j < S; ++j) add(base + offset(j), Unit(up + offset(j)));

    TriangleList triangles;
    for (std::size_t j = 0; j < S; ++j) triangles.Add(1 + (j + 1) % S, 0, 1 + j);
    for (std::size_t j = 0; j < S; ++j) triangles.Add(A + 1 + j, A, A + 1 + (j + 1) % S);
    return AttachShapeMesh(node, mesh.vertices, mesh.normals, colour, triangles.Indices());
}

const char* PrimitiveKindName(std::int32_t kind) {
    switch (kind) {
        case kPrimitiveBox:
            return "box";
        case kPrimitiveCone:
            return "cone";
        case kPrimitiveCylinder:
            return "cylinder";
        case kPrimitiveSphere:
            return "sphere";
        default:
            return "Unknown";
    }
}

bool BuildPrimitiveMesh(NiNode* node, std::int32_t kind, const NiPoint3& size, const NiColorA& colour) {
    switch (kind) {
        case kPrimitiveBox:
            return BuildBoxMesh(node, NiPoint3(-size.x / 2.0f, 0.0f, -size.z / 2.0f),
                                NiPoint3(size.x / 2.0f, size.y, size.z / 2.0f), colour, false);
        case kPrimitiveCone:
            return BuildConeMesh(node, NiPoint3(0.0f, size.y / 2.0f, 0.0f), size.y, size.x,
                                 kPrimitiveSegments, colour, false);
        case kPrimitiveCylinder:
            return BuildCylinderMesh(node, NiPoint3(0.0f, size.y / 2.0f, 0.0f), size.y, size.x,
                                     kPrimitiveSegments, colour, false);
        case kPrimitiveSphere:
            return BuildSphereMesh(node, NiPoint3(0.0f, size.x, 0.0f), size.x, kPrimitiveSphereRings,
                                   kPrimitiveSegments, colour, false);
        default:
            return BuildSphereMesh(node, NiPoint3(0.0f, 1.0f, 0.0f), 1.0f, kPrimitiveSphereRings,
                                   kPrimitiveSegments, colour, false);
    }
}
