// Fuzz target of the engine image-file reader; its seeds come from the
// program nif_image_reader_fuzz_seeds (engine files the engine itself saved).
#include "engine/main/image/nif_image_reader.h"
#include "engine/main/image/image_reader_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    image_reader_fuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    std::uint32_t uiBaseline = NiRefObject::GetTotalObjectCount();
    {
        NiNifImageReader kReader;
        image_reader_fuzz::Run(kReader, pucData, stSize, false);
    }
    if (NiRefObject::GetTotalObjectCount() != uiBaseline) {
        std::abort();
    }
    return 0;
}
