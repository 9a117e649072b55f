// The generated bit-stream writer and reader of a game message of 13 fields
// (PlatformResync) against the same sequence of bit-stream calls written by
// hand over a plain struct with the same fields. The "ratio" benchmark times
// both in the same loop and reports generated / hand-written time; it should
// stay at or below 1.25.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "messages/messages_0700.h"
#include "platform/net/bit_stream.h"

namespace {

struct PlainResync {
    std::int32_t eCommand = 2, eState = 3;
    std::int32_t iIndex = 4, iNextIndex = 5;
    bool bReverse = true;
    float fPercentBetweenPoints = 0.5f, fIdleTimeElapsed = 1.25f, fMoveTimeElapsed = 3.5f;
    std::int32_t iDesiredWaypointIndex = 6;
    bool bStopAtDesiredWaypoint = false;
    std::int32_t eUnexpectedCommand = 1;
    float px = 1.0f, py = 2.0f, pz = 3.0f;
    float qw = 0.5f, qx = 0.5f, qy = 0.5f, qz = 0.5f;
};

void WritePlain(net::BitStream& s, const PlainResync& f) {
    s.Write(f.bReverse);
    s.Write(f.bStopAtDesiredWaypoint);
    s.Write(f.eCommand);
    s.Write(f.eState);
    s.Write(f.eUnexpectedCommand);
    s.Write(f.fIdleTimeElapsed);
    s.Write(f.fMoveTimeElapsed);
    s.Write(f.fPercentBetweenPoints);
    s.Write(f.iDesiredWaypointIndex);
    s.Write(f.iIndex);
    s.Write(f.iNextIndex);
    s.Write(f.px);
    s.Write(f.py);
    s.Write(f.pz);
    if (f.qw == 1.0f && f.qx == 0.0f && f.qy == 0.0f && f.qz == 0.0f) {
        s.Write(false);
    } else {
        s.Write(true);
        s.Write(f.qw);
        s.Write(f.qx);
        s.Write(f.qy);
        s.Write(f.qz);
    }
}

bool ReadPlain(net::BitStream& s, PlainResync& f) {
    if (!(s.Read(f.bReverse) && s.Read(f.bStopAtDesiredWaypoint) && s.Read(f.eCommand) && s.Read(f.eState) &&
          s.Read(f.eUnexpectedCommand) && s.Read(f.fIdleTimeElapsed) && s.Read(f.fMoveTimeElapsed) &&
          s.Read(f.fPercentBetweenPoints) && s.Read(f.iDesiredWaypointIndex) && s.Read(f.iIndex) &&
          s.Read(f.iNextIndex) && s.Read(f.px) && s.Read(f.py) && s.Read(f.pz)))
        return false;
    bool present = false;
    if (s.GetNumberOfUnreadBits() == 0 || !s.Read(present) || !present) {
        f.qw = 1.0f;
        f.qx = f.qy = f.qz = 0.0f;
        return true;
    }
    return s.Read(f.qw) && s.Read(f.qx) && s.Read(f.qy) && s.Read(f.qz);
}

MsgPlatformResync FilledResync() {
    MsgPlatformResync m;
    m.eCommand = 2;
    m.eState = 3;
    m.iIndex = 4;
    m.iNextIndex = 5;
    m.bReverse = true;
    m.fPercentBetweenPoints = 0.5f;
    m.fIdleTimeElapsed = 1.25f;
    m.fMoveTimeElapsed = 3.5f;
    m.iDesiredWaypointIndex = 6;
    m.eUnexpectedCommand = 1;
    m.ptUnexpectedLocation = NiPoint3(1.0f, 2.0f, 3.0f);
    m.qUnexpectedRotation = NiQuaternion(0.5f, 0.5f, 0.5f, 0.5f);
    return m;
}

void GeneratedRoundTrip(const MsgPlatformResync& source, net::BitStream& stream, MsgPlatformResync& target) {
    stream.Reset();
    source.Serialize(stream);
    benchmark::DoNotOptimize(target.Unserialize(stream));
}

void PlainRoundTrip(const PlainResync& source, net::BitStream& stream, PlainResync& target) {
    stream.Reset();
    WritePlain(stream, source);
    benchmark::DoNotOptimize(ReadPlain(stream, target));
}

void BM_PlatformResyncGenerated(benchmark::State& state) {
    const MsgPlatformResync source = FilledResync();
    MsgPlatformResync target;
    net::BitStream stream;
    for (auto _ : state) GeneratedRoundTrip(source, stream, target);
    benchmark::DoNotOptimize(target.iIndex);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlatformResyncGenerated);

void BM_PlatformResyncHandWritten(benchmark::State& state) {
    const PlainResync source;
    PlainResync target;
    net::BitStream stream;
    for (auto _ : state) PlainRoundTrip(source, stream, target);
    benchmark::DoNotOptimize(target.iIndex);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlatformResyncHandWritten);

// Both in one loop, alternating in batches; "ratio" is generated time over
// hand-written time.
void BM_PlatformResyncRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const MsgPlatformResync generatedSource = FilledResync();
    MsgPlatformResync generatedTarget;
    const PlainResync plainSource;
    PlainResync plainTarget;
    net::BitStream stream;
    Clock::duration generated{}, plain{};
    constexpr int kBatch = 256;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) GeneratedRoundTrip(generatedSource, stream, generatedTarget);
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) PlainRoundTrip(plainSource, stream, plainTarget);
        const auto t2 = Clock::now();
        generated += t1 - t0;
        plain += t2 - t1;
    }
    state.counters["ratio"] =
        plain.count() > 0 ? static_cast<double>(generated.count()) / static_cast<double>(plain.count()) : 0.0;
}
BENCHMARK(BM_PlatformResyncRatio);

}  // namespace
