#include "resources/front/gunzip.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace gunzip_detail {

constexpr std::size_t kWindowSize = 0x40000;
// 15 window bits with the gzip wrapper.
constexpr int kGzipWindowBits = 15 + 16;

}  // namespace gunzip_detail

bool GunzipToString(const std::uint8_t* source, std::uint32_t length, std::string& out,
                    std::size_t maxOutput) {
    using namespace gunzip_detail;
    if (source == nullptr) return false;
    out.clear();
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = length;
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return false;

    std::vector<std::uint8_t> window(kWindowSize);
    int result = Z_OK;
    bool overLimit = false;
    while (true) {
        stream.next_out = window.data();
        stream.avail_out = static_cast<uInt>(window.size());
        result = inflate(&stream, Z_SYNC_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        const std::size_t produced = window.size() - stream.avail_out;
        const std::size_t room = maxOutput - out.size();
        out.append(reinterpret_cast<const char*>(window.data()), std::min(produced, room));
        if (produced > room) {
            overLimit = true;
            break;
        }
        if (result == Z_STREAM_END) break;
        // Input used up without the stream's end: the body is truncated.
        if (produced == 0 && stream.avail_in == 0) {
            result = Z_BUF_ERROR;
            break;
        }
    }
    const bool ended = inflateEnd(&stream) == Z_OK;
    return !overLimit && result == Z_STREAM_END && ended;
}
