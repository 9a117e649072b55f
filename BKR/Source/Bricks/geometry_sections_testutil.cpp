#include "BKR/Source/Bricks/geometry_sections_testutil.h"

#include <cstring>

#include "BKR/Source/Bricks/bricks_testutil.h"

namespace Orvo::test {
namespace {

std::string ReducedBlockBytes(const ReducedBlockSpec& block) {
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(block.positions.size()));
    PutU32(out, static_cast<std::uint32_t>(block.indices.size()));
    for (const Vector3& p : block.positions) {
        PutF32(out, p.x);
        PutF32(out, p.y);
        PutF32(out, p.z);
    }
    for (const Vector3& n : block.normals) {
        PutF32(out, n.x);
        PutF32(out, n.y);
        PutF32(out, n.z);
    }
    for (const Vector2& t : block.textureCoordinates) {
        PutF32(out, t.x);
        PutF32(out, t.y);
    }
    for (std::uint32_t i : block.indices) PutU32(out, i);
    for (std::uint32_t r : block.vectorRefs) PutU32(out, r);
    if (!block.valueRefs.empty() && block.vectorRefs.empty())
        for (std::size_t i = 0; i < block.indices.size(); ++i) PutU32(out, 0);
    for (std::uint32_t r : block.valueRefs) PutU32(out, r);
    return out;
}

}  // namespace

std::string WriteSectionRecords(const std::vector<SectionSpec>& sections) {
    std::string out;
    for (const SectionSpec& section : sections) {
        std::string groups;
        for (const std::vector<CoverageEntrySpec>& group : section.groups) {
            std::string entries;
            for (const CoverageEntrySpec& entry : group) {
                PutU32(entries, 12 + 16 * entry.points);
                PutU32(entries, entry.field);
                PutU32(entries, entry.points);
                for (std::uint32_t p = 0; p < entry.points; ++p) {
                    PutU32(entries, p);
                    PutU32(entries, 0);
                    PutU32(entries, 0);
                    PutU32(entries, 0);
                }
            }
            PutU32(groups, static_cast<std::uint32_t>(8 + entries.size()));
            PutU32(groups, static_cast<std::uint32_t>(group.size()));
            groups += entries;
        }
        const std::string reduced = section.hasReduced ? ReducedBlockBytes(section.reduced) : std::string();
        PutU32(out, static_cast<std::uint32_t>(32 + groups.size() + reduced.size()));
        PutU32(out, section.flags);
        PutU32(out, section.firstVertex);
        PutU32(out, section.vertexCount);
        PutU32(out, section.firstIndex);
        PutU32(out, section.indexCount);
        PutU32(out, section.hasReduced ? static_cast<std::uint32_t>(32 + groups.size()) : 0);
        PutU32(out, static_cast<std::uint32_t>(section.groups.size()));
        out += groups;
        out += reduced;
    }
    return out;
}

AlignedBytes::AlignedBytes(const std::string& bytes)
    : size(static_cast<std::uint32_t>(bytes.size())), words((bytes.size() + 3) / 4 + 1, 0) {
    if (!bytes.empty()) std::memcpy(words.data(), bytes.data(), bytes.size());
}

}  // namespace Orvo::test
