#pragma once
// One brick mesh as its geometry file ("10GB") stores it: positions, optional
// normals and texture coordinates, the index list, per-vertex bone-weight
// records and an opaque extra block. Files are outside input: every count is
// bounded by the bytes the file still holds before anything is allocated.
#include <cstdint>
#include <memory>

#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Foundation/object.h"

namespace Orvo {

class File;

class BrickGeometry : public virtual Object {
public:
    static constexpr std::uint32_t kMagic = 0x42473031;  // "10GB"
    static constexpr std::uint32_t kTextureCoordinates = 0x01;
    static constexpr std::uint32_t kNormals = 0x02;
    static constexpr std::uint32_t kVertexRecords = 0x04;
    static constexpr std::uint32_t kExtraData = 0x08;
    static constexpr std::uint32_t kCornerValues = 0x10;
    static constexpr std::uint32_t kCornerVectors = 0x20;

    // Stores both counts and allocates positions, and normals and texture
    // coordinates when the flags ask for them. False when memory runs out.
    virtual bool Allocate(std::uint32_t vertexCount, std::uint32_t indexCount, std::uint32_t flags);
    // Header and body from the file's position. False for a short or damaged
    // file; arrays read so far stay with the object.
    virtual bool Read(File* file);
    virtual bool Write(File* file);
    virtual bool ReadBody(File* file, std::uint32_t flags);
    virtual bool WriteBody(File* file);

    std::unique_ptr<Vector3[]> positions;
    std::unique_ptr<Vector3[]> normals;
    std::unique_ptr<Vector2[]> textureCoordinates;
    std::uint32_t vertexCount = 0;
    std::unique_ptr<std::uint32_t[]> cornerVectorRefs;
    std::unique_ptr<Vector3[]> cornerVectors;
    std::uint32_t cornerVectorCount = 0;
    std::unique_ptr<std::uint32_t[]> cornerValueRefs;
    std::unique_ptr<std::uint32_t[]> cornerValues;
    std::uint32_t cornerValueCount = 0;
    std::unique_ptr<std::uint32_t[]> indices;
    std::uint32_t indexCount = 0;
    std::unique_ptr<std::uint8_t[]> vertexRecordData;
    std::unique_ptr<const std::uint8_t*[]> vertexRecords;
    std::uint32_t vertexRecordDataSize = 0;
    std::unique_ptr<std::uint8_t[]> extraData;
    std::uint32_t extraValue = 0;
    std::uint32_t extraDataSize = 0;

    // The bone-weight list of vertex `v`: its pair count, and the pairs as
    // (u32 bone, f32 weight) little-endian bytes. Records are checked to lie
    // inside the record data when read.
    std::uint32_t GetWeightCount(std::uint32_t v) const;
    void GetWeight(std::uint32_t v, std::uint32_t pair, std::uint32_t& bone, float& weight) const;
};

}  // namespace Orvo
