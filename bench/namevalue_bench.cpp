// NameValue's binary form: writing and reading a store of 2,000 entries of
// mixed kinds, plain and compressed, against copying the written bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "client/core/namevalue/namevalue.h"

namespace {

NameValue MakeStore() {
    NameValue store;
    for (int i = 0; i < 2000; ++i) {
        std::u16string key = u"key_";
        for (char c : std::to_string(i)) key.push_back(static_cast<char16_t>(c));
        switch (i % 5) {
            case 0:
                store.SetInt32(key.c_str(), i * 7);
                break;
            case 1:
                store.SetFloat(key.c_str(), static_cast<float>(i) * 0.5f);
                break;
            case 2:
                store.SetString(key.c_str(), "value text " + std::to_string(i));
                break;
            case 3:
                store.SetWString(key.c_str(), u"wide value text");
                break;
            default:
                store.SetUInt64(key.c_str(), static_cast<std::uint64_t>(i) << 33);
                break;
        }
    }
    return store;
}

std::vector<std::uint8_t> Written(bool compress) {
    std::vector<std::uint8_t> out;
    if (!MakeStore().WriteBinary(out, compress)) out.clear();
    return out;
}

void BM_CopyBytes(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = Written(false);
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Write(benchmark::State& state) {
    const bool compress = state.range(0) != 0;
    const NameValue store = MakeStore();
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        if (!store.WriteBinary(out, compress)) {
            state.SkipWithError("write failed");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * store.BinarySize()));
}

void BM_Read(benchmark::State& state) {
    const bool compress = state.range(0) != 0;
    const std::vector<std::uint8_t> bytes = Written(compress);
    const std::uint64_t plainSize = MakeStore().BinarySize();
    NameValue store;
    for (auto _ : state) {
        if (store.ReadBinary(bytes.data(), bytes.size()) == 0) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(&store);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plainSize));
}

}  // namespace

BENCHMARK(BM_CopyBytes)->Name("namevalue/baseline_copy_bytes");
BENCHMARK(BM_Write)->Name("namevalue/write_plain")->Arg(0);
BENCHMARK(BM_Write)->Name("namevalue/write_compressed")->Arg(1);
BENCHMARK(BM_Read)->Name("namevalue/read_plain")->Arg(0);
BENCHMARK(BM_Read)->Name("namevalue/read_compressed")->Arg(1);
