#include <cstdint>

#include "BKR/Source/Bricks/geometry_accum.h"
#include "BKR/Source/Bricks/geometry_sections.h"
#include "BKR/Source/Foundation/trace.h"

namespace Orvo {
namespace {

using namespace sections;

bool IsAligned4(std::uint64_t offset) { return offset % 4 == 0; }

// Every index of the list lies in [first, first + count).
bool IndicesWithin(const std::uint32_t* indices, std::uint64_t indexCount, std::uint64_t first,
                   std::uint64_t count) {
    for (std::uint64_t i = 0; i < indexCount; ++i)
        if (indices[i] < first || indices[i] - first >= count) return false;
    return true;
}

// Checks the coverage groups of one record, whose groups start at `offset`
// and whose bytes end at `end`; raises `fieldLimit` past every field index.
bool CheckGroups(const std::uint8_t* data, std::uint64_t offset, std::uint64_t end, std::uint32_t groupCount,
                 std::uint32_t& fieldLimit) {
    for (std::uint32_t g = 0; g < groupCount; ++g) {
        if (end - offset < kGroupHeaderSize) return false;
        const std::uint64_t groupSize = SectionU32(data + offset + 0);
        const std::uint32_t entryCount = SectionU32(data + offset + 4);
        if (groupSize < kGroupHeaderSize || groupSize > end - offset || !IsAligned4(groupSize)) return false;
        const std::uint64_t groupEnd = offset + groupSize;
        std::uint64_t at = offset + kGroupHeaderSize;
        for (std::uint32_t e = 0; e < entryCount; ++e) {
            if (groupEnd - at < kEntryHeaderSize) return false;
            const std::uint64_t entrySize = SectionU32(data + at + 0);
            const std::uint32_t field = SectionU32(data + at + 4);
            const std::uint64_t points = SectionU32(data + at + 8);
            if (entrySize < kEntryHeaderSize || entrySize > groupEnd - at || !IsAligned4(entrySize))
                return false;
            if (points > (entrySize - kEntryHeaderSize) / kPointRecordSize) return false;
            if (field == UINT32_MAX) return false;
            if (field + 1 > fieldLimit) fieldLimit = field + 1;
            at += entrySize;
        }
        offset = groupEnd;
    }
    return true;
}

bool CheckReducedBlock(const GeometryAccum::ImportGeometry& geometry, std::uint64_t blockOffset) {
    const std::uint64_t size = geometry.sectionDataSize;
    if (blockOffset > size || size - blockOffset < kReducedHeaderSize || !IsAligned4(blockOffset))
        return false;
    const std::uint8_t* block = geometry.sectionData + blockOffset;
    const std::uint64_t vertices = SectionU32(block + 0);
    const std::uint64_t indexCount = SectionU32(block + 4);
    const ReducedLayout layout(vertices, indexCount, geometry.normals != nullptr,
                               geometry.textureCoordinates != nullptr, geometry.cornerVectorRefs != nullptr,
                               geometry.cornerValueRefs != nullptr);
    if (layout.end > size - blockOffset) return false;
    return IndicesWithin(reinterpret_cast<const std::uint32_t*>(block + layout.indices), indexCount, 0,
                         vertices);
}

bool CheckRecords(GeometryAccum::ImportGeometry& geometry) {
    const std::uint8_t* data = geometry.sectionData;
    const std::uint64_t size = geometry.sectionDataSize;
    if (reinterpret_cast<std::uintptr_t>(data) % 4 != 0) return false;
    if (geometry.sectionCount > size / kRecordHeaderSize) return false;
    std::uint32_t fieldLimit = 0;
    std::uint64_t offset = 0;
    for (std::uint32_t r = 0; r < geometry.sectionCount; ++r) {
        if (size - offset < kRecordHeaderSize) return false;
        const std::uint8_t* record = data + offset;
        const std::uint64_t recordSize = SectionU32(record + kRecordSize);
        if (recordSize < kRecordHeaderSize || recordSize > size - offset || !IsAligned4(recordSize))
            return false;
        const std::uint64_t firstVertex = SectionU32(record + kFirstVertex);
        const std::uint64_t vertexCount = SectionU32(record + kVertexCount);
        const std::uint64_t firstIndex = SectionU32(record + kFirstIndex);
        const std::uint64_t indexCount = SectionU32(record + kIndexCount);
        if (firstVertex + vertexCount > geometry.vertexCount) return false;
        if (firstIndex + indexCount > geometry.indexCount) return false;
        if (indexCount != 0 && geometry.indices == nullptr) return false;
        if (vertexCount != 0 && geometry.positions == nullptr) return false;
        if (indexCount != 0 &&
            !IndicesWithin(geometry.indices + firstIndex, indexCount, firstVertex, vertexCount))
            return false;
        const std::uint64_t reduced = SectionU32(record + kReducedOffset);
        if (reduced != 0 && !CheckReducedBlock(geometry, offset + reduced)) return false;
        if (!CheckGroups(data, offset + kRecordHeaderSize, offset + recordSize,
                         SectionU32(record + kGroupCount), fieldLimit))
            return false;
        offset += recordSize;
    }
    geometry.sectionFieldLimit = fieldLimit;
    return true;
}

}  // namespace

bool CheckSectionBlock(GeometryAccum::ImportGeometry& geometry) {
    if (geometry.sectionCheck == 0) {
        const bool sound = geometry.sectionData != nullptr && CheckRecords(geometry);
        geometry.sectionCheck = sound ? 1 : 2;
        if (!sound) Trace(u"GeometryAccum: Bad section records in a brick geometry; its face is left out.");
    }
    return geometry.sectionCheck == 1;
}

}  // namespace Orvo
