#pragma once
// The network simulator: decides for each datagram a peer receives whether it
// is lost and when it arrives (extra latency, a random variance on top, and a
// bandwidth that spaces datagrams out). Times come from the peer's clock and
// the random numbers from a seeded generator, so runs repeat exactly.
// The loss fraction is one value for the whole process.
#include <cstddef>
#include <cstdint>
#include <random>

namespace net {

class NetSimulator {
public:
    explicit NetSimulator(std::uint32_t seed = 0x5EED) : random_(seed) {}

    // maxBitsPerSecond 0 = no bandwidth limit.
    void Configure(double maxBitsPerSecond, std::uint16_t latencyMs, std::uint16_t varianceMs);
    void Disable();
    static void SetPacketLoss(float fraction);  // clamped to 0..1
    static float GetPacketLoss();

    bool Active() const;

    struct Decision {
        bool drop = false;
        std::uint64_t dueMs = 0;  // when to hand the datagram on
    };
    Decision Decide(std::size_t datagramBytes, std::uint64_t nowMs);

private:
    std::mt19937 random_;
    double maxBitsPerSecond_ = 0;
    std::uint16_t latencyMs_ = 0;
    std::uint16_t varianceMs_ = 0;
    bool configured_ = false;
    double lineFreeMs_ = 0;  // when the simulated line has sent what it holds
};

}  // namespace net
