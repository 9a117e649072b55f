#include "resources/geometry/build_grid_box.h"

#include <algorithm>

#include "client/core/requests/requests_11000.h"
#include "resources/geometry/scene_requests.h"
#include "resources/geometry/texture_requests.h"

namespace {

const NiPoint3 kCellSize(0.8f, 0.96f, 0.8f);
constexpr std::int32_t kDefaultCells[3] = {32, 42, 32};

struct WallLayout {
    // Corners as (x from max?, y from max?, z from max?) for vertices 0-3.
    std::uint8_t corners[4][3];
    // Which cell counts repeat the texture along u and v: 0 x, 1 y, 2 z.
    std::uint8_t repeatU;
    std::uint8_t repeatV;
    NiColorA colour;
    bool studs;
};

const WallLayout kWalls[BuildGridBox::kWallCount] = {
    {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, 0, 2, NiColorA(0, 0, 0.5f, 1), true},
    {{{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}}, 1, 2, NiColorA(1, 0, 0.5f, 1), false},
    {{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}}, 1, 2, NiColorA(1, 0, 0.5f, 1), false},
    {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 0, 1, NiColorA(0, 1, 0.5f, 1), false},
    {{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}, 0, 1, NiColorA(0, 1, 0.5f, 1), false},
    {{{0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}}, 0, 2, NiColorA(0, 0, 0.5f, 1), false},
};

float Component(const NiPoint3& p, std::uint8_t axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

}  // namespace

BuildGridBox::BuildGridBox() = default;

BuildGridBox::~BuildGridBox() {
    RemoveFromScene();
    if (m_gridRequest != kNoLoadRequest) CancelTextureLoad(m_gridRequest);
    if (m_studsRequest != kNoLoadRequest) CancelTextureLoad(m_studsRequest);
}

void BuildGridBox::Init(std::int32_t mode) {
    if (m_spNode) return;
    m_spNode = new NiNode(kWallCount);
    m_renderMode = mode;
    SetCells(kDefaultCells[0], kDefaultCells[1], kDefaultCells[2]);
}

void BuildGridBox::SetCells(std::int32_t nx, std::int32_t ny, std::int32_t nz) {
    nx = std::clamp(nx, kMinCells, kMaxCells);
    ny = std::clamp(ny, kMinCells, kMaxCells);
    nz = std::clamp(nz, kMinCells, kMaxCells);
    SetSize(NiPoint3(static_cast<float>(nx) * kCellSize.x, static_cast<float>(ny) * kCellSize.y,
                     static_cast<float>(nz) * kCellSize.z));
}

void BuildGridBox::SetSize(const NiPoint3& size) {
    m_box.m_min = NiPoint3(-size.x / 2.0f, 0.0f, -size.z / 2.0f);
    m_box.m_max = NiPoint3(size.x / 2.0f, size.y, size.z / 2.0f);
    Refresh();
}

void BuildGridBox::Refresh() {
    if (m_spGridTexture && m_spStudsTexture) {
        Rebuild();
    } else {
        RequestTextures();
    }
}

void BuildGridBox::RequestTextures() {
    if (!m_spGridTexture && m_gridRequest == kNoLoadRequest)
        m_gridRequest = RequestTextureLoad(kGridTexture, &BuildGridBox::OnTextureLoaded, this);
    if (!m_spStudsTexture && m_studsRequest == kNoLoadRequest)
        m_studsRequest = RequestTextureLoad(kStudsTexture, &BuildGridBox::OnTextureLoaded, this);
}

void BuildGridBox::OnTextureLoaded(ResMgrMessage11000* request) {
    auto* box = static_cast<BuildGridBox*>(request ? request->m_context : nullptr);
    NiTexturingProperty* texturing = LoadedTexturing(request);
    if (!box || !texturing) return;
    if (request->m_requestId == box->m_gridRequest) {
        box->m_spGridTexture = texturing;
        box->m_gridRequest = kNoLoadRequest;
    } else if (request->m_requestId == box->m_studsRequest) {
        box->m_spStudsTexture = texturing;
        box->m_studsRequest = kNoLoadRequest;
    }
    if (box->m_spGridTexture && box->m_spStudsTexture) box->Rebuild();
}

