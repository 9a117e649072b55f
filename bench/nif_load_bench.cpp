// Loading an engine object file of about 10 MB (a node with three triangle
// shapes of 60,000 vertices each, with normals, colours and one texture set,
// saved by the engine's own stream) against reading the same file's bytes
// into memory. Both report MB/s of file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/main/geometry_kinds.h"
#include "engine/main/node.h"
#include "engine/main/stream.h"
#include "engine/system/static_data_manager.h"

namespace {

constexpr std::uint16_t kVerticesPerShape = 60000;
constexpr int kShapes = 3;

NiTriShape* MakeShape(int seed) {
    std::vector<NiPoint3> vertices(kVerticesPerShape);
    std::vector<NiPoint3> normals(kVerticesPerShape);
    std::vector<NiColorA> colors(kVerticesPerShape);
    std::vector<NiPoint2> uvs(kVerticesPerShape);
    for (std::uint32_t i = 0; i < kVerticesPerShape; ++i) {
        const float f = static_cast<float>(i + seed);
        vertices[i] = NiPoint3(f, f * 0.5f, -f);
        normals[i] = NiPoint3(0.0f, 0.0f, 1.0f);
        colors[i] = NiColorA(0.25f, 0.5f, 0.75f, 1.0f);
        uvs[i] = NiPoint2(f / kVerticesPerShape, 1.0f - f / kVerticesPerShape);
    }
    const std::uint16_t triangles = kVerticesPerShape - 2;
    std::vector<std::uint16_t> list(3u * triangles);
    for (std::uint32_t t = 0; t < triangles; ++t) {
        list[3 * t] = static_cast<std::uint16_t>(t);
        list[3 * t + 1] = static_cast<std::uint16_t>(t + 1);
        list[3 * t + 2] = static_cast<std::uint16_t>(t + 2);
    }
    return NiTriShape::Create(kVerticesPerShape, vertices.data(), normals.data(), colors.data(), uvs.data(),
                              1, 0, triangles, list.data());
}

// The engine runs for the length of one benchmark.
struct EngineRunning {
    EngineRunning() { NiStaticDataManager::Init(); }
    ~EngineRunning() { NiStaticDataManager::Shutdown(); }
};

// The file, written once per process into the temporary folder; empty when
// saving failed.
const std::string& SceneFile() {
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() / "zentu-bench-scene.nif").string();
        NiRefPtr<NiNode> root = new NiNode;
        for (int i = 0; i < kShapes; ++i) root->AttachChild(MakeShape(i * 7));
        NiStream stream;
        stream.InsertObject(root);
        if (!stream.Save(file.c_str())) return std::string();
        std::atexit(
            [] { std::remove((std::filesystem::temp_directory_path() / "zentu-bench-scene.nif").c_str()); });
        return file;
    }();
    return path;
}

// The file's size; 0 (and the benchmark skipped) when it could not be made.
std::int64_t SceneFileBytes(benchmark::State& state) {
    std::error_code error;
    const std::string& path = SceneFile();
    const auto size = path.empty() ? 0 : std::filesystem::file_size(path, error);
    if (path.empty() || error || size == 0) {
        state.SkipWithError("saving the scene failed");
        return 0;
    }
    return static_cast<std::int64_t>(size);
}

void BM_ReadFileBytes(benchmark::State& state) {
    EngineRunning engine;
    const std::int64_t size = SceneFileBytes(state);
    if (size == 0) return;
    const std::string& path = SceneFile();
    std::vector<char> bytes(static_cast<std::size_t>(size));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), size);
        if (in.gcount() != size) {
            state.SkipWithError("short read");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_LoadObjectFile(benchmark::State& state) {
    EngineRunning engine;
    const std::int64_t size = SceneFileBytes(state);
    if (size == 0) return;
    const std::string& path = SceneFile();
    for (auto _ : state) {
        NiStream stream;
        if (!stream.Load(path.c_str()) || stream.GetObjectCount() != 1) {
            state.SkipWithError("loading the scene failed");
            return;
        }
        benchmark::DoNotOptimize(stream.GetObjectAt(0));
    }
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
    state.SetBytesProcessed(state.iterations() * size);
}

}  // namespace

BENCHMARK(BM_ReadFileBytes)->Name("nif/baseline_read_file_bytes")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadObjectFile)->Name("nif/load_object_file")->Unit(benchmark::kMillisecond);
