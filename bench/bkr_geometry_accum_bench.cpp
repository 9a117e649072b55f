// Geometry accumulation: Emit 100,000 vertices in 1,000 patches (one section
// each, 150 indices per patch) into one batch, against a plain loop that
// transforms the same positions and normals and rebases the same indices, in
// the same run. "ratio" is Emit time / loop time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "BKR/Source/Bricks/geometry_accum.h"
#include "BKR/Source/Bricks/geometry_sections_testutil.h"
#include "BKR/Source/Scene/brick.h"
#include "BKR/Source/Scene/primitive_element.h"

namespace {

using namespace Orvo;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kPatches = 1000;
constexpr std::uint32_t kPatchVertices = 100;
constexpr std::uint32_t kPatchIndices = 150;
constexpr std::uint32_t kVertices = kPatches * kPatchVertices;
constexpr std::uint32_t kIndices = kPatches * kPatchIndices;

void BM_GeometryAccumEmitRatio(benchmark::State& state) {
    std::vector<Vector3> positions(kVertices), normals(kVertices, Vector3(0, 1, 0));
    std::vector<std::uint32_t> indices(kIndices);
    std::vector<test::SectionSpec> sections;
    for (std::uint32_t p = 0; p < kPatches; ++p) {
        for (std::uint32_t v = 0; v < kPatchVertices; ++v)
            positions[p * kPatchVertices + v] = Vector3(static_cast<float>(v), static_cast<float>(p), 1.0f);
        for (std::uint32_t i = 0; i < kPatchIndices; ++i)
            indices[p * kPatchIndices + i] = p * kPatchVertices + (i * 7) % kPatchVertices;
        test::SectionSpec s;
        s.firstVertex = p * kPatchVertices;
        s.vertexCount = kPatchVertices;
        s.firstIndex = p * kPatchIndices;
        s.indexCount = kPatchIndices;
        sections.push_back(s);
    }
    const test::AlignedBytes block(test::WriteSectionRecords(sections));

    GeometryAccum::ImportGeometry geometry;
    geometry.positions = positions.data();
    geometry.normals = normals.data();
    geometry.vertexCount = kVertices;
    geometry.indices = indices.data();
    geometry.indexCount = kIndices;
    geometry.sectionData = block.Data();
    geometry.sectionDataSize = block.size;
    geometry.sectionCount = kPatches;

    RefPointer<Primitive> primitive(new Primitive(nullptr, 1));
    primitive->bones.Resize(1);
    RefPointer<Part> part(new Part(1, 1, 1));
    RefPointer<PrimitiveElement> element(new PrimitiveElement(primitive, 0, Matrix3D()));
    element->SetPart(part);
    GeometryAccum::ImportMap imports;
    imports[1].primitive = primitive;
    imports[1].geometries.PushBack(geometry);
    Matrix3D transform;
    transform.SetRotationY(0.5f);
    transform.SetTranslation(Vector3(1, 2, 3));
    GeometryAccum accum;
    accum.AccumulateElement(imports, element, 15, transform);
    const GeometryAccum::AccumulatedPatch& entry = accum.byMaterial[0];
    if (entry.patches.Size() != kPatches) {
        state.SkipWithError("the sections did not all become patches");
        return;
    }

    std::vector<Vector3> outPositions(kVertices), outNormals(kVertices);
    std::vector<std::uint32_t> outIndices(kIndices), loopIndices(kIndices);
    double emitTime = 0, loopTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GeometryAccum::BatchCursor cursor;
        cursor.positions = outPositions.data();
        cursor.normals = outNormals.data();
        cursor.indices = outIndices.data();
        for (const GeometryAccum::Patch& patch : entry.patches) patch.Emit(cursor, 0);
        benchmark::DoNotOptimize(outPositions.data());
        const auto t1 = Clock::now();
        std::uint32_t base = 0;
        for (std::uint32_t p = 0; p < kPatches; ++p) {
            const std::uint32_t first = p * kPatchVertices;
            for (std::uint32_t i = 0; i < kPatchIndices; ++i)
                loopIndices[p * kPatchIndices + i] = base - first + indices[p * kPatchIndices + i];
            for (std::uint32_t v = first; v < first + kPatchVertices; ++v) {
                TransformPoint(outPositions[v], positions[v], transform);
                TransformVector(outNormals[v], normals[v], transform);
            }
            base += kPatchVertices;
        }
        benchmark::DoNotOptimize(loopIndices.data());
        const auto t2 = Clock::now();
        emitTime += std::chrono::duration<double>(t1 - t0).count();
        loopTime += std::chrono::duration<double>(t2 - t1).count();
    }
    if (outIndices != loopIndices) state.SkipWithError("Emit and the loop wrote different indices");
    state.counters["ratio"] = emitTime / loopTime;
}
BENCHMARK(BM_GeometryAccumEmitRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
