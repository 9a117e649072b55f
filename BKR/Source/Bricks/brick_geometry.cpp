#include "BKR/Source/Bricks/brick_geometry.h"

#include <cstring>
#include <new>
#include <vector>

#include "BKR/Source/Storage/file.h"

namespace Orvo {
namespace {

bool ReadExact(File* file, std::uint64_t count, void* buffer) {
    if (count == 0) return true;
    std::uint64_t done = 0;
    return file->LockedRead(count, buffer, &done) && done == count;
}

bool WriteExact(File* file, std::uint64_t count, const void* buffer) {
    if (count == 0) return true;
    std::uint64_t done = 0;
    return file->LockedWrite(count, buffer, &done) && done == count;
}

bool ReadU32(File* file, std::uint32_t& value) {
    std::uint8_t b[4];
    if (!ReadExact(file, 4, b)) return false;
    value = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
            std::uint32_t{b[3]} << 24;
    return true;
}

bool WriteU32(File* file, std::uint32_t value) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                               static_cast<std::uint8_t>(value >> 16),
                               static_cast<std::uint8_t>(value >> 24)};
    return WriteExact(file, 4, b);
}

std::uint32_t LoadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// Bytes between the file's position and its end.
std::uint64_t BytesLeft(File* file) {
    const std::uint64_t size = file->LockedGetSize();
    const std::uint64_t position = file->LockedGetPosition();
    return position < size ? size - position : 0;
}

template <class T>
std::unique_ptr<T[]> NewArray(std::uint64_t count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[count == 0 ? 1 : count]());
}

}  // namespace

bool BrickGeometry::Allocate(std::uint32_t vertices, std::uint32_t indexTotal, std::uint32_t flags) {
    vertexCount = vertices;
    indexCount = indexTotal;
    positions = NewArray<Vector3>(vertices);
    if (!positions) return false;
    if ((flags & kNormals) != 0) {
        normals = NewArray<Vector3>(vertices);
        if (!normals) return false;
    }
    if ((flags & kTextureCoordinates) != 0) {
        textureCoordinates = NewArray<Vector2>(vertices);
        if (!textureCoordinates) return false;
    }
    indices = NewArray<std::uint32_t>(indexTotal);
    return indices != nullptr;
}

bool BrickGeometry::Read(File* file) {
    if (file == nullptr) return false;
    std::uint32_t header[4];
    for (std::uint32_t& value : header) {
        if (!ReadU32(file, value)) return false;
    }
    if (header[0] != kMagic) return false;
    const std::uint32_t flags = header[3] & 0x3F;
    // The fixed-size blocks must fit in what the file holds.
    const std::uint64_t v = header[1];
    std::uint64_t need = 12 * v + 4 * std::uint64_t{header[2]};
    if ((flags & kNormals) != 0) need += 12 * v;
    if ((flags & kTextureCoordinates) != 0) need += 8 * v;
    if (need > BytesLeft(file)) return false;
    if (!Allocate(header[1], header[2], flags)) return false;
    return ReadBody(file, flags);
}

bool BrickGeometry::ReadBody(File* file, std::uint32_t flags) {
    const std::uint64_t v = vertexCount;
    const std::uint64_t n = indexCount;
    // The arrays Allocate made for these flags must be there.
    if (!positions || !indices || ((flags & kNormals) != 0 && !normals) ||
        ((flags & kTextureCoordinates) != 0 && !textureCoordinates)) {
        return false;
    }
    if (!ReadExact(file, 12 * v, positions.get())) return false;
    if ((flags & kNormals) != 0 && !ReadExact(file, 12 * v, normals.get())) return false;
    if ((flags & kTextureCoordinates) != 0 && !ReadExact(file, 8 * v, textureCoordinates.get())) return false;
    if (!ReadExact(file, 4 * n, indices.get())) return false;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (indices[i] >= vertexCount) return false;
    }
    // The corner blocks are skipped, not kept.
    const std::uint64_t widths[2] = {4, 12};
    const std::uint32_t skipped[2] = {kCornerValues, kCornerVectors};
    for (int b = 0; b < 2; ++b) {
        if ((flags & skipped[b]) == 0) continue;
        std::uint32_t count = 0;
        if (!ReadU32(file, count)) return false;
        const std::uint64_t skip = widths[b] * count + 4 * n;
        if (skip > BytesLeft(file)) return false;
        if (!file->LockedSeek(file->LockedGetPosition() + skip)) return false;
    }
    if ((flags & kVertexRecords) != 0) {
        std::uint32_t size = 0;
        if (!ReadU32(file, size)) return false;
        if (std::uint64_t{size} + 4 * v > BytesLeft(file)) return false;
        auto data = NewArray<std::uint8_t>(size);
        auto records = NewArray<const std::uint8_t*>(v);
        if (!data || !records) return false;
        if (!ReadExact(file, size, data.get())) return false;
        std::vector<std::uint8_t> offsets(static_cast<std::size_t>(4 * v));
        if (!ReadExact(file, 4 * v, offsets.data())) return false;
        for (std::uint64_t i = 0; i < v; ++i) {
            // Each record (count, then count pairs of 8 bytes) lies inside S.
            const std::uint64_t offset = LoadU32(&offsets[static_cast<std::size_t>(4 * i)]);
            if (offset + 4 > size) return false;
            const std::uint64_t pairs = LoadU32(data.get() + offset);
            if (offset + 4 + 8 * pairs > size) return false;
            records[i] = data.get() + offset;
        }
        vertexRecordDataSize = size;
        vertexRecordData = std::move(data);
        vertexRecords = std::move(records);
    }
    if ((flags & kExtraData) != 0) {
        std::uint32_t value = 0;
        std::uint32_t size = 0;
        if (!ReadU32(file, value) || !ReadU32(file, size)) return false;
        extraValue = value;
        extraDataSize = size;
        if (size > BytesLeft(file)) return false;
        auto data = NewArray<std::uint8_t>(size);
        if (!data || !ReadExact(file, size, data.get())) return false;
        extraData = std::move(data);
    }
    return true;
}

