#include "resources/loaders/spline_ribbon.h"

#include "client/core/requests/requests_11000.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/stencil_property.h"
#include "resources/loaders/debug_shape_style.h"

namespace {

NiPoint3 RibbonUnit(NiPoint3 v) {
    v.Unitize();
    return v;
}

// The parameters of the samples of segment i: from 0 (the first segment from
// step) while below 1, adding step in single precision.
template <class Visit>
void ForEachSample(bool firstSegment, float step, Visit&& visit) {
    for (float t = firstSegment ? step : 0.0f; t < 1.0f; t += step) visit(t);
}

}  // namespace

NiPoint3 CatmullRomPoint(const NiPoint3& p0, const NiPoint3& p1, const NiPoint3& p2, const NiPoint3& p3,
                         float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

NiRefPtr<NiNode> BuildSplineRibbon(std::uint32_t count, const NiPoint3* points, const NiPoint3* sides,
                                   const NiColorA* colours, float step, bool doubleSided, float normalScale) {
    if (!(step >= kMinRibbonStep) || step > 1.0f || count < 4 || !points || !sides || !colours)
        return nullptr;
    const std::size_t segments = count - 3;
    std::size_t samples = 0;
    for (std::size_t i = 0; i < segments; ++i) ForEachSample(i == 0, step, [&samples](float) { ++samples; });
    if (samples == 0 || 2 * samples > kDebugMaxVertices) return nullptr;

    std::vector<NiPoint3> vertices;
    std::vector<NiPoint3> normals;
    std::vector<NiColorA> vertexColours;
    std::vector<NiPoint2> texture;
    for (std::size_t i = 0; i < segments; ++i) {
        const NiPoint3 d = RibbonUnit(points[i + 2] - points[i + 1]);
        const NiPoint3 w = sides[i + 1].Cross(d);
        ForEachSample(i == 0, step, [&](float t) {
            const NiPoint3 c = CatmullRomPoint(points[i], points[i + 1], points[i + 2], points[i + 3], t);
            const NiColorA& a = colours[i + 1];
            const NiColorA& b = colours[i + 2];
            const NiColorA colour(b.r * t + a.r * (1.0f - t), b.g * t + a.g * (1.0f - t),
                                  b.b * t + a.b * (1.0f - t), b.a * t + a.a * (1.0f - t));
            const NiPoint3 normal = doubleSided
                                        ? d * normalScale
                                        : RibbonUnit((sides[i + 2] * t + sides[i + 1] * (1.0f - t)) * 2.0f);
            const float k = static_cast<float>(vertices.size() / 2);
            for (const NiPoint3& p : {c - w, c + w}) {
                vertices.push_back(p);
                normals.push_back(normal);
                vertexColours.push_back(colour);
            }
            texture.emplace_back(0.0f, k);
            texture.emplace_back(1.0f, k);
        });
    }
    std::vector<std::uint16_t> triangles;
    for (std::size_t k = 0; k + 1 < samples; ++k) {
        for (std::size_t index : {2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 1, 2 * k + 3, 2 * k + 2})
            triangles.push_back(static_cast<std::uint16_t>(index));
    }

    NiRefPtr<NiNode> node = new NiNode(1);
    node->AttachChild(new NiTriShape(new NiTriShapeData(
        static_cast<std::uint16_t>(vertices.size()), vertices.data(), normals.data(), vertexColours.data(),
        texture.data(), 1, 0, static_cast<std::uint16_t>(triangles.size() / 3), triangles.data())));
    node->AttachProperty(MakeDebugBlending());
    if (doubleSided) {
        NiRefPtr<NiStencilProperty> stencil = new NiStencilProperty;
        stencil->SetDrawMode(NiStencilProperty::DRAW_BOTH);
        node->AttachProperty(stencil);
    }
    node->UpdateWorldBound();
    node->UpdateProperties();
    node->UpdateEffects();
    node->Update(0.0f, true);
    return node;
}

bool BuildSplineRibbon(ResMgrMessage11020& request) {
    const std::size_t count = request.m_count;
    if (request.m_points.size() < count || request.m_sides.size() < count ||
        request.m_colours.size() < count) {
        request.m_result = nullptr;
        return false;
    }
    request.m_result = BuildSplineRibbon(request.m_count, request.m_points.data(), request.m_sides.data(),
                                         request.m_colours.data(), request.m_step, request.m_doubleSided,
                                         request.m_normalScale);
    return request.m_result != nullptr;
}
