#include <algorithm>
#include <cmath>

#include "BKR/Source/Physics/physics_elements.h"
#include "BKR/Source/Physics/physics_scene.h"
#include "BKR/Source/Physics/physics_solver_base.h"
#include "BKR/Source/Physics/physics_support.h"

namespace Orvo {

namespace {

void LeaveHelperList(BasicArray<BaseBrickPhysicsConnectionHelper*>& list,
                     BaseBrickPhysicsConnectionHelper* h) {
    for (std::size_t i = 0; i < list.Size(); ++i) {
        if (list[i] == h) {
            list.EraseUnordered(list.begin() + i);
            return;
        }
    }
}

}  // namespace

BaseBrickPhysicsConnectionHelper::BaseBrickPhysicsConnectionHelper(
    BaseBrickPhysicsSceneElement* first, const Vector3& axisA, const Vector3& referenceA,
    const Vector3& pivotA, BaseBrickPhysicsSceneElement* second, const Vector3& axisB,
    const Vector3& referenceB, const Vector3& pivotB)
    : m_first(first),
      m_second(second),
      m_scene(first ? first->m_scene : nullptr),
      m_axisA(axisA),
      m_axisB(axisB),
      m_pivotA(pivotA),
      m_pivotB(pivotB),
      m_referenceA(referenceA),
      m_referenceB(referenceB) {
    if (m_scene) m_scene->RegisterConnectionHelper(this);
    if (m_first) m_first->m_connections.PushBack(this);
    if (m_second) m_second->m_connections.PushBack(this);
}

BaseBrickPhysicsConnectionHelper::~BaseBrickPhysicsConnectionHelper() {
    // Derived classes detach while their constraints still exist; this only
    // makes sure no list keeps a pointer to a helper that is gone.
    if (m_first) LeaveHelperList(m_first->m_connections, this);
    if (m_second) LeaveHelperList(m_second->m_connections, this);
    if (m_scene) m_scene->UnregisterConnectionHelper(this);
}

void BaseBrickPhysicsConnectionHelper::Detach() {
    RemoveConstraint();
    if (m_first) LeaveHelperList(m_first->m_connections, this);
    if (m_second) LeaveHelperList(m_second->m_connections, this);
    if (m_scene) m_scene->UnregisterConnectionHelper(this);
    m_first = nullptr;
    m_second = nullptr;
    m_scene = nullptr;
}

bool BaseBrickPhysicsConnectionHelper::IsSolverControlled() {
    if (!m_solverControlled && m_scene) m_solverControlled = m_scene->SolverTakesConnection(this);
    return m_solverControlled;
}

bool BaseBrickPhysicsConnectionHelper::IsInBatch() const { return m_scene && m_scene->IsBatchOpen(); }

void BaseBrickPhysicsConnectionHelper::FlagChanged() {
    if (m_scene) m_scene->FlagChanged(this);
}

void BaseBrickPhysicsConnectionHelper::Rebind(BaseBrickPhysicsSceneElement* first,
                                              BaseBrickPhysicsSceneElement* second) {
    if (m_first) LeaveHelperList(m_first->m_connections, this);
    if (m_second) LeaveHelperList(m_second->m_connections, this);
    m_first = first;
    m_second = second;
    if (m_first) m_first->m_connections.PushBack(this);
    if (m_second) m_second->m_connections.PushBack(this);
}

void BaseBrickPhysicsConnectionHelper::RebuildOrFlag() {
    if (IsInBatch()) {
        FlagChanged();
    } else {
        Rebuild();
    }
}

std::int32_t BaseBrickPhysicsConnectionHelper::CountTorn(const ConstraintTolerances& tolerances) {
    ++m_tornCount;
    return m_tornCount < tolerances.patience ? 1 : 2;
}

namespace {

// Squared distance of the two pivots, and the two axes, in world space as the
// bodies stand now.
struct ConnectionWorldFrames {
    float distance = 0.0f;
    float cosine = 1.0f;
};

ConnectionWorldFrames MeasureConnectionFrames(const BaseBrickPhysicsConnectionHelper& h) {
    ConnectionWorldFrames out;
    if (!h.m_first || !h.m_second) return out;
    Matrix3D ta;
    Matrix3D tb;
    h.m_first->GetBodyTransform(ta);
    h.m_second->GetBodyTransform(tb);
    Vector3 pa;
    Vector3 pb;
    TransformPoint(pa, h.m_pivotA, ta);
    TransformPoint(pb, h.m_pivotB, tb);
    out.distance = Vector3::DistanceSquared(pa, pb);
    Vector3 aa;
    Vector3 ab;
    TransformVector(aa, h.m_axisA, ta);
    TransformVector(ab, h.m_axisB, tb);
    out.cosine = std::fabs(aa.Dot(ab));
    return out;
}

}  // namespace

std::int32_t BaseBrickPhysicsConnectionHelper::CheckPivots(const ConstraintTolerances& tolerances) {
    const ConnectionWorldFrames f = MeasureConnectionFrames(*this);
    if (f.distance < tolerances.nearDistance) {
        m_tornCount = 0;
        return 0;
    }
    // A distance that is not a number is a miss.
    if (f.distance < tolerances.farDistance) {
        m_tornCount = 0;
        return 1;
    }
    return CountTorn(tolerances);
}

std::int32_t BaseBrickPhysicsConnectionHelper::CheckPivotsAndAxes(const ConstraintTolerances& tolerances) {
    const ConnectionWorldFrames f = MeasureConnectionFrames(*this);
    if (f.cosine > tolerances.nearCosine && f.distance < tolerances.nearDistance) {
        m_tornCount = 0;
        return 0;
    }
    if (f.cosine > tolerances.farCosine && f.distance < tolerances.farDistance) {
        m_tornCount = 0;
        return 1;
    }
    return CountTorn(tolerances);
}

}  // namespace Orvo
