#pragma once
// The physics geometries of the kit layer: box, sphere, capsule, cylinder, a
// configurable compound and a sampled height field. Each keeps its kit shapes
// (a normal set with a shell of 0.0099 and an exact set with 0.00001) and
// hands out one placement of them when an element builds its body.
#include <memory>
#include <vector>

#include "BKR/Source/Physics/physics_interfaces.h"
#include "BKR/Source/Physics/physics_support.h"
#include "platform/physics/kit_shape.h"

namespace Orvo {

class HavokShapeUserData;

using PhysicsShapeList = std::vector<std::shared_ptr<physics::KitShape>>;

// Shells of the two shape sets.
inline constexpr float kNormalShell = 0.0099f;
inline constexpr float kExactShell = 0.00001f;

// The internal interface through which elements ask for kit shapes.
class HavokPhysicsGeometry : public IUnknown {
public:
    // Appends this geometry's shapes for one placement, each carrying the
    // shape user data.
    virtual void AppendShapes(const Matrix3D& transform, std::uint32_t flags, PhysicsShapeList& list,
                              HavokShapeUserData* userData, bool exact) = 0;
    virtual ~HavokPhysicsGeometry() = default;
};

// The geometry's kit part, counted; null when it is not of the kit layer.
HavokPhysicsGeometry* GetHavokGeometry(PhysicsGeometry* geometry);

class HavokPhysicsGeometryBox : public PhysicsGeometryBox, public HavokPhysicsGeometry {
public:
    explicit HavokPhysicsGeometryBox(const Vector3& halfExtents);
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;
    std::int32_t GetType() override { return 1; }
    void GetHalfExtents(Vector3& out) override;
    void AppendShapes(const Matrix3D& transform, std::uint32_t flags, PhysicsShapeList& list,
                      HavokShapeUserData* userData, bool exact) override;

    const physics::KitShape& GetShape(bool exact) const { return exact ? *m_exact : *m_normal; }

private:
    PhysicsCount m_count;
    std::shared_ptr<physics::KitShape> m_normal;
    std::shared_ptr<physics::KitShape> m_exact;
};

class HavokPhysicsGeometrySphere : public PhysicsGeometrySphere, public HavokPhysicsGeometry {
public:
    explicit HavokPhysicsGeometrySphere(float radius);
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;
    std::int32_t GetType() override { return 0; }
    float GetRadius() override { return m_radius; }
    void AppendShapes(const Matrix3D& transform, std::uint32_t flags, PhysicsShapeList& list,
                      HavokShapeUserData* userData, bool exact) override;

    const physics::KitShape& GetShape(bool exact) const { return exact ? *m_exact : *m_normal; }

private:
    PhysicsCount m_count;
    float m_radius;
    std::shared_ptr<physics::KitShape> m_normal;
    std::shared_ptr<physics::KitShape> m_exact;
};

class HavokPhysicsGeometryCapsule : public PhysicsGeometryCapsule, public HavokPhysicsGeometry {
public:
    HavokPhysicsGeometryCapsule(float radius, float halfLength);
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;
    std::int32_t GetType() override { return 2; }
    float GetRadius() override { return m_radius; }
    float GetHalfLength() override { return m_normal->GetHalfLength(); }
    void AppendShapes(const Matrix3D& transform, std::uint32_t flags, PhysicsShapeList& list,
                      HavokShapeUserData* userData, bool exact) override;

    const physics::KitShape& GetShape(bool exact) const { return exact ? *m_exact : *m_normal; }

private:
    PhysicsCount m_count;
    float m_radius;
    std::shared_ptr<physics::KitShape> m_normal;
    std::shared_ptr<physics::KitShape> m_exact;
};

class HavokPhysicsGeometryCylinder : public PhysicsGeometryCylinder, public HavokPhysicsGeometry {
public:
    HavokPhysicsGeometryCylinder(float radius, float halfLength);
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;
    std::int32_t GetType() override { return 3; }
    float GetRadius() override { return m_normal->GetRadius(); }
    float GetHalfLength() override { return m_normal->GetHalfLength(); }
    void AppendShapes(const Matrix3D& transform, std::uint32_t flags, PhysicsShapeList& list,
                      HavokShapeUserData* userData, bool exact) override;

    const physics::KitShape& GetShape(bool exact) const { return exact ? *m_exact : *m_normal; }

private:
    PhysicsCount m_count;
    std::shared_ptr<physics::KitShape> m_normal;
    std::shared_ptr<physics::KitShape> m_exact;
};

class HavokPhysicsGeometryConfigable : public PhysicsGeometryConfigable, public HavokPhysicsGeometry {
public:
    // Configuration numbers stop below this bound.
    static constexpr std::uint32_t kMaxConfigurations = 256;

    // A geometry of the compound: its kit part (counted) and its placement.
    class PlacedGeometry {
    public:
        PlacedGeometry(HavokPhysicsGeometry* geometry, const Matrix3D& transform);
        PlacedGeometry(const PlacedGeometry& other);
        PlacedGeometry& operator=(const PlacedGeometry& other);
        ~PlacedGeometry();
        HavokPhysicsGeometry* geometry = nullptr;
        Matrix3D transform;
    };
    struct Configuration {
        BasicArray<PlacedGeometry> geometries;
    };

    HavokPhysicsGeometryConfigable();
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;
    std::int32_t GetType() override { return 5; }
    bool SetConfiguration(std::uint32_t number, const CompoundRecord* records, std::uint32_t count) override;
    std::uint32_t GetConfigurationCount() override {
        return static_cast<std::uint32_t>(m_configurations.Size());
    }
    std::uint32_t GetGeometryCount(std::uint32_t number) override;
    bool GetGeometry(std::uint32_t number, std::uint32_t index, CompoundRecord& out) override;
    void AppendShapes(const Matrix3D& transform, std::uint32_t flags, PhysicsShapeList& list,
                      HavokShapeUserData* userData, bool exact) override;

private:
    PhysicsCount m_count;
    BasicArray<Configuration> m_configurations;
    bool m_appending = false;  // guards against a compound placed inside itself
};

class HavokPhysicsGeometrySampledHeightField : public PhysicsGeometrySampledHeightField,
                                               public HavokPhysicsGeometry {
public:
    // Largest number of samples accepted.
    static constexpr std::int64_t kMaxSamples = 16 * 1024 * 1024;

    // Null for resolutions below 1, too many samples, no heights, or a
    // non-finite scale or height.
    static HavokPhysicsGeometrySampledHeightField* Create(std::int32_t xResolution, std::int32_t zResolution,
                                                          const Vector3& scale, bool flip,
                                                          const float* heights);
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;
    std::int32_t GetType() override { return 7; }
    void GetResolution(std::int32_t& x, std::int32_t& z) override;
    void GetScale(Vector3& out) override { out = m_scale; }
    bool GetTriangleFlip() override { return m_flip; }
    // 0 for a sample outside the field.
    float GetHeight(const std::int32_t& x, const std::int32_t& z) override;
    void AppendShapes(const Matrix3D& transform, std::uint32_t flags, PhysicsShapeList& list,
                      HavokShapeUserData* userData, bool exact) override;

private:
    HavokPhysicsGeometrySampledHeightField() = default;
    PhysicsCount m_count;
    std::int32_t m_xResolution = 0;
    std::int32_t m_zResolution = 0;
    Vector3 m_scale;
    bool m_flip = false;
    std::vector<float> m_heights;
};

}  // namespace Orvo
