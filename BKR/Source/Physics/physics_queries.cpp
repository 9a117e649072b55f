#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "BKR/Source/Foundation/trace.h"
#include "BKR/Source/Physics/physics_scene.h"

namespace Orvo {

namespace {

// Contact distances are compared with this much room, so that surfaces
// placed exactly at a threshold's depth are judged the same on every run.
constexpr float kThresholdRoom = 0.00001f;
constexpr float kCastTolerance = 1.1920929e-7f;

const HavokShapeUserData* ShapeData(void* userData) {
    return static_cast<const HavokShapeUserData*>(userData);
}

// Shapes without our data are enabled, not bricks.
bool IsEnabled(const HavokShapeUserData* data) { return !data || data->m_enabled; }

const HavokPhysicsBrickPlacedGeometry* AsBrick(const HavokShapeUserData* data) {
    if (!data || data->m_kind != 0) return nullptr;
    return dynamic_cast<const HavokPhysicsBrickPlacedGeometry*>(data);
}

// Stops at the first contact at least as deep as the threshold that the
// callback does not excuse.
class OrvoCollector : public physics::KitPointCollector {
public:
    OrvoCollector(PhysicsCollisionCallback* callback, float threshold)
        : m_callback(callback), m_threshold(threshold) {}

    void AddPoint(const physics::KitContactPoint& point) override {
        if (m_stopped) return;
        if (!std::isnan(point.distance) && point.distance > m_threshold + kThresholdRoom) return;
        const HavokShapeUserData* a = ShapeData(point.shapeA);
        const HavokShapeUserData* b = ShapeData(point.shapeB);
        if (!IsEnabled(a) || !IsEnabled(b)) return;
        const HavokPhysicsBrickPlacedGeometry* brickA = AsBrick(a);
        const HavokPhysicsBrickPlacedGeometry* brickB = AsBrick(b);
        if (m_callback && brickA && brickB && m_callback->OnContact(brickA->m_id, brickB->m_id) != 0) return;
        m_stopped = true;
        done = true;
    }

    bool Stopped() const { return m_stopped; }
    void Reset() {
        m_stopped = false;
        done = false;
    }

private:
    PhysicsCollisionCallback* m_callback;
    float m_threshold;
    bool m_stopped = false;
};

// Stops at the first hit of a brick shape (other than the cast primitive's
// own) that the callback does not excuse; without a callback at any hit.
class CastCdPointCollector : public physics::KitPointCollector {
public:
    CastCdPointCollector(PhysicsCollisionCallback* callback, PhysicsPrimitiveElement* primitive)
        : m_callback(callback), m_primitive(primitive) {}

    void AddPoint(const physics::KitContactPoint& point) override {
        if (m_stopped) return;
        if (m_callback) {
            const HavokPhysicsBrickPlacedGeometry* a = AsBrick(ShapeData(point.shapeA));
            const HavokPhysicsBrickPlacedGeometry* b = AsBrick(ShapeData(point.shapeB));
            if (!a || !b) return;
            if (a->m_id.primitive == m_primitive && b->m_id.primitive == m_primitive) return;
            if (m_callback->OnContact(a->m_id, b->m_id) != 0) return;
        }
        m_stopped = true;
        done = true;
    }