bool BrickGeometry::Write(File* file) {
    if (file == nullptr) return false;
    std::uint32_t flags = 0;
    if (textureCoordinates) flags |= kTextureCoordinates;
    if (normals) flags |= kNormals;
    if (vertexRecords) flags |= kVertexRecords;
    if (extraData) flags |= kExtraData;
    if (cornerValues && cornerValueRefs) flags |= kCornerValues;
    if (cornerVectors && cornerVectorRefs) flags |= kCornerVectors;
    if (!WriteU32(file, kMagic) || !WriteU32(file, vertexCount) || !WriteU32(file, indexCount) ||
        !WriteU32(file, flags)) {
        return false;
    }
    return WriteBody(file);
}

bool BrickGeometry::WriteBody(File* file) {
    const std::uint64_t v = vertexCount;
    const std::uint64_t n = indexCount;
    if (!WriteExact(file, 12 * v, positions.get())) return false;
    if (normals && !WriteExact(file, 12 * v, normals.get())) return false;
    if (textureCoordinates && !WriteExact(file, 8 * v, textureCoordinates.get())) return false;
    if (!WriteExact(file, 4 * n, indices.get())) return false;
    if (cornerValues && cornerValueRefs) {
        if (!WriteU32(file, cornerValueCount) ||
            !WriteExact(file, 4 * std::uint64_t{cornerValueCount}, cornerValues.get()) ||
            !WriteExact(file, 4 * n, cornerValueRefs.get())) {
            return false;
        }
    }
    if (cornerVectors && cornerVectorRefs) {
        if (!WriteU32(file, cornerVectorCount) ||
            !WriteExact(file, 12 * std::uint64_t{cornerVectorCount}, cornerVectors.get()) ||
            !WriteExact(file, 4 * n, cornerVectorRefs.get())) {
            return false;
        }
    }
    if (vertexRecords) {
        if (!WriteU32(file, vertexRecordDataSize) ||
            !WriteExact(file, vertexRecordDataSize, vertexRecordData.get()))
            return false;
        for (std::uint64_t i = 0; i < v; ++i) {
            if (!WriteU32(file, static_cast<std::uint32_t>(vertexRecords[i] - vertexRecordData.get())))
                return false;
        }
    }
    if (extraData) {
        if (!WriteU32(file, extraValue) || !WriteU32(file, extraDataSize) ||
            !WriteExact(file, extraDataSize, extraData.get())) {
            return false;
        }
    }
    return true;
}

std::uint32_t BrickGeometry::GetWeightCount(std::uint32_t v) const {
    if (!vertexRecords || v >= vertexCount) return 0;
    return LoadU32(vertexRecords[v]);
}

void BrickGeometry::GetWeight(std::uint32_t v, std::uint32_t pair, std::uint32_t& bone, float& weight) const {
    const std::uint8_t* p = vertexRecords[v] + 4 + 8 * std::uint64_t{pair};
    bone = LoadU32(p);
    const std::uint32_t bits = LoadU32(p + 4);
    std::memcpy(&weight, &bits, 4);
}

}  // namespace Orvo
