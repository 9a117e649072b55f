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

}  // namespace Orvo
