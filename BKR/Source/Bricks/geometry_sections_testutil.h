#pragma once
// A writer of section records (a brick geometry's extra block) for the
// geometry-accumulation tests, fuzz seeds and benchmark.
#include <cstdint>
#include <string>
#include <vector>

#include "BKR/Source/Foundation/math.h"

namespace Orvo::test {

struct CoverageEntrySpec {
    std::uint32_t field = 0;
    std::uint32_t points = 1;
};

struct ReducedBlockSpec {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // empty, or one per position
    std::vector<Vector2> textureCoordinates;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> vectorRefs;  // empty, or one per index
    std::vector<std::uint32_t>
        valueRefs;  // empty, or one per index (written after the vector references' place)
};

struct SectionSpec {
    std::uint32_t flags = 1;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::vector<std::vector<CoverageEntrySpec>> groups;
    bool hasReduced = false;
    ReducedBlockSpec reduced;
};

// The records one after the other; each reduced block follows its record's groups.
std::string WriteSectionRecords(const std::vector<SectionSpec>& sections);

// Bytes held in 4-byte aligned storage, as a geometry's extra block is.
struct AlignedBytes {
    explicit AlignedBytes(const std::string& bytes);
    const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(words.data()); }
    std::uint32_t size;
    std::vector<std::uint32_t> words;
};

}  // namespace Orvo::test
