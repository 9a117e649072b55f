#pragma once
// The build area of the brick-building mode: an open box of six textured grid
// walls whose cells match the brick grid (0.8 across, 0.96 high). The two
// grid textures load through the resource manager; the box is shown by
// posting render requests.
#include <array>
#include <cstdint>

#include "client/core/records/axis_aligned_box.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/node.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/texturing_property.h"

class ResMgrMessage11000;

class BuildGridBox {
public:
    BuildGridBox();
    ~BuildGridBox();
    BuildGridBox(const BuildGridBox&) = delete;
    BuildGridBox& operator=(const BuildGridBox&) = delete;

    // Makes the node (when there is none) and the default box.
    void Init(std::int32_t mode);
    // Cell counts, each clamped to [2, 42].
    void SetCells(std::int32_t nx, std::int32_t ny, std::int32_t nz);
    // The box stands on the node's origin.
    void SetSize(const NiPoint3& size);
    void ShowWall(std::uint32_t wall);
    void HideWall(std::uint32_t wall);
    NiPoint3 GetPosition() const;
    void SetPosition(const NiPoint3& position);
    void AttachTo(NiNode* parent);
    void RemoveFromScene();

    static void OnTextureLoaded(ResMgrMessage11000* request);

    const AxisAlignedBox& GetBox() const { return m_box; }
    NiNode* GetNode() const { return m_spNode; }
    NiTriShape* GetWall(std::uint32_t wall) const { return wall < kWallCount ? m_walls[wall] : nullptr; }
    std::uint32_t GetGridRequest() const { return m_gridRequest; }
    std::uint32_t GetStudsRequest() const { return m_studsRequest; }

    static constexpr std::uint32_t kWallCount = 6;
    static constexpr std::int32_t kMinCells = 2;
    static constexpr std::int32_t kMaxCells = 42;
    static constexpr std::uint32_t kRenderFlags = 10;
    static constexpr const char* kGridTexture = "textures/bbb/BBBGrid.tga";
    static constexpr const char* kStudsTexture = "textures/bbb/BBBGridStuds.tga";

private:
    void Refresh();
    void RequestTextures();
    void Rebuild();
    NiRefPtr<NiTriShape> BuildWall(std::uint32_t wall) const;

    std::int32_t m_renderMode = 0;
    AxisAlignedBox m_box;
    NiRefPtr<NiNode> m_spNode;
    NiRefPtr<NiTexturingProperty> m_spGridTexture;
    NiRefPtr<NiTexturingProperty> m_spStudsTexture;
    std::uint32_t m_gridRequest = 0xFFFFFFFF;
    std::uint32_t m_studsRequest = 0xFFFFFFFF;
    std::array<NiTriShape*, kWallCount> m_walls{};  // owned by the node
    std::array<std::uint8_t, kWallCount> m_wallHidden{};
};
