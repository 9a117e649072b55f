// Planar connection tests: a 2 x 4 tube field against a 32 x 32 knob field
// at 1,000 grid placements, against a plain loop that looks the same point
// pairs up in the match table and appends the same pairs, in the same run.
// "ratio" is field time / loop time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "BKR/Source/Connectivity/connection_field_planar.h"
#include "BKR/Source/Connectivity/planar_kinds.h"

namespace {

using namespace Orvo;
using Clock = std::chrono::steady_clock;

constexpr int kPlacements = 1000;

void BM_PlanarTestConnectionRatio(benchmark::State& state) {
    RefPointer<ConnectionFieldPlanar> knobs(
        ConnectionFieldPlanar::CreateFromDescription(Matrix3D(), 3, 64, 64));
    RefPointer<ConnectionFieldPlanar> tubes(
        ConnectionFieldPlanar::CreateFromDescription(Matrix3D(), 12, 4, 8));
    Matrix3D placements[kPlacements];
    int cols[kPlacements], rows[kPlacements];
    for (int i = 0; i < kPlacements; ++i) {
        cols[i] = 2 * (i % 30);
        rows[i] = 2 * ((i / 30) % 28);
        placements[i].SetTranslationMatrix(0.4f * static_cast<float>(cols[i]), 0.0f,
                                           0.4f * static_cast<float>(rows[i]));
    }
    double fieldTime = 0, loopTime = 0;
    std::size_t fieldPairs = 0, loopPairs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kPlacements; ++i) {
            ConnectionInfo info;
            benchmark::DoNotOptimize(knobs->TestConnection(Matrix3D(), tubes, placements[i], &info));
            fieldPairs += info.Size();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kPlacements; ++i) {
            ConnectionInfo info;
            for (std::uint32_t r = 0; r <= 8; ++r) {
                for (std::uint32_t c = 0; c <= 4; ++c) {
                    const std::uint32_t first = (rows[i] + r) * 65 + cols[i] + c, second = r * 5 + c;
                    const std::uint8_t m =
                        kPlanarMatchTable[knobs->GetPoint(first).kind][tubes->GetPoint(second).kind];
                    if (m >= 2) info.PushBack({first, second});
                }
            }
            benchmark::DoNotOptimize(info.Data());
            loopPairs += info.Size();
        }
        const auto t2 = Clock::now();
        fieldTime += std::chrono::duration<double>(t1 - t0).count();
        loopTime += std::chrono::duration<double>(t2 - t1).count();
    }
    if (fieldPairs != loopPairs) state.SkipWithError("the field and the loop found different pairs");
    state.counters["ratio"] = fieldTime / loopTime;
}
BENCHMARK(BM_PlanarTestConnectionRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
