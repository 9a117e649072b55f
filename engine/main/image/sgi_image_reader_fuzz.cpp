// Fuzz target of the SGI image reader; its seeds are the committed image
// files in sgi_image_reader_fuzz_corpus/ (made with the fixtures).
#include "engine/main/image/sgi_image_reader.h"
#include "engine/main/image/image_reader_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    image_reader_fuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    NiSgiImageReader kReader;
    image_reader_fuzz::Run(kReader, pucData, stSize);
    return 0;
}
