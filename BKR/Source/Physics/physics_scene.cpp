#include "BKR/Source/Physics/physics_scene.h"

#include <algorithm>

namespace Orvo {

namespace {

template <class T>
bool EraseUnorderedValue(BasicArray<T>& list, const T& value) {
    auto* found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) return false;
    list.EraseUnordered(found);
    return true;
}

BaseBrickPhysicsRigidElement* AsBaseRigid(PhysicsRigidElement* element) {
    return dynamic_cast<BaseBrickPhysicsRigidElement*>(element);
}

BaseBrickPhysicsEnvironmentElement* AsBaseEnvironment(PhysicsEnvironmentElement* element) {
    return dynamic_cast<BaseBrickPhysicsEnvironmentElement*>(element);
}

}  // namespace

BaseBrickPhysicsScene::BaseBrickPhysicsScene(BrickPhysics* root) : m_root(root) {}

BaseBrickPhysicsScene::~BaseBrickPhysicsScene() = default;

std::int32_t BaseBrickPhysicsScene::QueryInterface(const Uuid& id, void** out) {
    if (!out) return kPhysicsFailure;
    if (id == IID_PhysicsScene) return AnswerInterface(out, static_cast<PhysicsScene*>(this), this);
    return RefuseInterface(out);
}

std::int32_t BaseBrickPhysicsScene::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) {
        ReleaseContent();
        delete this;
    }
    return count;
}

void BaseBrickPhysicsScene::ReleaseContent() {
    EndSolver(false);
    while (!m_environmentElements.IsEmpty()) {
        BaseBrickPhysicsSceneElement* element = m_environmentElements.Front();
        element->DestroyBody();
        DetachElement(element);
        m_environmentElements.EraseUnordered(m_environmentElements.begin());
        element->GetSceneElement()->Release();
    }
    while (!m_rigidElements.IsEmpty()) {
        BaseBrickPhysicsRigidElement* element = m_rigidElements.Front();
        element->GetBaseSceneElement()->DestroyBody();
        DetachElement(element->GetBaseSceneElement());
        element->m_dirty = false;
        m_rigidElements.EraseUnordered(m_rigidElements.begin());
        element->Release();
    }
    m_changedElements.Clear();
}

bool BaseBrickPhysicsScene::BeginUpdate() {
    if (m_updateDepth == 0 && m_solver) m_solver->OnBeginUpdate();
    ++m_updateDepth;
    ++m_changeDepth;
    return true;
}

bool BaseBrickPhysicsScene::EndUpdate() {
    if (m_updateDepth == 0) return true;  // not opened: nothing to close
    --m_updateDepth;
    CloseBatch(true);
    return true;
}

void BaseBrickPhysicsScene::CloseBatch(bool notify) {
    if (m_changeDepth == 0) return;
    if (--m_changeDepth > 0) return;
    // Rebuilding may flag nothing new: the batch is closed.
    for (std::size_t i = 0; i < m_changedElements.Size(); ++i) m_changedElements[i]->RebuildBody();
    // A new body has none of the old one's constraints.
    for (std::size_t i = 0; i < m_changedElements.Size(); ++i) {
        const auto& helpers = m_changedElements[i]->GetBaseSceneElement()->m_connections;
        for (std::size_t j = 0; j < helpers.Size(); ++j) FlagChanged(helpers[j]);
    }
    for (std::size_t i = 0; i < m_changedConnections.Size(); ++i) {
        m_changedConnections[i]->m_changed = false;
        m_changedConnections[i]->Rebuild();
    }
    if (notify && m_solver) m_solver->OnEndUpdate(m_changedElements, m_changedConnections);
    m_changedElements.Clear();
    m_changedConnections.Clear();
}

void BaseBrickPhysicsScene::AttachElement(BaseBrickPhysicsSceneElement* element, const Matrix3D& transform) {
    element->m_scene = this;
    element->m_transform = transform;
}

void BaseBrickPhysicsScene::DetachElement(BaseBrickPhysicsSceneElement* element) {
    element->m_scene = nullptr;
}

void BaseBrickPhysicsScene::FlagChanged(BaseBrickPhysicsRigidElement* element) {
    if (element->m_dirty) return;
    element->m_dirty = true;
    m_changedElements.PushBack(element);
}

void BaseBrickPhysicsScene::FlagChanged(BaseBrickPhysicsConnectionHelper* helper) {
    if (helper->m_changed) return;
    helper->m_changed = true;
    m_changedConnections.PushBack(helper);
}

