// Vertex data of a geometry object: positions, normals (optionally followed by
// binormals and tangents), colours and texture-coordinate sets, the bounding
// sphere of the positions and a flag word that tells the renderer how often
// the data changes. Triangle-based kinds add triangle counts
// (NiTriBasedGeomData); the index-list, strip and line kinds live in their
// own headers.
//
// Arrays are engine allocations, or pieces of an object group when the data
// was loaded into one: the group is a shared block that the stream sizes and
// the data carves up; each piece counts as one user of the block.
#pragma once

#include "engine/main/ni_bound.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_point2.h"
#include "engine/main/ni_point3.h"
#include "engine/main/object.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiAdditionalGeometryData;
using NiAdditionalGeometryDataPtr = NiRefPtr<NiAdditionalGeometryData>;

class NiGeometryData : public NiObject {
    NiDeclareRTTI;

public:
    // Consistency: the top four bits of m_usDirtyFlags.
    static constexpr std::uint16_t MUTABLE = 0x0000;
    static constexpr std::uint16_t STATIC = 0x4000;
    static constexpr std::uint16_t VOLATILE = 0x8000;
    static constexpr std::uint16_t CONSISTENCY_MASK = 0xF000;
    // Change bits: the low twelve bits of m_usDirtyFlags.
    static constexpr std::uint16_t VERTEX_MASK = 0x0001;
    static constexpr std::uint16_t NORMAL_MASK = 0x0002;
    static constexpr std::uint16_t COLOR_MASK = 0x0004;
    static constexpr std::uint16_t TEXTURE_MASK = 0x0008;
    static constexpr std::uint16_t DIRTY_MASK = 0x0FFF;
    // Data flags: texture-set count and the normal/binormal/tangent method.
    static constexpr std::uint16_t TEXTURE_SET_MASK = 0x003F;
    static constexpr std::uint16_t NBT_METHOD_MASK = 0xF000;
    static constexpr std::uint16_t NBT_METHOD_SHIFT = 12;

    // The vertex inputs a shader can ask for (HasVertexData).
    enum VertexInput : std::uint32_t {
        INPUT_POSITION = 0,
        INPUT_BLEND_WEIGHTS = 1,
        INPUT_BLEND_INDICES = 2,
        INPUT_NORMAL = 3,
        INPUT_COLOR = 4,
        INPUT_TEXCOORD0 = 5,  // sets 0-7: 5-12
        INPUT_BINORMAL = 13,
        INPUT_TANGENT = 14,
    };

    // Field masks of CompareVertices.
    static constexpr std::uint32_t COMPARE_POSITION = 0x1;
    static constexpr std::uint32_t COMPARE_NORMAL = 0x2;
    static constexpr std::uint32_t COMPARE_COLOR = 0x4;
    static constexpr std::uint32_t COMPARE_TEXTURE = 0x8;

    // What the renderer keeps for the data once it has prepared it; asked
    // first by HasVertexData.
    class RendererData : public NiMemObject {
    public:
        virtual ~RendererData() = default;
        virtual bool HasVertexData(std::uint32_t uiInput) const = 0;
    };

