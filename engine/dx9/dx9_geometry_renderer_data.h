// What the Direct3D 9 renderer keeps for one geometry data or skin partition:
// the vertex inputs it carries, how its vertices lie in streams, where each
// stream lies in a vertex buffer and how it is drawn. The geometry data (or
// skin partition) owns its record; every live record is listed so that a
// group that goes away can first take its ranges back from the records that
// still use it.
#pragma once

#include "engine/dx9/dx9_buffer_group.h"
#include "engine/main/geometry_data.h"

#include <cstdint>

class NiDX9GeometryRendererData : public NiGeometryData::RendererData {
public:
    // Vertex-input flag bits; the texture-set count sits in bits 24-31.
    static constexpr std::uint32_t HAS_NBT = 1u << 21;
    static constexpr std::uint32_t HAS_COLORS = 1u << 22;
    static constexpr std::uint32_t HAS_NORMALS = 1u << 23;
    static constexpr std::uint32_t TEXTURE_SET_SHIFT = 24;

    // The vertex inputs asked about (the geometry data's numbering).
    enum VertexInput : std::uint32_t {
        INPUT_NORMAL = 3,
        INPUT_COLOR = 4,
        INPUT_TEXCOORD0 = 5,  // sets 0-7: 5-12
        INPUT_BINORMAL = 13,
        INPUT_TANGENT = 14,
    };

    // The process-wide texture-set limit: 2 until the device capabilities
    // are read.
    static std::uint32_t GetTextureSetLimit() { return ms_uiTextureSetLimit; }
    static void SetTextureSetLimit(std::uint32_t uiLimit) { ms_uiTextureSetLimit = uiLimit; }

    // Enters the list of live records.
    NiDX9GeometryRendererData();
    // Takes every stream's range back through the group, lowers the group's
    // reference count, frees the strides and ranges arrays and leaves the
    // list of live records.
    ~NiDX9GeometryRendererData() override;
    NiDX9GeometryRendererData(const NiDX9GeometryRendererData&) = delete;
    NiDX9GeometryRendererData& operator=(const NiDX9GeometryRendererData&) = delete;

    // The initial values: all 0 or null, primitive type 4 (triangle list).
    void Init();
    // Kind 3 from bit 23, 4 from bit 22, 5-12 when the set is below the
    // count, 13 and 14 from bit 21; every other kind false.
    bool HasVertexData(std::uint32_t uiInput) const override;

    // Vertex-input flags from the data: normals, colours, binormals and
    // tangents (only with normals), texture sets capped at the limit.
    void SetVertexInputs(bool bNormals, bool bColors, bool bNBT, std::uint32_t uiTextureSets);
    std::uint32_t GetVertexInputFlags() const { return m_uiVertexInputs; }
    std::uint32_t GetTextureSetCount() const { return m_uiVertexInputs >> TEXTURE_SET_SHIFT; }

    // Stores the group and raises its reference count.
    void SetGroup(NiDX9BufferGroup* pkGroup);
    NiDX9BufferGroup* GetGroup() const { return m_pkGroup; }
    // Makes the strides and ranges arrays (every range null).
    void SetStreamCount(std::uint32_t uiStreams);
    std::uint32_t GetStreamCount() const { return m_uiStreamCount; }
    std::uint32_t* GetStrides() const { return m_puiStrides; }
    NiDX9BufferRange** GetRanges() const { return m_ppkRanges; }
    // Takes every stream's range back through the group (the arrays stay).
    void ReleaseRanges();

    // A group about to be destroyed: every live record that uses it gives its
    // ranges back and forgets the group (its reference leaves with it).
    static void DetachGroup(NiDX9BufferGroup* pkGroup);
    static std::uint32_t GetLiveCount();

    std::uint32_t m_uiFVF;
    std::uint8_t m_ucSoftwareProcessing;
    std::uint32_t m_uiVertexCount;
    std::uint32_t m_uiBaseVertex;
    std::uint32_t m_uiPrimitiveType;

private:
    void FreeStreams();

    static std::uint32_t ms_uiTextureSetLimit;
    static NiDX9GeometryRendererData* ms_pkLiveHead;

    NiDX9GeometryRendererData* m_pkLiveNext = nullptr;
    NiDX9GeometryRendererData* m_pkLivePrev = nullptr;

    std::uint32_t m_uiVertexInputs;
    NiDX9BufferGroup* m_pkGroup;
    std::uint32_t m_uiStreamCount;
    std::uint32_t* m_puiStrides;
    NiDX9BufferRange** m_ppkRanges;
};
