#include "resources/geometry/scene_geometry_gen.h"

#include "resources/geometry/scene_requests.h"

namespace {
constexpr std::uint32_t kAddKind = 2;
}

SceneGeometryGen::SceneGeometryGen(std::uint16_t nodeChildren) : m_spNode(new NiNode(nodeChildren)) {}

SceneGeometryGen::~SceneGeometryGen() {
    // Derived parts are gone by now: this is the base's own Stop.
    if (m_active) SceneGeometryGen::Stop();
    SceneGeometryGen::AttachToParent(nullptr);
}

void SceneGeometryGen::SetRenderMode(std::int32_t value) {
    const bool wasActive = IsActive();
    if (wasActive) Stop();
    m_renderMode = value;
    if (wasActive) Start();
}

void SceneGeometryGen::SetRenderFlags(std::int32_t value) {
    const bool wasActive = IsActive();
    if (wasActive) Stop();
    m_renderFlags = value;
    if (wasActive) Start();
}

void SceneGeometryGen::Restart() {
    m_spNode->Update(0.0f, true);
    if (IsActive()) {
        Stop();
        Start();
    }
}

void SceneGeometryGen::AttachToParent(NiNode* parent) {
    NiNode* current = m_spNode->GetParent();
    if (current == parent) return;
    // The node stays alive through m_spNode while it changes parents.
    if (current) current->DetachChild(m_spNode);
    if (parent) {
        parent->AttachChild(m_spNode);
        m_spNode->SetSearchExcluded(true);
    }
    m_spNode->Update(0.0f, true);
}

void SceneGeometryGen::Start() {
    m_active = 1;
    if (m_renderFlags != kOtherAddRequest) {
        PostAddToScene(m_spNode, static_cast<std::uint32_t>(m_renderFlags),
                       static_cast<std::uint32_t>(m_renderMode), false);
    } else {
        PostAddToSceneKind(m_spNode, kAddKind, 0, 0);
    }
}

void SceneGeometryGen::Stop() {
    m_active = 0;
    PostRemoveFromScene(m_spNode);
}
