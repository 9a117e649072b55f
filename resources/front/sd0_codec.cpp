#include "resources/front/sd0_codec.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace sd0_codec_detail {

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t ReadU32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Inflates one zlib stream that must end within its bytes and give at most
// kSD0ChunkSize bytes; appends them to out.
bool InflateChunk(const std::uint8_t* bytes, std::size_t length, std::vector<std::uint8_t>& out) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    const std::size_t start = out.size();
    // One byte more than a chunk may hold, so an oversized chunk is seen.
    out.resize(start + kSD0ChunkSize + 1);
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = out.data() + start;
    stream.avail_out = static_cast<uInt>(kSD0ChunkSize + 1);
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    out.resize(start + produced);
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && produced <= kSD0ChunkSize;
    if (!whole) out.resize(start);
    return whole;
}

}  // namespace sd0_codec_detail

bool EncodeSD0(const std::uint8_t* bytes, std::size_t length, std::vector<std::uint8_t>& out) {
    using namespace sd0_codec_detail;
    out.assign(kSD0Magic, kSD0Magic + kSD0MagicSize);
    for (std::size_t offset = 0; offset < length; offset += kSD0ChunkSize) {
        const std::size_t piece = std::min(kSD0ChunkSize, length - offset);
        uLongf packedSize = compressBound(static_cast<uLong>(piece));
        std::vector<std::uint8_t> packed(packedSize);
        if (compress2(packed.data(), &packedSize, bytes + offset, static_cast<uLong>(piece), 9) != Z_OK) {
            out.clear();
            return false;
        }
        AppendU32(out, static_cast<std::uint32_t>(packedSize));
        out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
    }
    return true;
}

SD0DecodeResult DecodeSD0(const std::uint8_t* bytes, std::size_t length, std::vector<std::uint8_t>& out,
                          std::size_t outputLimit) {
    using namespace sd0_codec_detail;
    out.clear();
    if (bytes == nullptr || length < kSD0MagicSize || std::memcmp(bytes, kSD0Magic, kSD0MagicSize) != 0) {
        return SD0DecodeResult::kBadMagic;
    }
    std::size_t offset = kSD0MagicSize;
    while (offset < length) {
        if (length - offset < 4) return SD0DecodeResult::kTruncatedLength;
        const std::uint32_t packedSize = ReadU32(bytes + offset);
        offset += 4;
        if (packedSize == 0) continue;  // an empty chunk is skipped
        if (packedSize > length - offset) return SD0DecodeResult::kBadChunkLength;
        const std::size_t before = out.size();
        if (!InflateChunk(bytes + offset, packedSize, out)) return SD0DecodeResult::kChunkDecodeFailed;
        if (out.size() > outputLimit) {
            out.resize(before);
            return SD0DecodeResult::kTooLarge;
        }
        offset += packedSize;
    }
    return SD0DecodeResult::kOk;
}

const char* SD0DecodeResultText(SD0DecodeResult result) {
    switch (result) {
        case SD0DecodeResult::kOk:
            return "ok";
        case SD0DecodeResult::kBadMagic:
            return "unrecognised header";
        case SD0DecodeResult::kTruncatedLength:
            return "truncated chunk length";
        case SD0DecodeResult::kBadChunkLength:
            return "bad chunk length";
        case SD0DecodeResult::kChunkDecodeFailed:
            return "chunk decode failure";
        case SD0DecodeResult::kTooLarge:
            return "output too large";
    }
    return "unknown";
}
