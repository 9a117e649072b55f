#include "BKR/Source/Physics/physics_geometry.h"

#include <cmath>

namespace Orvo {

namespace {

void AppendPlaced(const std::shared_ptr<physics::KitShape>& shape, const Matrix3D& transform,
                  PhysicsShapeList& list, HavokShapeUserData* userData) {
    if (auto placed = physics::KitShape::MakePlaced(shape, ToKit(transform), userData))
        list.push_back(placed);
}

// QueryInterface of the four simple geometries: their own id, the geometry
// id and the kit geometry id.
template <class Interface, class Geometry>
std::int32_t AnswerGeometry(Geometry* self, const Uuid& ownId, const Uuid& id, void** out) {
    if (!out) return kPhysicsFailure;
    if (id == ownId)
        return AnswerInterface(out, static_cast<Interface*>(self), static_cast<Interface*>(self));
    if (id == IID_PhysicsGeometry)
        return AnswerInterface(out, static_cast<PhysicsGeometry*>(static_cast<Interface*>(self)),
                               static_cast<Interface*>(self));
    if (id == IID_HavokPhysicsGeometry)
        return AnswerInterface(out, static_cast<HavokPhysicsGeometry*>(self), static_cast<Interface*>(self));
    return RefuseInterface(out);
}

}  // namespace

HavokPhysicsGeometry* GetHavokGeometry(PhysicsGeometry* geometry) {
    if (!geometry) return nullptr;
    void* part = nullptr;
    if (geometry->QueryInterface(IID_HavokPhysicsGeometry, &part) != 0) return nullptr;
    return static_cast<HavokPhysicsGeometry*>(part);
}

// ---- box

HavokPhysicsGeometryBox::HavokPhysicsGeometryBox(const Vector3& halfExtents)
    : m_normal(physics::KitShape::MakeBox(ToKit(halfExtents), kNormalShell)),
      m_exact(physics::KitShape::MakeBox(ToKit(halfExtents), kExactShell)) {}

std::int32_t HavokPhysicsGeometryBox::QueryInterface(const Uuid& id, void** out) {
    return AnswerGeometry<PhysicsGeometryBox>(this, IID_PhysicsGeometryBox, id, out);
}

std::int32_t HavokPhysicsGeometryBox::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

void HavokPhysicsGeometryBox::GetHalfExtents(Vector3& out) { out = FromKit(m_normal->GetHalfExtents()); }

void HavokPhysicsGeometryBox::AppendShapes(const Matrix3D& transform, std::uint32_t, PhysicsShapeList& list,
                                           HavokShapeUserData* userData, bool exact) {
    AppendPlaced(exact ? m_exact : m_normal, transform, list, userData);
}

// ---- sphere

HavokPhysicsGeometrySphere::HavokPhysicsGeometrySphere(float radius)
    : m_radius(radius),
      m_normal(physics::KitShape::MakeSphere(radius + kNormalShell)),
      m_exact(physics::KitShape::MakeSphere(radius)) {}

std::int32_t HavokPhysicsGeometrySphere::QueryInterface(const Uuid& id, void** out) {
    return AnswerGeometry<PhysicsGeometrySphere>(this, IID_PhysicsGeometrySphere, id, out);
}

std::int32_t HavokPhysicsGeometrySphere::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

void HavokPhysicsGeometrySphere::AppendShapes(const Matrix3D& transform, std::uint32_t,
                                              PhysicsShapeList& list, HavokShapeUserData* userData,
                                              bool exact) {
    AppendPlaced(exact ? m_exact : m_normal, transform, list, userData);
}

// ---- capsule

HavokPhysicsGeometryCapsule::HavokPhysicsGeometryCapsule(float radius, float halfLength)
    : m_radius(radius),
      m_normal(physics::KitShape::MakeCapsule(radius + kNormalShell, halfLength)),
      m_exact(physics::KitShape::MakeCapsule(radius, halfLength)) {}

std::int32_t HavokPhysicsGeometryCapsule::QueryInterface(const Uuid& id, void** out) {
    return AnswerGeometry<PhysicsGeometryCapsule>(this, IID_PhysicsGeometryCapsule, id, out);
}

std::int32_t HavokPhysicsGeometryCapsule::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

void HavokPhysicsGeometryCapsule::AppendShapes(const Matrix3D& transform, std::uint32_t,
                                               PhysicsShapeList& list, HavokShapeUserData* userData,
                                               bool exact) {
    AppendPlaced(exact ? m_exact : m_normal, transform, list, userData);
}

// ---- cylinder

HavokPhysicsGeometryCylinder::HavokPhysicsGeometryCylinder(float radius, float halfLength)
    : m_normal(physics::KitShape::MakeCylinder(radius, halfLength, kNormalShell)),
      m_exact(physics::KitShape::MakeCylinder(radius, halfLength, kExactShell)) {}

std::int32_t HavokPhysicsGeometryCylinder::QueryInterface(const Uuid& id, void** out) {
    return AnswerGeometry<PhysicsGeometryCylinder>(this, IID_PhysicsGeometryCylinder, id, out);
}

std::int32_t HavokPhysicsGeometryCylinder::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

void HavokPhysicsGeometryCylinder::AppendShapes(const Matrix3D& transform, std::uint32_t,
                                                PhysicsShapeList& list, HavokShapeUserData* userData,
                                                bool exact) {
    AppendPlaced(exact ? m_exact : m_normal, transform, list, userData);
}

// ---- configurable compound

HavokPhysicsGeometryConfigable::PlacedGeometry::PlacedGeometry(HavokPhysicsGeometry* g, const Matrix3D& t)
    : geometry(g), transform(t) {}

HavokPhysicsGeometryConfigable::PlacedGeometry::PlacedGeometry(const PlacedGeometry& other)
    : geometry(other.geometry), transform(other.transform) {
    if (geometry) geometry->AddRef();
}

HavokPhysicsGeometryConfigable::PlacedGeometry& HavokPhysicsGeometryConfigable::PlacedGeometry::operator=(
    const PlacedGeometry& other) {
    if (other.geometry) other.geometry->AddRef();
    if (geometry) geometry->Release();
    geometry = other.geometry;
    transform = other.transform;
    return *this;
}

HavokPhysicsGeometryConfigable::PlacedGeometry::~PlacedGeometry() {
    if (geometry) geometry->Release();
}

HavokPhysicsGeometryConfigable::HavokPhysicsGeometryConfigable() = default;

std::int32_t HavokPhysicsGeometryConfigable::QueryInterface(const Uuid& id, void** out) {
    return AnswerGeometry<PhysicsGeometryConfigable>(this, IID_PhysicsGeometryConfigable, id, out);
}

std::int32_t HavokPhysicsGeometryConfigable::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

bool HavokPhysicsGeometryConfigable::SetConfiguration(std::uint32_t number, const CompoundRecord* records,
                                                      std::uint32_t count) {
    if (number == 0 || number >= kMaxConfigurations) return false;
    if (count > 0 && !records) return false;
    if (m_configurations.Size() > number && !m_configurations[number].geometries.IsEmpty()) return false;
    if (m_configurations.Size() <= number) m_configurations.Resize(number + 1);
    Configuration& configuration = m_configurations[number];
    for (std::uint32_t i = 0; i < count; ++i) {
        HavokPhysicsGeometry* part = GetHavokGeometry(records[i].geometry);
        if (!part) continue;
        if (part == static_cast<HavokPhysicsGeometry*>(this)) {
            part->Release();  // a compound never holds itself
            continue;
        }
        configuration.geometries.PushBack(PlacedGeometry(nullptr, records[i].transform));
        configuration.geometries.Back().geometry = part;  // the reference taken by the query
    }
    return true;
}

std::uint32_t HavokPhysicsGeometryConfigable::GetGeometryCount(std::uint32_t number) {
    if (number >= m_configurations.Size()) return 0;
    return static_cast<std::uint32_t>(m_configurations[number].geometries.Size());
}

bool HavokPhysicsGeometryConfigable::GetGeometry(std::uint32_t number, std::uint32_t index,
                                                 CompoundRecord& out) {
    if (number >= m_configurations.Size()) return false;
    const Configuration& configuration = m_configurations[number];
    if (index >= configuration.geometries.Size()) return false;
    const PlacedGeometry& placed = configuration.geometries[index];
    void* geometry = nullptr;
    if (!placed.geometry || placed.geometry->QueryInterface(IID_PhysicsGeometry, &geometry) != 0)
        return false;
    out.geometry = static_cast<PhysicsGeometry*>(geometry);
    out.transform = placed.transform;
    return true;
}

void HavokPhysicsGeometryConfigable::AppendShapes(const Matrix3D& transform, std::uint32_t flags,
                                                  PhysicsShapeList& list, HavokShapeUserData* userData,
                                                  bool exact) {
    if (flags >= m_configurations.Size() || m_appending) return;
    m_appending = true;
    for (const PlacedGeometry& placed : m_configurations[flags].geometries)
        placed.geometry->AppendShapes(Then(placed.transform, transform), 1, list, userData, exact);
    m_appending = false;
}

// ---- sampled height field

HavokPhysicsGeometrySampledHeightField* HavokPhysicsGeometrySampledHeightField::Create(
    std::int32_t xResolution, std::int32_t zResolution, const Vector3& scale, bool flip,
    const float* heights) {
    if (xResolution <= 0 || zResolution <= 0 || !heights || !IsFiniteVector(scale)) return nullptr;
    const std::int64_t samples = static_cast<std::int64_t>(xResolution) * zResolution;
    if (samples > kMaxSamples) return nullptr;
    for (std::int64_t i = 0; i < samples; ++i)
        if (!std::isfinite(heights[i])) return nullptr;
    auto* field = new HavokPhysicsGeometrySampledHeightField();
    field->m_xResolution = xResolution;
    field->m_zResolution = zResolution;
    field->m_scale = scale;
    field->m_flip = flip;
    field->m_heights.assign(heights, heights + samples);
    return field;
}

std::int32_t HavokPhysicsGeometrySampledHeightField::QueryInterface(const Uuid& id, void** out) {
    return AnswerGeometry<PhysicsGeometrySampledHeightField>(this, IID_PhysicsGeometrySampledHeightField, id,
                                                             out);
}

std::int32_t HavokPhysicsGeometrySampledHeightField::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

void HavokPhysicsGeometrySampledHeightField::GetResolution(std::int32_t& x, std::int32_t& z) {
    x = m_xResolution;
    z = m_zResolution;
}

float HavokPhysicsGeometrySampledHeightField::GetHeight(const std::int32_t& x, const std::int32_t& z) {
    if (x < 0 || z < 0 || x >= m_xResolution || z >= m_zResolution) return 0.0f;
    return m_heights[static_cast<std::size_t>(x) * static_cast<std::size_t>(m_zResolution) +
                     static_cast<std::size_t>(z)];
}

void HavokPhysicsGeometrySampledHeightField::AppendShapes(const Matrix3D& transform, std::uint32_t,
                                                          PhysicsShapeList& list,
                                                          HavokShapeUserData* userData, bool) {
    auto field = physics::KitShape::MakeHeightField(m_xResolution, m_zResolution, ToKit(m_scale), m_flip,
                                                    m_heights.data(), m_heights.size());
    if (!field) return;
    field->SetUserData(userData);
    AppendPlaced(field, transform, list, userData);
}

}  // namespace Orvo
