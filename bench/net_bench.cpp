// Benchmarks of the networking layer: writing and reading a game message of
// 13 fields through the bit stream (against a plain byte copy of the same
// fields), and message round trips between two peers on 127.0.0.1.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/net/bit_stream.h"
#include "platform/net/peer.h"
#include "platform/net/peer_testutil.h"

namespace {

// The fields of a typical message: flags, ids, a position and rotation.
struct Fields {
    bool flag = true;
    std::uint64_t objectId = 0x1122334455667788ull;
    std::int32_t templateId = 4711;
    float x = 1.5f, y = -2.25f, z = 300.0f;
    float qw = 1.0f, qx = 0.0f, qy = 0.5f, qz = -0.5f;
    std::uint16_t count = 17;
    std::uint8_t kind = 3;
    bool last = false;
};

void WriteFields(net::BitStream& stream, const Fields& f) {
    stream.Write(f.flag);
    stream.Write(f.objectId);
    stream.Write(f.templateId);
    stream.Write(f.x);
    stream.Write(f.y);
    stream.Write(f.z);
    stream.Write(f.qw);
    stream.Write(f.qx);
    stream.Write(f.qy);
    stream.Write(f.qz);
    stream.Write(f.count);
    stream.Write(f.kind);
    stream.Write(f.last);
}

bool ReadFields(net::BitStream& stream, Fields& f) {
    return stream.Read(f.flag) && stream.Read(f.objectId) && stream.Read(f.templateId) && stream.Read(f.x) &&
           stream.Read(f.y) && stream.Read(f.z) && stream.Read(f.qw) && stream.Read(f.qx) &&
           stream.Read(f.qy) && stream.Read(f.qz) && stream.Read(f.count) && stream.Read(f.kind) &&
           stream.Read(f.last);
}

constexpr std::size_t kFieldBytes = 1 + 8 + 4 + 7 * 4 + 2 + 1 + 1;  // bools as bytes in the plain form

void BM_BitStreamWrite13Fields(benchmark::State& state) {
    const Fields fields;
    net::BitStream stream;
    for (auto _ : state) {
        stream.Reset();
        WriteFields(stream, fields);
        benchmark::DoNotOptimize(stream.GetData());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.GetNumberOfBytesUsed()));
}
BENCHMARK(BM_BitStreamWrite13Fields);

void BM_BitStreamRead13Fields(benchmark::State& state) {
    net::BitStream stream;
    WriteFields(stream, Fields{});
    Fields out;
    for (auto _ : state) {
        stream.ResetReadPointer();
        benchmark::DoNotOptimize(ReadFields(stream, out));
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.GetNumberOfBytesUsed()));
}
BENCHMARK(BM_BitStreamRead13Fields);

// The reference: the same fields copied out of a byte buffer one by one, each
// with the bounds check any reader of outside bytes makes.
void BM_PlainByteCopy13Fields(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(kFieldBytes, 0x5A);
    Fields out;
    for (auto _ : state) {
        std::size_t at = 0;
        benchmark::DoNotOptimize(at);  // a position the reader only knows at run time
        bool ok = true;
        auto take = [&](void* field, std::size_t size) {
            if (bytes.size() - at < size) {
                ok = false;
                return;
            }
            std::memcpy(field, bytes.data() + at, size);
            at += size;
        };
        take(&out.flag, 1);
        take(&out.objectId, 8);
        take(&out.templateId, 4);
        take(&out.x, 4);
        take(&out.y, 4);
        take(&out.z, 4);
        take(&out.qw, 4);
        take(&out.qx, 4);
        take(&out.qy, 4);
        take(&out.qz, 4);
        take(&out.count, 2);
        take(&out.kind, 1);
        take(&out.last, 1);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFieldBytes));
}
BENCHMARK(BM_PlainByteCopy13Fields);

// One message out and its echo back, the peers stepped by hand.
void BM_PeerRoundTrip(benchmark::State& state) {
    const auto size = static_cast<std::uint32_t>(state.range(0));
    net::Peer server(net::HandDrivenLoopbackOptions());
    net::Peer client(net::HandDrivenLoopbackOptions());
    std::vector<net::ReceivedPacket> serverGot, clientGot;
    if (!net::ConnectPair(server, client, net::kTestPassword, serverGot, clientGot)) {
        state.SkipWithError("no connection on 127.0.0.1");
        return;
    }
    const net::SystemAddress to = server.GetLoopbackAddress();
    std::vector<std::uint8_t> message(size, 0x42);
    message[0] = net::kIdUserPacketEnum;
    for (auto _ : state) {
        client.Send(message.data(), size, net::HIGH_PRIORITY, net::RELIABLE_ORDERED, 0, to, false);
        bool echoed = false;
        while (!echoed) {
            client.Step();
            server.Step();
            while (net::Packet* packet = server.Receive()) {
                if (packet->data[0] == net::kIdUserPacketEnum) {
                    server.Send(packet->data, packet->length, net::HIGH_PRIORITY, net::RELIABLE_ORDERED, 0,
                                packet->systemAddress, false);
                }
                server.DeallocatePacket(packet);
            }
            server.Step();
            client.Step();
            while (net::Packet* packet = client.Receive()) {
                echoed |= packet->data[0] == net::kIdUserPacketEnum;
                client.DeallocatePacket(packet);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_PeerRoundTrip)->Arg(32)->Arg(1024)->Arg(8192)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
