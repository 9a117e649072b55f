// Fuzz target of the GPU-program cache file reader (the Direct3D 9 cache, so
// that program records go through the compiled-code reader and the HLSL
// program creator): any input loads or fails softly, and never reads or
// allocates past its bytes.
#include "engine/dx9/d3d_shader_program_factory.h"
#include "engine/dx9/gpu_program_cache.h"
#include "engine/main/ref_object.h"
#include "engine/system/engine_log.h"
#include "engine/system/memory_stream.h"
#include "engine/system/static_data_manager.h"

#include <cstdint>
#include <cstdlib>

namespace gpu_program_cache_fuzz {
void QuietLog(const char*) {}
}  // namespace gpu_program_cache_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NiSetEngineLogFunction(&gpu_program_cache_fuzz::QuietLog);
    NiStaticDataManager::Init();
    NiD3DShaderProgramFactory::CreateStandardCreators();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    if (stSize > (1u << 20)) return 0;
    NiRefPtr<NiDX9GPUProgramCache> spCache = new NiDX9GPUProgramCache(4, false, false, "vs_2_0");
    NiMemoryStream kStream(pucData, static_cast<std::uint32_t>(stSize));
    bool bRewrite = false;
    const NiGPUProgramCache::LoadResult eResult = spCache->LoadFromStream(kStream, bRewrite);
    if (eResult == NiGPUProgramCache::LOAD_OK && kStream.GetRemainingBytes() != 0) std::abort();
    return 0;
}
