#pragma once
// Renderer-ready debug geometry of a physics scene: coloured points, lines
// and triangles in world space, appended by their producers.
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Physics/physics_interfaces.h"
#include "BKR/Source/Physics/physics_support.h"

namespace Orvo {

class SimplePhysicsSceneDebugInfo : public PhysicsSceneDebugInfo {
public:
    // Answers its own id and the component-object IUnknown id.
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;

    std::uint32_t GetPointCount() override { return static_cast<std::uint32_t>(m_points.Size()); }
    const Point* GetPoints() override { return m_points.IsEmpty() ? nullptr : m_points.Data(); }
    std::uint32_t GetLineCount() override { return static_cast<std::uint32_t>(m_lines.Size()); }
    const Line* GetLines() override { return m_lines.IsEmpty() ? nullptr : m_lines.Data(); }
    std::uint32_t GetTriangleCount() override { return static_cast<std::uint32_t>(m_triangles.Size()); }
    const Triangle* GetTriangles() override { return m_triangles.IsEmpty() ? nullptr : m_triangles.Data(); }

    BasicArray<Point> m_points;
    BasicArray<Line> m_lines;
    BasicArray<Triangle> m_triangles;

private:
    virtual ~SimplePhysicsSceneDebugInfo() = default;
    PhysicsCount m_count;
};

}  // namespace Orvo
