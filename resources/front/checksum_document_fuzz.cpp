// Fuzz target for the checksum document beside downloaded files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/core/util/fuzz_seed.h"
#include "resources/front/checksum_document.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::string seed =
        "<Checksum><MD5>0123456789abcdefABCDEF0123456789</MD5><Filesize>1234</Filesize></Checksum>";
    WriteFuzzSeeds(*argc, *argv, {FuzzSeed(seed.begin(), seed.end())});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ChecksumRecord record = ReadChecksum(std::string(reinterpret_cast<const char*>(data), size));
    (void)record;
    return 0;
}
