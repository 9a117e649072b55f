// Fuzz target for the animation header reader: any text reads without harm
// and every name it keeps is a bounded run of non-blank characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/core/util/fuzz_seed.h"
#include "objects/tables/animation_header.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::string header = "enum Animations\r\n    {\r\n    idle = 1\r\n\r\n    walk = 2\r\n    }\r\n";
    const std::string broken = "    {\r\n" + std::string(1100, 'n') + " = 4\r\nx = 99999999999\r\n";
    WriteFuzzSeeds(*argc, *argv,
                   {FuzzSeed(header.begin(), header.end()), FuzzSeed(broken.begin(), broken.end())});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    AnimationHeader header;
    if (!header.ParseAnimationHeader(text)) std::abort();
    std::vector<std::string> names;
    header.ListAnimationHeaderNames(names);
    for (const std::string& name : names) {
        if (name.empty() || name.size() > AnimationHeader::kMaxNameLength) std::abort();
        if (name.find_first_of(" \t\r\n\v\f") != std::string::npos || text.find(name) == std::string::npos)
            std::abort();
    }
    return 0;
}