    NiGeometryData();
    // Copies the positions (null gives no position array).
    NiGeometryData(std::uint16_t usVertices, const NiPoint3* pkVertex);
    // Copies every given array (null gives none): normals hold 3 x vertices
    // vectors when the method is non-zero; texture coordinates hold
    // usNumTextureSets x vertices points. The bound is computed from the
    // positions.
    NiGeometryData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                   const NiColorA* pkColor, const NiPoint2* pkTexture, std::uint16_t usNumTextureSets,
                   std::uint16_t usNBTMethod);
    ~NiGeometryData() override;
    NiGeometryData(const NiGeometryData&) = delete;
    NiGeometryData& operator=(const NiGeometryData&) = delete;

    // ---- counts and arrays
    std::uint16_t GetVertexCount() const { return m_usVertices; }
    std::uint16_t GetActiveVertexCount() const { return m_usActiveVertices; }
    std::uint16_t GetID() const { return m_usID; }
    // The positions; null when the data holds none.
    NiPoint3* GetVertices() const { return m_pkVertex; }
    NiPoint3* GetNormals() const { return m_pkNormal; }
    NiColorA* GetColors() const { return m_pkColor; }
    NiPoint2* GetTextures() const { return m_pkTexture; }
    // Set k of the texture coordinates, null when there is no such set.
    NiPoint2* GetTextureSet(std::uint16_t usSet) const;
    std::uint16_t GetTextureSets() const { return m_usDataFlags & TEXTURE_SET_MASK; }
    std::uint16_t GetNormalBinormalTangentMethod() const {
        return static_cast<std::uint16_t>((m_usDataFlags & NBT_METHOD_MASK) >> NBT_METHOD_SHIFT);
    }
    std::uint16_t GetDataFlags() const { return m_usDataFlags; }
    // Replaces the positions with a copy (both counts become usVertices;
    // arrays of another length are dropped).
    void SetVertices(std::uint16_t usVertices, const NiPoint3* pkVertex);
    // Takes over four new arrays (engine allocations, or pieces of the data's
    // object group; null drops an array): every current array that differs
    // from its replacement is released, both counts become usVertices
    // (SetVertexCount), the bound is recomputed from the active positions,
    // and the data flags keep their bits 6-11 while taking the set count
    // (low six bits) and usNBTMethodBits, a method already shifted into bits
    // 12-15. The renderer drops the arrays it no longer needs with nulls.
    void ReplaceData(std::uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor,
                     NiPoint2* pkTexture, std::uint16_t usNumTextureSets, std::uint16_t usNBTMethodBits);
    // Makes the normal array when there is none (vertices x 1, or x 3 with a
    // method) and sets all of it to zero.
    void CreateNormals();
    // Makes the colour array when there is none (all 0, 0, 0, 0); with
    // bInitialize every colour becomes opaque black (0, 0, 0, 1).
    void CreateColors(bool bInitialize);

    const NiBound& GetBound() const { return m_kBound; }
    void SetBound(const NiBound& kBound) { m_kBound = kBound; }

    // ---- flags
    std::uint16_t GetDirtyFlags() const { return m_usDirtyFlags; }
    // Writers of an array OR in its change bit; setting never clears them.
    void MarkAsChanged(std::uint16_t usChangeBits) { m_usDirtyFlags |= (usChangeBits & DIRTY_MASK); }
    void ClearRevisions() { m_usDirtyFlags &= CONSISTENCY_MASK; }
    void SetConsistency(std::uint16_t usConsistency) {
        m_usDirtyFlags = static_cast<std::uint16_t>((m_usDirtyFlags & DIRTY_MASK) | usConsistency);
    }
    std::uint16_t GetConsistency() const { return m_usDirtyFlags & CONSISTENCY_MASK; }
    std::uint8_t GetKeepFlags() const { return m_ucKeepFlags; }
    void SetKeepFlags(std::uint8_t uc) { m_ucKeepFlags = uc; }
    std::uint8_t GetCompressFlags() const { return m_ucCompressFlags; }
    void SetCompressFlags(std::uint8_t uc) { m_ucCompressFlags = uc; }

    NiAdditionalGeometryData* GetAdditionalGeometryData() const;
    void SetAdditionalGeometryData(NiAdditionalGeometryData* pkData);

    // The renderer's data for this geometry data (owned; replaced data is
    // deleted).
    RendererData* GetRendererData() const { return m_pkBuffData; }
    void SetRendererData(RendererData* pkData);

    // ---- vertex operations
    // -1, 0 or 1: positions (mask 1), normals (2), colours (4) and every
    // texture set (8) component by component in that order; the first
    // difference decides. Indices must be below the vertex count.
    int CompareVertices(std::uint16_t usVertex0, std::uint16_t usVertex1, std::uint32_t uiMask) const;
    // Orders the vertex indices by position and gives each vertex's place in
    // that order; coincident vertices end up next to each other. Both arrays
    // are engine allocations the caller frees with NiFree (null without
    // vertices).
    void SortVerticesByPosition(std::uint16_t*& pusOrder, std::uint16_t*& pusRank) const;

    // ---- virtual operations
    virtual void SetActiveVertexCount(std::uint16_t usActive) {}
    // Whether the data can supply the vertex input (VertexInput values).
    virtual bool HasVertexData(std::uint32_t uiInput) const;
    // Recomputes the normals from the connectivity (kinds without triangles
    // do nothing).
    virtual void ComputeNormals() {}
    virtual void SetVertexCount(std::uint16_t usVertices);

    std::uint32_t GetGroupShareSize() const override;
    // Saved data is never put in an object group, so the saver is told of
    // none; GetObjectGroup gives the group the loaded arrays live in.
    NiObjectGroup* GetLoadGroup() const override { return nullptr; }
    void SetLoadGroup(NiObjectGroup* pkGroup) override { m_pkGroup = pkGroup; }
    NiObjectGroup* GetObjectGroup() const { return m_pkGroup; }

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    // An array of the given bytes from the object group when the data has
    // one, else from the engine allocator; null (and the load failed) when
    // the group has no room or memory runs out. Bytes are whole 4-byte units.
    void* AllocateArray(NiStream* pkStream, std::uint64_t uiBytes);
    // Releases an array made by AllocateArray or NiMalloc for this data.
    void FreeArray(void* pvArray);
    // Whether the array is a piece of the data's object group.
    bool IsGroupPiece(const void* pvArray) const;
    // Bytes still free in the object group's buffer (0 without one).
    std::uint64_t GetGroupRoom() const;
    // Bytes of the four vertex arrays that exist.
    std::uint32_t GetVertexArrayBytes() const;
    void FreeVertexArrays();

    NiObjectGroup* m_pkGroup = nullptr;
    std::uint16_t m_usVertices = 0;
    std::uint16_t m_usID = 0;
    NiBound m_kBound;
    NiPoint3* m_pkVertex = nullptr;
    NiPoint3* m_pkNormal = nullptr;
    NiColorA* m_pkColor = nullptr;
    NiPoint2* m_pkTexture = nullptr;
    std::uint16_t m_usActiveVertices = 0;
    std::uint16_t m_usDataFlags = 0;
    std::uint16_t m_usDirtyFlags = MUTABLE;
    std::uint8_t m_ucKeepFlags = 0;
    std::uint8_t m_ucCompressFlags = 0;
    NiAdditionalGeometryDataPtr m_spAdditionalGeomData;
    RendererData* m_pkBuffData = nullptr;
    // How many of this data's arrays are pieces of m_pkGroup.
    std::uint32_t m_uiGroupPieces = 0;
};