void BuildGridBox::Rebuild() {
    // Without a node (removed from the scene, not yet initialised) there is nothing to show.
    if (!m_spNode) return;
    PostRemoveFromScene(m_spNode);
    for (std::uint16_t i = 0; i < m_spNode->GetArrayCount(); ++i) m_spNode->DetachChildAt(i);
    for (std::uint32_t i = 0; i < kWallCount; ++i) {
        NiRefPtr<NiTriShape> wall = BuildWall(i);
        m_walls[i] = wall;
        m_spNode->AttachChild(wall);
        wall->SetAppCulled(m_wallHidden[i] != 0);
    }
    m_spNode->UpdateProperties();
    m_spNode->Update(0.0f, true);
    PostAddToScene(m_spNode, kRenderFlags, static_cast<std::uint32_t>(m_renderMode));
}

NiRefPtr<NiTriShape> BuildGridBox::BuildWall(std::uint32_t index) const {
    const WallLayout& layout = kWalls[index];
    const NiPoint3& lo = m_box.m_min;
    const NiPoint3& hi = m_box.m_max;
    const NiPoint3 size = hi - lo;
    const NiPoint3 cells(size.x / kCellSize.x, size.y / kCellSize.y, size.z / kCellSize.z);
    const float u = Component(cells, layout.repeatU);
    const float v = Component(cells, layout.repeatV);
    NiPoint3 vertices[4];
    for (int k = 0; k < 4; ++k) {
        vertices[k] = NiPoint3(layout.corners[k][0] ? hi.x : lo.x, layout.corners[k][1] ? hi.y : lo.y,
                               layout.corners[k][2] ? hi.z : lo.z);
    }
    const NiColorA colours[4] = {layout.colour, layout.colour, layout.colour, layout.colour};
    const NiPoint2 texture[4] = {NiPoint2(0, 0), NiPoint2(u, 0), NiPoint2(0, v), NiPoint2(u, v)};
    const std::uint16_t triangles[6] = {0, 1, 3, 0, 3, 2};
    NiRefPtr<NiTriShape> wall =
        new NiTriShape(new NiTriShapeData(4, vertices, nullptr, colours, texture, 1, 0, 2, triangles));
    wall->AttachProperty(layout.studs ? m_spStudsTexture : m_spGridTexture);
    return wall;
}

void BuildGridBox::ShowWall(std::uint32_t wall) {
    if (wall >= kWallCount || !m_wallHidden[wall]) return;
    m_wallHidden[wall] = 0;
    if (m_walls[wall]) m_walls[wall]->SetAppCulled(false);
}

void BuildGridBox::HideWall(std::uint32_t wall) {
    if (wall >= kWallCount || m_wallHidden[wall]) return;
    m_wallHidden[wall] = 1;
    if (m_walls[wall]) m_walls[wall]->SetAppCulled(true);
}

NiPoint3 BuildGridBox::GetPosition() const { return m_spNode ? m_spNode->GetTranslate() : NiPoint3(0, 0, 0); }

void BuildGridBox::SetPosition(const NiPoint3& position) {
    if (!m_spNode) return;
    m_spNode->SetTranslate(position);
    m_spNode->Update(0.0f, true);
}

void BuildGridBox::AttachTo(NiNode* parent) {
    if (!m_spNode) return;
    if (NiNode* current = m_spNode->GetParent()) current->DetachChild(m_spNode);
    if (parent) parent->AttachChild(m_spNode);
    m_spNode->Update(0.0f, true);
}

void BuildGridBox::RemoveFromScene() {
    if (!m_spNode) return;
    PostRemoveFromScene(m_spNode);
    m_spNode = nullptr;
    m_walls.fill(nullptr);
}
