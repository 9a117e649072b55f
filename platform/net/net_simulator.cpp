#include "platform/net/net_simulator.h"

#include <algorithm>
#include <atomic>

namespace net {
namespace {

std::atomic<float>& PacketLoss() {
    static std::atomic<float> loss{0.0f};
    return loss;
}

}  // namespace

void NetSimulator::Configure(double maxBitsPerSecond, std::uint16_t latencyMs, std::uint16_t varianceMs) {
    maxBitsPerSecond_ = maxBitsPerSecond > 0 ? maxBitsPerSecond : 0;
    latencyMs_ = latencyMs;
    varianceMs_ = varianceMs;
    configured_ = true;
}

void NetSimulator::Disable() {
    configured_ = false;
    maxBitsPerSecond_ = 0;
    latencyMs_ = varianceMs_ = 0;
}

void NetSimulator::SetPacketLoss(float fraction) { PacketLoss().store(std::clamp(fraction, 0.0f, 1.0f)); }

float NetSimulator::GetPacketLoss() { return PacketLoss().load(); }

bool NetSimulator::Active() const {
    return GetPacketLoss() > 0.0f ||
           (configured_ && (maxBitsPerSecond_ > 0 || latencyMs_ > 0 || varianceMs_ > 0));
}

NetSimulator::Decision NetSimulator::Decide(std::size_t datagramBytes, std::uint64_t nowMs) {
    Decision decision;
    const float loss = GetPacketLoss();
    if (loss > 0.0f && std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < loss) {
        decision.drop = true;
        return decision;
    }
    double due = static_cast<double>(nowMs);
    if (configured_) {
        if (maxBitsPerSecond_ > 0) {
            lineFreeMs_ = std::max(lineFreeMs_, due) +
                          static_cast<double>(datagramBytes) * 8.0 * 1000.0 / maxBitsPerSecond_;
            due = lineFreeMs_;
        }
        due += latencyMs_;
        if (varianceMs_ > 0) due += std::uniform_int_distribution<int>(0, varianceMs_)(random_);
    }
    decision.dueMs = static_cast<std::uint64_t>(due);
    return decision;
}

}  // namespace net