void BaseBrickPhysicsScene::RegisterConnectionHelper(BaseBrickPhysicsConnectionHelper* helper) {
    m_connections.PushBack(helper);
    if (IsBatchOpen()) FlagChanged(helper);
}

void BaseBrickPhysicsScene::UnregisterConnectionHelper(BaseBrickPhysicsConnectionHelper* helper) {
    EraseUnorderedValue(m_connections, helper);
    if (helper->m_changed) {
        helper->m_changed = false;
        auto* found = std::find(m_changedConnections.begin(), m_changedConnections.end(), helper);
        if (found != m_changedConnections.end()) m_changedConnections.Erase(found);
    }
}

bool BaseBrickPhysicsScene::SolverTakesConnection(BaseBrickPhysicsConnectionHelper* helper) {
    return m_solver && m_solver->AddConnectionHelper(helper);
}

void BaseBrickPhysicsScene::InstallSolver(BaseBrickPhysicsSimulationSolver* solver) {
    m_solver = solver;
    m_solverSteps = 0;
    if (!solver) return;
    solver->Begin();
    if (PhysicsSolverCallback* callback = solver->GetCallback()) callback->OnSolverStarted(solver);
}

void BaseBrickPhysicsScene::ApplyMove(BasicArray<TransformedElement>& elements, const Matrix3D& move) {
    for (TransformedElement& record : elements) {
        if (record.element) record.element->SetBodyTransform(Then(move, record.transform));
    }
}

void BaseBrickPhysicsScene::AddRigidElement(PhysicsRigidElement* element, const Matrix3D& transform) {
    BaseBrickPhysicsRigidElement* base = AsBaseRigid(element);
    if (!base || !IsFiniteMatrix(transform)) return;
    BaseBrickPhysicsSceneElement* inner = base->GetBaseSceneElement();
    // An element in a scene (this one or another) is not added again.
    if (inner->m_scene) return;
    element->AddRef();
    m_rigidElements.PushBack(base);
    AttachElement(inner, transform);
    FlagChanged(base);
    if (m_solver) m_solver->OnElementAdded(element, transform);
}

std::int32_t BaseBrickPhysicsScene::RemoveRigidElement(PhysicsRigidElement* element) {
    BaseBrickPhysicsRigidElement* base = AsBaseRigid(element);
    // An element not in this scene holds no reference of ours.
    if (!base || std::find(m_rigidElements.begin(), m_rigidElements.end(), base) == m_rigidElements.end())
        return 0;
    if (m_solver) m_solver->OnElementRemoved(element);
    BaseBrickPhysicsSceneElement* inner = base->GetBaseSceneElement();
    inner->DestroyBody();
    DetachElement(inner);
    if (base->m_dirty) {
        EraseUnorderedValue(m_changedElements, base);
        base->m_dirty = false;
    }
    EraseUnorderedValue(m_rigidElements, base);
    return element->Release();
}

PhysicsRigidElement* BaseBrickPhysicsScene::GetRigidElement(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_rigidElements.Size()) return nullptr;
    BaseBrickPhysicsRigidElement* element = m_rigidElements[static_cast<std::size_t>(index)];
    element->AddRef();
    return element;
}

// Snapshots come with the settling classes; none is made yet.
void BaseBrickPhysicsScene::RestoreSnapshot(PhysicsSnapshot*) {}

AnimatePhysicsSolver* BaseBrickPhysicsScene::StartAnimateSolver(PhysicsSceneElement* const* elements,
                                                                std::uint32_t count, const Vector3* gravity) {
    EndSolver(false);
    BasicArray<BaseBrickPhysicsSceneElement*> inner;
    for (std::uint32_t i = 0; elements && i < count; ++i) {
        if (HavokPhysicsSceneElement* part = GetHavokSceneElement(elements[i])) inner.PushBack(part);
    }
    PhysicsSolver* created = CreateAnimateSolver(inner);
    auto* solver = dynamic_cast<BaseBrickPhysicsSimulationSolver*>(created);
    auto* animate = dynamic_cast<AnimatePhysicsSolver*>(created);
    if (!solver || !animate) return nullptr;
    RefPointer<BaseBrickPhysicsSimulationSolver> hold(solver);
    if (gravity) animate->SetGravity(*gravity);
    InstallSolver(solver);
    animate->AddRef();
    return animate;
}

