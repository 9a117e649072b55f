#include "platform/net/fragments.h"

#include <algorithm>
#include <cstring>

namespace net {
namespace {

void PutU32(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* in) {
    return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
           static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> SplitMessage(const std::uint8_t* data, std::size_t length,
                                                    std::size_t chunk, std::uint32_t splitId) {
    std::vector<std::vector<std::uint8_t>> fragments;
    if (length == 0 || chunk == 0 || chunk > 0xFFFF || length > 0xFFFFFFFFu) return fragments;
    const std::size_t count = (length + chunk - 1) / chunk;
    fragments.reserve(count);
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t offset = n * chunk;
        const std::size_t size = std::min(chunk, length - offset);
        std::vector<std::uint8_t> fragment(kFragmentHeaderSize + size);
        PutU32(&fragment[0], splitId);
        PutU32(&fragment[4], static_cast<std::uint32_t>(length));
        fragment[8] = static_cast<std::uint8_t>(chunk);
        fragment[9] = static_cast<std::uint8_t>(chunk >> 8);
        PutU32(&fragment[10], static_cast<std::uint32_t>(n));
        std::memcpy(fragment.data() + kFragmentHeaderSize, data + offset, size);
        fragments.push_back(std::move(fragment));
    }
    return fragments;
}

void FragmentAssembler::Drop(std::map<std::uint32_t, Pending>::iterator it) {
    pendingBytes_ -= it->second.total;
    pending_.erase(it);
}

FragmentAssembler::Result FragmentAssembler::Add(const std::uint8_t* fragment, std::size_t length,
                                                 std::uint64_t nowMs, std::vector<std::uint8_t>& message) {
    if (fragment == nullptr || length < kFragmentHeaderSize) return Result::kMalformed;
    const std::uint32_t splitId = GetU32(fragment);
    const std::uint32_t total = GetU32(fragment + 4);
    const std::uint16_t chunk = static_cast<std::uint16_t>(fragment[8] | fragment[9] << 8);
    const std::uint32_t number = GetU32(fragment + 10);
    const std::size_t size = length - kFragmentHeaderSize;

    auto it = pending_.find(splitId);
    // The header must agree with itself ...
    const bool sane = total > 0 && total <= limits_.maxMessageBytes && chunk > 0;
    const std::uint64_t count = sane ? (std::uint64_t{total} + chunk - 1) / chunk : 0;
    const std::uint64_t offset = std::uint64_t{number} * chunk;
    if (!sane || count < 2 || number >= count || size != std::min<std::uint64_t>(chunk, total - offset)) {
        if (it != pending_.end()) Drop(it);
        return Result::kMalformed;
    }
    // ... and with the fragments of its message that came before.
    if (it != pending_.end() && (it->second.total != total || it->second.chunk != chunk)) {
        Drop(it);
        return Result::kMalformed;
    }
    if (it == pending_.end()) {
        if (pending_.size() >= limits_.maxPendingMessages ||
            pendingBytes_ + total > limits_.maxPendingBytes) {
            return Result::kMalformed;  // over the budget: refused, the others kept
        }
        Pending entry;
        entry.total = total;
        entry.chunk = chunk;
        entry.count = static_cast<std::uint32_t>(count);
        entry.firstMs = nowMs;
        entry.bytes.assign(total, 0);
        entry.have.assign(count, false);
        it = pending_.emplace(splitId, std::move(entry)).first;
        pendingBytes_ += total;
    }
    Pending& entry = it->second;
    if (entry.have[number]) return Result::kIncomplete;  // a repeat
    std::memcpy(entry.bytes.data() + offset, fragment + kFragmentHeaderSize, size);
    entry.have[number] = true;
    if (++entry.received < entry.count) return Result::kIncomplete;
    message = std::move(entry.bytes);
    Drop(it);
    return Result::kComplete;
}

void FragmentAssembler::Expire(std::uint64_t nowMs) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (nowMs >= it->second.firstMs + limits_.expireMs) {
            auto next = std::next(it);
            Drop(it);
            it = next;
        } else {
            ++it;
        }
    }
}

}  // namespace net
