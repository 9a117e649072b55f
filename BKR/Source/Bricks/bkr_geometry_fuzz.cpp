// Fuzz target of the brick geometry reader: the input is a geometry file; a
// geometry that reads is written back and read again.
#include <cstddef>
#include <cstdint>

#include "BKR/Source/Bricks/brick_geometry.h"
#include "BKR/Source/Storage/memory_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvo;
    if (size > 1 << 20) return 0;
    RefPointer<MemoryProtocolDirectory> folder(new MemoryProtocolDirectory(u"fuzz"));
    RefPointer<File> in = folder->OpenFile(u"in.g", OpenMode::kRead | OpenMode::kWrite, true, nullptr);
    if (size != 0) in->LockedWrite(size, data);
    in->LockedSeek(0);
    RefPointer<BrickGeometry> geometry(new BrickGeometry);
    if (!geometry->Read(in)) return 0;
    for (std::uint32_t v = 0; v < geometry->vertexCount && geometry->vertexRecords; ++v) {
        std::uint32_t bone = 0;
        float weight = 0;
        for (std::uint32_t p = 0; p < geometry->GetWeightCount(v); ++p)
            geometry->GetWeight(v, p, bone, weight);
    }
    RefPointer<File> out = folder->OpenFile(u"out.g", OpenMode::kRead | OpenMode::kWrite, true, nullptr);
    if (!geometry->Write(out)) __builtin_trap();
    out->LockedSeek(0);
    RefPointer<BrickGeometry> again(new BrickGeometry);
    if (!again->Read(out)) __builtin_trap();
    return 0;
}