std::int32_t BaseBrickPhysicsScene::StepSolver(float timeStep) {
    if (!m_solver) return 3;
    const std::int32_t result = m_solver->Step(timeStep);
    if (result == 2) {
        EndSolver(false);
        return 2;
    }
    if (result == 1) return EndSolver(true) ? 1 : 2;
    if (m_solver) {
        if (PhysicsSolverCallback* callback = m_solver->GetCallback()) callback->OnSolverStep(timeStep);
    }
    return 0;
}

bool BaseBrickPhysicsScene::EndSolver(bool accept) {
    if (!m_solver) return true;
    RefPointer<BaseBrickPhysicsSimulationSolver> solver = m_solver;
    PhysicsSolverCallback* callback = solver->GetCallback();
    if (callback) callback->OnSolverEnding(accept);
    solver->End(accept);
    m_solver = nullptr;
    m_solverSteps = 0;
    if (callback) callback->OnSolverEnded(accept);
    return accept;
}

PhysicsSolver* BaseBrickPhysicsScene::GetActiveSolver() {
    BaseBrickPhysicsSimulationSolver* solver = m_solver;
    return solver ? static_cast<PhysicsSolver*>(solver) : nullptr;
}

void BaseBrickPhysicsScene::AddEnvironmentElement(PhysicsEnvironmentElement* element,
                                                  const Matrix3D& transform, std::uint32_t categoryMask) {
    BaseBrickPhysicsEnvironmentElement* base = AsBaseEnvironment(element);
    if (!base || !IsFiniteMatrix(transform)) return;
    BaseBrickPhysicsSceneElement* inner = base->GetBaseSceneElement();
    if (inner->m_scene) return;
    element->AddRef();
    m_environmentElements.PushBack(inner);
    inner->m_categoryFlags = categoryMask;
    AttachElement(inner, transform);
    if (!base->BuildBody()) {
        DetachElement(inner);
        m_environmentElements.EraseUnordered(m_environmentElements.end() - 1);
        element->Release();
        return;
    }
    if (m_solver) m_solver->OnEnvironmentElementAdded(element, transform, categoryMask);
}

std::int32_t BaseBrickPhysicsScene::RemoveEnvironmentElement(PhysicsEnvironmentElement* element) {
    BaseBrickPhysicsEnvironmentElement* base = AsBaseEnvironment(element);
    if (!base) return 0;
    BaseBrickPhysicsSceneElement* inner = base->GetBaseSceneElement();
    if (std::find(m_environmentElements.begin(), m_environmentElements.end(), inner) ==
        m_environmentElements.end())
        return 0;
    if (m_solver) m_solver->OnEnvironmentElementRemoved(element);
    inner->DestroyBody();
    DetachElement(inner);
    EraseUnorderedValue(m_environmentElements, inner);
    return element->Release();
}

std::uint32_t BaseBrickPhysicsScene::GetEnvironmentElementCount(std::uint32_t mask) {
    std::uint32_t count = 0;
    for (BaseBrickPhysicsSceneElement* element : m_environmentElements)
        if ((element->m_categoryFlags & mask) != 0) ++count;
    return count;
}

PhysicsEnvironmentElement* BaseBrickPhysicsScene::GetEnvironmentElement(std::uint32_t index,
                                                                        std::uint32_t mask) {
    for (BaseBrickPhysicsSceneElement* element : m_environmentElements) {
        if ((element->m_categoryFlags & mask) == 0) continue;
        if (index-- == 0) return element->GetEnvironmentElement();
    }
    return nullptr;
}

bool BaseBrickPhysicsScene::UpdateSolverElements(PhysicsSceneElement* const* added, std::uint32_t addedCount,
                                                 PhysicsSceneElement* const* removed,
                                                 std::uint32_t removedCount) {
    if (!m_solver) return false;
    return m_solver->UpdateElements(added, addedCount, removed, removedCount);
}

void BaseBrickPhysicsScene::StepWorld(float) { ++m_solverSteps; }

PhysicsSolver* BaseBrickPhysicsScene::CreateManualHingeSolver(
    BaseBrickPhysicsConnectionHelper*, bool, BasicArray<ActiveSceneElement>&,
    BasicArray<BaseBrickPhysicsConnectionHelper*>&) {
    return nullptr;
}

PhysicsSolver* BaseBrickPhysicsScene::CreateAnimateSolver(const BasicArray<BaseBrickPhysicsSceneElement*>&) {
    return nullptr;
}

}  // namespace Orvo