using NiGeometryDataPtr = NiRefPtr<NiGeometryData>;

class NiTriBasedGeomData : public NiGeometryData {
    NiDeclareRTTI;

public:
    NiTriBasedGeomData() = default;
    NiTriBasedGeomData(std::uint16_t usVertices, const NiPoint3* pkVertex, std::uint16_t usTriangles)
        : NiGeometryData(usVertices, pkVertex),
          m_usTriangles(usTriangles),
          m_usActiveTriangles(usTriangles) {}
    NiTriBasedGeomData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                       const NiColorA* pkColor, const NiPoint2* pkTexture, std::uint16_t usNumTextureSets,
                       std::uint16_t usNBTMethod, std::uint16_t usTriangles)
        : NiGeometryData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets, usNBTMethod),
          m_usTriangles(usTriangles),
          m_usActiveTriangles(usTriangles) {}

    std::uint16_t GetTriangleCount() const { return m_usTriangles; }
    std::uint16_t GetActiveTriangleCount() const { return m_usActiveTriangles; }

    virtual void SetActiveTriangleCount(std::uint16_t usActive) {}
    // The three vertex indices of a triangle below the triangle count.
    virtual void GetTriangleIndices(std::uint16_t usTriangle, std::uint16_t& usI0, std::uint16_t& usI1,
                                    std::uint16_t& usI2) const {
        usI0 = usI1 = usI2 = 0;
    }
    // The primitives as the renderer draws them: the primitive count
    // (triangles of a list, strips of strip data), the strip lengths (null
    // for a list), the indices and their count. Returns the primitive count
    // (the base has none).
    virtual std::uint16_t GetPrimitiveLists(std::uint16_t& usPrimitives,
                                            const std::uint16_t*& pusStripLengths,
                                            const std::uint16_t*& pusIndices,
                                            std::uint32_t& uiIndexCount) const;
    // Sets both counts.
    virtual void SetTriangleCount(std::uint16_t usTriangles) {
        m_usTriangles = m_usActiveTriangles = usTriangles;
    }

    // Unit face normals (b - a) x (c - b) of every triangle summed at its
    // corners, then normalised; sets the normal change bit. Kinds that know
    // degenerate or grouped vertices override it. Nothing happens without
    // positions; triangles with an index at or above the vertex count are
    // skipped.
    void ComputeNormals() override;

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    // The steps around the per-triangle sums of ComputeNormals: BeginNormals
    // makes and zeroes the normals (false without positions), AddFaceNormal
    // adds the unit face normal of (a, b, c) to the three corners and returns
    // it (zero, and nothing added, when an index is out of range),
    // EndNormals normalises the first block and sets the change bit.
    bool BeginNormals();
    NiPoint3 AddFaceNormal(std::uint16_t usA, std::uint16_t usB, std::uint16_t usC);
    void EndNormals();

    std::uint16_t m_usTriangles = 0;
    std::uint16_t m_usActiveTriangles = 0;
};

using NiTriBasedGeomDataPtr = NiRefPtr<NiTriBasedGeomData>;
