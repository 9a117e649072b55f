// The SD0 front against raw zlib: decoding an SD0 stream of about 8 MB of
// plain bytes versus inflating one zlib stream of the same bytes. Both report
// plain MB/s; scripts/bench.sh prints each against the group's baseline.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "resources/front/sd0_codec.h"

namespace {

// Plain bytes that compress like game files do: runs of text-like records.
std::vector<std::uint8_t> PlainBytes() {
    std::vector<std::uint8_t> bytes(8u << 20);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<std::uint8_t>((i % 64 < 40) ? 'a' + (i / 64) % 26 : (state >> 16) & 0x3F);
    }
    return bytes;
}

const std::vector<std::uint8_t>& Plain() {
    static const std::vector<std::uint8_t> kBytes = PlainBytes();
    return kBytes;
}

void BM_RawZlibInflate(benchmark::State& state) {
    const std::vector<std::uint8_t>& plain = Plain();
    uLongf packedSize = compressBound(plain.size());
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, plain.data(), plain.size(), 9) != Z_OK) {
        state.SkipWithError("zlib compress failed");
        return;
    }
    std::vector<std::uint8_t> out(plain.size());
    for (auto _ : state) {
        uLongf outSize = out.size();
        if (uncompress(out.data(), &outSize, packed.data(), packedSize) != Z_OK || outSize != plain.size()) {
            state.SkipWithError("zlib inflate failed");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}

void BM_SD0Decode(benchmark::State& state) {
    const std::vector<std::uint8_t>& plain = Plain();
    std::vector<std::uint8_t> sd0;
    if (!EncodeSD0(plain.data(), plain.size(), sd0)) {
        state.SkipWithError("SD0 encode failed");
        return;
    }
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        if (DecodeSD0(sd0.data(), sd0.size(), out, plain.size()) != SD0DecodeResult::kOk) {
            state.SkipWithError("SD0 decode failed");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}

}  // namespace

BENCHMARK(BM_RawZlibInflate)->Name("sd0/baseline_raw_zlib_inflate")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SD0Decode)->Name("sd0/decode")->Unit(benchmark::kMillisecond);
