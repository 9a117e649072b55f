// Fuzz target for the reassembly of split messages. The input is a list of
// datagrams, each a u16 little-endian length and that many bytes, fed to one
// reassembler with a clock that moves on by the input's own steps. Unfinished
// messages stay within the limits, and a finished one has a length the limits
// allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/net/fragments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    net::FragmentLimits limits;
    limits.maxMessageBytes = 1u << 16;
    limits.maxPendingMessages = 8;
    limits.maxPendingBytes = 1u << 18;
    limits.expireMs = 1000;
    net::FragmentAssembler assembler(limits);
    std::uint64_t now = 0;
    std::size_t at = 0;
    while (size - at >= 2) {
        const std::size_t length = static_cast<std::size_t>(data[at] | data[at + 1] << 8);
        at += 2;
        if (length > size - at) break;
        std::vector<std::uint8_t> message;
        const auto result = assembler.Add(data + at, length, now, message);
        if (result == net::FragmentAssembler::Result::kComplete &&
            (message.empty() || message.size() > limits.maxMessageBytes)) {
            std::abort();
        }
        if (assembler.PendingMessages() > limits.maxPendingMessages ||
            assembler.PendingBytes() > limits.maxPendingBytes) {
            std::abort();
        }
        now += length % 97;
        assembler.Expire(now);
        at += length;
    }
    return 0;
}
