// Fuzz target for the SD0 and gzip readers: any bytes decode without reading
// past them or growing past the caller's limit, and an SD0 stream that decodes
// encodes again to one that decodes to the same bytes.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/core/log/logger.h"
#include "client/core/util/fuzz_seed.h"
#include "resources/front/gunzip.h"
#include "resources/front/sd0_codec.h"

namespace {

constexpr std::size_t kFuzzOutputLimit = 1 << 20;

FuzzSeed GzipSeed(const std::string& text) {
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
    FuzzSeed out(deflateBound(&stream, static_cast<uLong>(text.size())) + 64);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Logger::Get()->Disable();
    const std::string text = "terrain terrain terrain 0123456789 zone level trigger";
    std::vector<FuzzSeed> seeds(3);
    if (!EncodeSD0(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), seeds[0])) std::abort();
    if (!EncodeSD0(nullptr, 0, seeds[1])) std::abort();
    seeds[2] = GzipSeed(text);
    WriteFuzzSeeds(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exact-size copies, so that a read past the input is caught.
    const std::vector<std::uint8_t> input(data, data + size);

    std::vector<std::uint8_t> plain;
    const SD0DecodeResult result = DecodeSD0(input.data(), input.size(), plain, kFuzzOutputLimit);
    if (plain.size() > kFuzzOutputLimit) std::abort();
    if (result == SD0DecodeResult::kOk) {
        std::vector<std::uint8_t> again;
        std::vector<std::uint8_t> back;
        if (!EncodeSD0(plain.data(), plain.size(), again)) std::abort();
        if (DecodeSD0(again.data(), again.size(), back, kFuzzOutputLimit) != SD0DecodeResult::kOk)
            std::abort();
        if (back != plain) std::abort();
    }

    std::string body;
    const bool ended =
        GunzipToString(input.data(), static_cast<std::uint32_t>(input.size()), body, kFuzzOutputLimit);
    if (body.size() > kFuzzOutputLimit) std::abort();
    (void)ended;
    return 0;
}
