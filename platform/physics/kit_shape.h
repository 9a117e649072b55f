#pragma once
// Collision shapes of the physics layer, over Bullet: convex hulls of points,
// boxes, spheres, capsules and cylinders with a convex radius, sampled height
// fields, placed shapes (one placement of a shape, in place of the kit's
// convex-transform and transform shapes) and compound shapes whose children
// each have a transform (in place of the kit's list shape under a
// bounding-volume tree). Shapes are shared by the bodies and compounds that
// use them.
//
// Every leaf shape can carry a user-data word that the world's collision
// filter and the query collectors receive for it (null for shapes that were
// given none, such as the game's).
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/physics/kit_types.h"

class btCollisionShape;

namespace physics {

enum class ShapeType {
    kBox,
    kConvexVertices,
    kCompound,
    kSphere,
    kCapsule,
    kCylinder,
    kHeightField,
    kPlaced
};

// Volume-based mass properties: the centre of mass and the inertia tensor
// (row-major 3x3) about it, for a given total mass.
struct MassProperties {
    Vec3 centerOfMass;
    float inertia[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    float volume = 0.0f;
};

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
    static std::shared_ptr<KitShape> MakeSphere(float radius);
    // A capsule around the segment from (0, 0, -halfLength) to (0, 0, halfLength).
    static std::shared_ptr<KitShape> MakeCapsule(float radius, float halfLength);
    // A cylinder along z from -halfLength to halfLength, with a shell of
    // convexRadius around it.
    static std::shared_ptr<KitShape> MakeCylinder(float radius, float halfLength, float convexRadius);
    // Sample (x, z) at heights[x * zResolution + z]; its point is
    // (x * scale.x, height * scale.y, z * scale.z). Null for resolutions
    // below 2, a product past 16M samples, a short array or a non-finite value.
    static std::shared_ptr<KitShape> MakeHeightField(int xResolution, int zResolution, const Vec3& scale,
                                                     bool flipTriangles, const float* heights,
                                                     std::size_t heightCount);
    // One placement of a box, sphere, capsule, cylinder, convex hull or height
    // field with its own user data (a copy of the convex shape, so that
    // contacts report the placement; the height field is placed as it is).
    // Null for other shapes or a non-finite transform.
    static std::shared_ptr<KitShape> MakePlaced(std::shared_ptr<KitShape> shape, const Transform& placement,
                                                void* userData);
    // A compound of placed shapes (each at its placement) and other shapes
    // (each at the identity). An empty list gives an empty compound.
    static std::shared_ptr<KitShape> MakeList(std::vector<std::shared_ptr<KitShape>> children);

    ShapeType GetType() const { return m_type; }

    // Compound shapes: children in the order added. Adding to another kind of
    // shape, or adding nothing, is refused.
    bool AddChild(std::shared_ptr<KitShape> child, const Vec3& translation, const Quat& rotation = Quat{});
    std::size_t GetChildCount() const { return m_children.size(); }
    const KitShape& GetChild(std::size_t index) const { return *m_children[index].shape; }
    Vec3 GetChildTranslation(std::size_t index) const { return m_children[index].translation; }
    Quat GetChildRotation(std::size_t index) const { return m_children[index].rotation; }

    // Boxes and cylinders: the half extents (x, y, z; a cylinder's are
    // radius, radius, half length) and radius as made.
    Vec3 GetHalfExtents() const { return m_halfExtents; }
    float GetConvexRadius() const { return m_convexRadius; }
    // Spheres, capsules and cylinders: the radius (a sphere's includes nothing
    // else); capsules and cylinders: the half length.
    float GetRadius() const { return m_radius; }
    float GetHalfLength() const { return m_halfLength; }
    // Convex vertices: the points as given.
    const std::vector<Vec3>& GetPoints() const { return m_points; }
    // Placed shapes: the shape placed and its placement.
    const KitShape* GetPlacedShape() const { return m_placedShape.get(); }
    const Transform& GetPlacement() const { return m_placement; }

    // The leaf's user data (placed shapes and height fields); every leaf of a
    // compound with SetUserDataOfLeaves.
    void* GetUserData() const;
    void SetUserData(void* userData);
    void SetUserDataOfLeaves(void* userData);

    // Bounds of the shape at the identity transform, collision margins included.
    void GetBounds(Vec3& min, Vec3& max) const;
    // Mass properties for the given mass, from the volumes of the convex
    // leaves (height fields have none). A shape without volume gives a zero
    // tensor and centre.
    MassProperties ComputeVolumeMassProperties(float mass) const;

    btCollisionShape* GetNative() const;
    // Marks a native shape as one whose user pointer is a shape user data of
    // this layer.
    static void* GetNativeUserData(const btCollisionShape* shape);

private:
    struct Child {
        std::shared_ptr<KitShape> shape;
        Vec3 translation;
        Quat rotation;
    };

    KitShape(ShapeType type, std::unique_ptr<btCollisionShape> native);
    void AddLeafMass(const Transform& placement, std::vector<struct LeafMass>& out) const;

    ShapeType m_type;
    std::unique_ptr<btCollisionShape> m_native;
    std::vector<Child> m_children;
    Vec3 m_halfExtents;
    float m_convexRadius = 0.0f;
    float m_radius = 0.0f;
    float m_halfLength = 0.0f;
    std::vector<Vec3> m_points;
    std::vector<float> m_heights;  // a height field's samples in Bullet's order
    Vec3 m_nativeOffset;           // a height field's corner relative to Bullet's centred origin
    std::shared_ptr<KitShape> m_placedShape;
    Transform m_placement;
};

}  // namespace physics
