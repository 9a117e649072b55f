// The brick library's archive storages reading one 4 MiB member, each against
// the plain operation underneath it, in the same run: a deflated zip member
// opened and read whole against zlib's uncompress of the same bytes
// ("ratio" = zip time / uncompress time), and a Pakr file read whole against
// a copy out of a memory file ("ratio" = Pakr time / memory time).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "BKR/Source/Storage/memory_storage.h"
#include "BKR/Source/Storage/pakr_storage.h"
#include "BKR/Source/Storage/zip_storage.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMemberSize = 4u << 20;

// Text-like bytes that deflate about as well as the brick database's files.
std::string MemberBytes() {
    static const char* const words[] = {"<Bone ", "refID=\"",        "\" transformation=\"",
                                        "0,1,0,", "-0.4,",           "3.2000000476837158,",
                                        "\"/>\n", "<Custom2DField ", "type=\"2\" "};
    std::string bytes;
    std::uint32_t seed = 12345;
    while (bytes.size() < kMemberSize) {
        seed = seed * 1103515245u + 12345u;
        bytes += words[(seed >> 16) % 9];
        bytes += std::to_string((seed >> 8) & 0xFFF);
    }
    bytes.resize(kMemberSize);
    return bytes;
}

Orvo::RefPointer<Orvo::Directory> MakeArchive(Orvo::MemoryProtocolDirectory* memory, const char16_t* name,
                                              bool pakr, const std::string& bytes) {
    using namespace Orvo;
    const Directory::OpenArgs args(memory, String(name), true);
    RefPointer<Directory> archive(dynamic_cast<Directory*>(pakr ? PakrStorageFactory().Create(args)
                                                                : ZipStorageFactory().Create(args)));
    RefPointer<File> file = archive->OpenFile(u"member.bin", OpenMode::kWrite, true, nullptr);
    file->LockedWrite(bytes.size(), bytes.data());
    return archive;
}

void BM_ZipDeflatedMemberAgainstUncompressRatio(benchmark::State& state) {
    using namespace Orvo;
    const std::string bytes = MemberBytes();
    RefPointer<MemoryProtocolDirectory> memory(new MemoryProtocolDirectory(u"bench"));
    RefPointer<Directory> archive = MakeArchive(memory, u"bench.zip", false, bytes);
    std::vector<unsigned char> packed(compressBound(bytes.size()));
    uLongf packedLength = packed.size();
    compress2(packed.data(), &packedLength, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), 9);
    std::vector<unsigned char> out(kMemberSize);
    double zipTime = 0, zlibTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            RefPointer<File> file = archive->OpenFile(u"member.bin", OpenMode::kRead, false, nullptr);
            file->LockedRead(out.size(), out.data());
        }
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        uLongf length = out.size();
        uncompress(out.data(), &length, packed.data(), packedLength);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        zipTime += std::chrono::duration<double>(t1 - t0).count();
        zlibTime += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = zipTime / zlibTime;
}
BENCHMARK(BM_ZipDeflatedMemberAgainstUncompressRatio)->Unit(benchmark::kMillisecond);

void BM_PakrFileAgainstMemoryCopyRatio(benchmark::State& state) {
    using namespace Orvo;
    const std::string bytes = MemberBytes();
    RefPointer<MemoryProtocolDirectory> memory(new MemoryProtocolDirectory(u"bench"));
    RefPointer<Directory> archive = MakeArchive(memory, u"bench.pkr", true, bytes);
    {
        RefPointer<File> plain = memory->OpenFile(u"plain.bin", OpenMode::kWrite, true, nullptr);
        plain->LockedWrite(bytes.size(), bytes.data());
    }
    std::vector<unsigned char> out(kMemberSize);
    double pakrTime = 0, memoryTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            RefPointer<File> file = archive->OpenFile(u"member.bin", OpenMode::kRead, false, nullptr);
            file->LockedRead(out.size(), out.data());
        }
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        {
            RefPointer<File> file = memory->OpenFile(u"plain.bin", OpenMode::kRead, false, nullptr);
            file->LockedRead(out.size(), out.data());
        }
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        pakrTime += std::chrono::duration<double>(t1 - t0).count();
        memoryTime += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = pakrTime / memoryTime;
}
BENCHMARK(BM_PakrFileAgainstMemoryCopyRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
