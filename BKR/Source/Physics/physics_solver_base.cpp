#include "BKR/Source/Physics/physics_solver_base.h"

#include "BKR/Source/Physics/physics_elements.h"
#include "BKR/Source/Physics/physics_support.h"

namespace Orvo {

BaseBrickPhysicsSimulationSolver::BaseBrickPhysicsSimulationSolver(BaseBrickPhysicsScene* scene,
                                                                   PhysicsSolverCallback* callback)
    : BaseBrickPhysicsSimulationCallback(scene), m_callback(callback) {
    if (m_callback) m_callback->AddRef();
}

BaseBrickPhysicsSimulationSolver::~BaseBrickPhysicsSimulationSolver() {
    if (m_callback) m_callback->Release();
}

std::int32_t BaseBrickPhysicsSimulationSolver::QueryInterface(const Uuid& id, void** out) {
    if (!out) return kPhysicsFailure;
    if (id == IID_PhysicsSolver) {
        *out = static_cast<PhysicsSolver*>(this);
        AddRef();
        return 0;
    }
    return RefuseInterface(out);
}

std::int32_t BaseBrickPhysicsSimulationSolver::AddRef() {
    Object::AddRef();
    return -1;
}

std::int32_t BaseBrickPhysicsSimulationSolver::Release() {
    Object::Release();
    return -1;
}

TransformedElement::TransformedElement(BaseBrickPhysicsSceneElement* e, bool capture) : element(e) {
    if (capture && e) transform = e->m_transform;
}

namespace {

void RefreshRecordedPlacement(BaseBrickPhysicsSceneElement* element) {
    if (!element) return;
    Matrix3D present;
    element->GetBodyTransform(present);
    element->m_transform = present;
}

}  // namespace

void RefreshActiveElementPlacements(BasicArray<ActiveSceneElement>& records) {
    for (std::size_t i = 0; i < records.Size(); ++i) {
        RefreshRecordedPlacement(records[i].element);
        for (std::size_t j = 0; j < records[i].attached.Size(); ++j)
            RefreshRecordedPlacement(records[i].attached[j].element);
    }
}

bool AreActiveElementsAtRest(const BasicArray<ActiveSceneElement>& records) {
    for (std::size_t i = 0; i < records.Size(); ++i) {
        if (records[i].element && records[i].element->IsActive()) return false;
        for (std::size_t j = 0; j < records[i].attached.Size(); ++j) {
            BaseBrickPhysicsSceneElement* attached = records[i].attached[j].element;
            if (attached && attached->IsActive()) return false;
        }
    }
    return true;
}

}  // namespace Orvo
