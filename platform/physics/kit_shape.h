#pragma once
// Collision shapes of the physics layer, over Bullet: convex hulls of points,
// boxes with a convex radius, and compound shapes whose children each have a
// transform (in place of the kit's list shape under a bounding-volume tree,
// with a convex-transform shape around each child). Shapes are shared by the
// bodies and compounds that use them.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/physics/kit_types.h"

class btCollisionShape;

namespace physics {

enum class ShapeType { kBox, kConvexVertices, kCompound };

class KitShape {
public:
    ~KitShape();
    KitShape(const KitShape&) = delete;
    KitShape& operator=(const KitShape&) = delete;

    // A box whose surface lies convexRadius outside the half extents.
    static std::shared_ptr<KitShape> MakeBox(const Vec3& halfExtents, float convexRadius);
    // The convex hull of the points; null for no points or a non-finite one.
    static std::shared_ptr<KitShape> MakeConvexVertices(const std::vector<Vec3>& points);
    static std::shared_ptr<KitShape> MakeCompound();

    ShapeType GetType() const { return m_type; }

    // Compound shapes: children in the order added. Adding to another kind of
    // shape, or adding nothing, is refused.
    bool AddChild(std::shared_ptr<KitShape> child, const Vec3& translation, const Quat& rotation = Quat{});
    std::size_t GetChildCount() const { return m_children.size(); }
    const KitShape& GetChild(std::size_t index) const { return *m_children[index].shape; }
    Vec3 GetChildTranslation(std::size_t index) const { return m_children[index].translation; }
    Quat GetChildRotation(std::size_t index) const { return m_children[index].rotation; }

    // Boxes: the half extents and radius as made.
    Vec3 GetHalfExtents() const { return m_halfExtents; }
    float GetConvexRadius() const { return m_convexRadius; }
    // Convex vertices: the points as given.
    const std::vector<Vec3>& GetPoints() const { return m_points; }

    // Bounds of the shape at the identity transform, collision margins included.
    void GetBounds(Vec3& min, Vec3& max) const;

    btCollisionShape* GetNative() const { return m_native.get(); }

private:
    struct Child {
        std::shared_ptr<KitShape> shape;
        Vec3 translation;
        Quat rotation;
    };

    KitShape(ShapeType type, std::unique_ptr<btCollisionShape> native);

    ShapeType m_type;
    std::unique_ptr<btCollisionShape> m_native;
    std::vector<Child> m_children;
    Vec3 m_halfExtents;
    float m_convexRadius = 0.0f;
    std::vector<Vec3> m_points;
};

}  // namespace physics
