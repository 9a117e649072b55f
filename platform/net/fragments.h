#pragma once
// Splitting of messages larger than one datagram and their reassembly.
// A fragment's header: split id (u32), total length (u32), chunk size (u16),
// fragment number (u32), all little-endian; fragment n carries the bytes from
// n x chunk, chunk bytes long except the last. The reassembler trusts none of
// it: counts, numbers, offsets and lengths are checked, and the memory held
// for unfinished messages is bounded in count, bytes and time.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace net {

inline constexpr std::size_t kFragmentHeaderSize = 14;

struct FragmentLimits {
    std::uint32_t maxMessageBytes = 16u << 20;  // total length of one message
    std::uint32_t maxPendingMessages = 64;      // unfinished messages at once
    std::uint64_t maxPendingBytes = 64u << 20;  // their buffers together
    std::uint64_t expireMs = 10000;             // an unfinished message is dropped after this
};

// The fragments (each header and bytes) of a message; chunk is the number of
// message bytes per fragment (1..65535). Empty when the message is empty.
std::vector<std::vector<std::uint8_t>> SplitMessage(const std::uint8_t* data, std::size_t length,
                                                    std::size_t chunk, std::uint32_t splitId);

class FragmentAssembler {
public:
    enum class Result { kIncomplete, kComplete, kMalformed };

    explicit FragmentAssembler(FragmentLimits limits = {}) : limits_(limits) {}

    // Adds one fragment (header and bytes) received at nowMs. kComplete puts
    // the whole message into message; kMalformed means the fragment broke a
    // rule (its unfinished message, if any, is dropped with it).
    Result Add(const std::uint8_t* fragment, std::size_t length, std::uint64_t nowMs,
               std::vector<std::uint8_t>& message);
    // Drops unfinished messages whose first fragment came expireMs or more ago.
    void Expire(std::uint64_t nowMs);

    std::size_t PendingMessages() const { return pending_.size(); }
    std::uint64_t PendingBytes() const { return pendingBytes_; }

private:
    struct Pending {
        std::uint32_t total = 0;
        std::uint16_t chunk = 0;
        std::uint32_t count = 0;
        std::uint32_t received = 0;
        std::uint64_t firstMs = 0;
        std::vector<std::uint8_t> bytes;
        std::vector<bool> have;
    };
    void Drop(std::map<std::uint32_t, Pending>::iterator it);

    FragmentLimits limits_;
    std::map<std::uint32_t, Pending> pending_;
    std::uint64_t pendingBytes_ = 0;
};

}  // namespace net