    bool Stopped() const { return m_stopped; }

private:
    PhysicsCollisionCallback* m_callback;
    PhysicsPrimitiveElement* m_primitive;
    bool m_stopped = false;
};

// Keeps the smallest cast fraction it is given.
class TerrainCastSceneCollector : public physics::KitPointCollector {
public:
    void AddPoint(const physics::KitContactPoint& point) override {
        if (!m_hit || point.distance < m_fraction) m_fraction = point.distance;
        m_hit = true;
    }
    bool m_hit = false;
    float m_fraction = 1.0f;
};

// Notes whether anything overlaps.
class TerrainZeroCastSceneCollector : public physics::KitPointCollector {
public:
    void AddPoint(const physics::KitContactPoint& point) override {
        if (point.distance < 0.0f || std::isnan(point.distance)) {
            m_hit = true;
            done = true;
        }
    }
    bool m_hit = false;
};

TraceTimer& InsertTimer() {
    static TraceTimer* timer =
        new TraceTimer(String("HavokPhysicsScene::TestInsertPrimitiveElements"), false);
    return *timer;
}

TraceTimer& HitTestTimer() {
    static TraceTimer* timer = new TraceTimer(String("HavokPhysicsScene::HitTest"), false);
    return *timer;
}

class TimerScope {
public:
    explicit TimerScope(TraceTimer& timer) : m_timer(timer) { m_timer.Start(); }
    ~TimerScope() { m_timer.Stop(); }
    TimerScope(const TimerScope&) = delete;
    TimerScope& operator=(const TimerScope&) = delete;

private:
    TraceTimer& m_timer;
};

}  // namespace

bool HavokPhysicsScene::QueryBlocking(const physics::KitCollidable& object,
                                      PhysicsCollisionCallback* callback, float threshold) {
    OrvoCollector collector(callback, threshold);
    m_world->GetClosestPoints(object, collector);
    return collector.Stopped();
}

bool HavokPhysicsScene::TestInsertPrimitiveElements(std::uint32_t count,
                                                    PhysicsPrimitiveElement* const* primitives,
                                                    const Matrix3D* const* transforms,
                                                    PhysicsCollisionCallback* callback,
                                                    PhysicsProgressCallback* progress) {
    if (count == 0) return true;
    EndSolver(false);
    if (!primitives || !transforms) return true;
    TimerScope timing(InsertTimer());
    std::vector<std::unique_ptr<physics::KitBody>> bodies;
    for (std::uint32_t i = 0; i < count; ++i) {
        HavokPhysicsPrimitiveElement* primitive = GetHavokPrimitive(primitives[i]);
        if (!primitive || !transforms[i] || !IsFiniteMatrix(*transforms[i])) continue;
        std::shared_ptr<physics::KitShape> shape = BuildPrimitiveShape(primitive, m_exactShapes);
        if (!shape) continue;
        physics::KitBodyDesc desc;
        desc.shape = shape;
        desc.transform = ToKit(*transforms[i]);
        desc.motion = physics::MotionType::kFixed;
        desc.filterInfo = 0;
        std::unique_ptr<physics::KitBody> body = physics::KitBody::Create(desc);
        if (!body) continue;
        body->SetUserData(&m_testBodyData);
        bodies.push_back(std::move(body));
    }
    if (bodies.empty()) return true;
    for (auto& body : bodies) {
        m_world->AddObject(*body);
        body->Activate();
    }
    OrvoCollector collector(callback, kInsertPenetrationThreshold);
    const auto total = static_cast<std::uint32_t>(bodies.size());
    for (std::uint32_t i = 0; !collector.Stopped() && i < total; ++i) {
        m_world->GetClosestPoints(*bodies[i], collector);
        if (progress && !progress->OnProgress(i, total)) break;
    }
    for (auto& body : bodies) m_world->RemoveObject(*body);
    return !collector.Stopped();
}

bool HavokPhysicsScene::TestInsertScene(PhysicsScene* other, const Matrix3D& transform,
                                        PhysicsCollisionCallback* callback) {
    EndSolver(false);
    std::shared_ptr<physics::KitShape> shape =
        BuildSceneShape(dynamic_cast<BaseBrickPhysicsScene*>(other), m_exactShapes);
    if (!shape || !IsFiniteMatrix(transform)) return false;
    std::unique_ptr<physics::KitPhantom> collidable = physics::KitPhantom::Create(shape, ToKit(transform));
    if (!collidable) return false;
    return !QueryBlocking(*collidable, callback, kInsertPenetrationThreshold);
}

bool HavokPhysicsScene::BeginHitTest(PhysicsScene* other) {
    EndSolver(false);
    std::shared_ptr<physics::KitShape> shape =
        BuildSceneShape(dynamic_cast<BaseBrickPhysicsScene*>(other), m_exactShapes);
    if (!shape) return false;
    EndHitTest();
    m_phantom = physics::KitPhantom::Create(shape, physics::Transform{});
    if (!m_phantom) return false;
    if (other != this) {
        m_hitTestScene = other;
        other->AddRef();
    }
    return true;
}

bool HavokPhysicsScene::HitTest(const Matrix3D& transform, PhysicsCollisionCallback* callback) {
    // Without a phantom nothing is tested.
    if (!m_phantom || !IsFiniteMatrix(transform)) return true;
    TimerScope timing(HitTestTimer());
    m_phantom->SetTransform(ToKit(transform));
    return !QueryBlocking(*m_phantom, callback, kInsertPenetrationThreshold);
}

bool HavokPhysicsScene::EndHitTest() {
    m_phantom.reset();
    if (m_hitTestScene) std::exchange(m_hitTestScene, nullptr)->Release();
    return true;
}

bool HavokPhysicsScene::CastToTerrain(const Matrix3D& from, const Vector3& to, float& distance,
                                      bool rayOnly) {
    if (!IsFiniteMatrix(from) || !IsFiniteVector(to)) return false;
    if (!rayOnly && !m_phantom) return false;
    const Vector3 start = from.GetTranslation();
    bool hit = false;
    float fraction = 1.0f;
    m_world->SetCollisionFilter(&m_terrainFilter);
    if (rayOnly) {
        physics::KitRayHit ray;
        hit = m_world->CastRay(ToKit(start), ToKit(to), ray);
        if (hit) fraction = ray.fraction;
    } else {
        m_phantom->SetTransform(ToKit(from));
        const Vector3 move = to - start;
        if (std::fabs(move.x) <= 0.00001f && std::fabs(move.y) <= 0.00001f && std::fabs(move.z) <= 0.00001f) {
            TerrainZeroCastSceneCollector collector;
            m_world->GetClosestPoints(*m_phantom, collector);
            hit = collector.m_hit;
            fraction = 0.0f;
        } else {
            TerrainCastSceneCollector collector;
            m_world->LinearCast(*m_phantom, ToKit(to), kCastTolerance, collector);
            hit = collector.m_hit;
            fraction = collector.m_fraction;
        }
    }
    m_world->SetCollisionFilter(&m_collisionFilter);
    if (hit) distance = (to - start).Length() * fraction;
    return hit;
}

bool HavokPhysicsScene::CastPrimitiveElement(PhysicsPrimitiveElement* primitive, const Vector3& to,
                                             PhysicsCollisionCallback* callback) {
    EndSolver(false);
    HavokPhysicsPrimitiveElement* kit = GetHavokPrimitive(primitive);
    if (!kit || !IsFiniteVector(to)) return false;
    std::shared_ptr<physics::KitShape> shape = BuildPrimitiveShape(kit, m_exactShapes);
    if (!shape) return false;
    Matrix3D placement = kit->GetRelativeTransform();
    if (kit->m_owner) placement = Then(placement, kit->m_owner->GetBaseSceneElement()->m_transform);
    std::unique_ptr<physics::KitPhantom> collidable = physics::KitPhantom::Create(shape, ToKit(placement));
    if (!collidable) return false;
    CastCdPointCollector collector(callback, primitive);
    m_world->LinearCast(*collidable, ToKit(to), kCastTolerance, collector);
    return !collector.Stopped();
}

bool HavokPhysicsScene::HasPenetrations(const BasicArray<ActiveSceneElement>& records) {
    OrvoCollector collector(nullptr, kSolverPenetrationThreshold);
    auto penetrates = [&](BaseBrickPhysicsSceneElement* element) {
        auto* kit = dynamic_cast<HavokPhysicsSceneElement*>(element);
        if (!kit || !kit->GetBody()) return false;
        collector.Reset();
        m_world->GetClosestPoints(*kit->GetBody(), collector);
        return collector.Stopped();
    };
    for (const ActiveSceneElement& record : records) {
        if (penetrates(record.element)) return true;
        for (const TransformedElement& attached : record.attached)
            if (penetrates(attached.element)) return true;
    }
    return false;
}

}  // namespace Orvo
