#pragma once
// The layout of the section records in a brick geometry's extra block.
// Values are little-endian u32; offsets are bytes from the structure's start.
#include <cstdint>
#include <cstring>

namespace Orvo::sections {

inline constexpr std::uint32_t kRecordHeaderSize = 32;
inline constexpr std::uint32_t kGroupHeaderSize = 8;
inline constexpr std::uint32_t kEntryHeaderSize = 12;
inline constexpr std::uint32_t kPointRecordSize = 16;
inline constexpr std::uint32_t kReducedHeaderSize = 8;

// Record fields.
inline constexpr std::uint32_t kRecordSize = 0;
inline constexpr std::uint32_t kFlags = 4;
inline constexpr std::uint32_t kFirstVertex = 8;
inline constexpr std::uint32_t kVertexCount = 12;
inline constexpr std::uint32_t kFirstIndex = 16;
inline constexpr std::uint32_t kIndexCount = 20;
inline constexpr std::uint32_t kReducedOffset = 24;
inline constexpr std::uint32_t kGroupCount = 28;

inline std::uint32_t SectionU32(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// Where the arrays of a reduced block lie, from the block's start, for a
// geometry with or without normals, texture coordinates and corner references.
struct ReducedLayout {
    std::uint64_t normals = 0;
    std::uint64_t textureCoordinates = 0;
    std::uint64_t indices = 0;
    std::uint64_t vectorRefs = 0;
    std::uint64_t valueRefs = 0;
    std::uint64_t end = 0;  // bytes the block needs

    ReducedLayout(std::uint64_t vertices, std::uint64_t indexCount, bool hasNormals, bool hasTexture,
                  bool hasVectorRefs, bool hasValueRefs) {
        normals = kReducedHeaderSize + 12 * vertices;
        textureCoordinates = normals + (hasNormals ? 12 * vertices : 0);
        indices = textureCoordinates + (hasTexture ? 8 * vertices : 0);
        vectorRefs = indices + 4 * indexCount;
        valueRefs = vectorRefs + 4 * indexCount;
        end = hasValueRefs ? valueRefs + 4 * indexCount : (hasVectorRefs ? valueRefs : vectorRefs);
    }
};

}  // namespace Orvo::sections
