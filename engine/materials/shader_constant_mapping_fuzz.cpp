// Fuzz target of the shader-constant name lookups (names come from effect
// and shader files): any text is looked up without reading past its end, and
// a found name always gives an id of the tables.
#include "engine/materials/shader_constant_mapping.h"
#include "engine/system/engine_log.h"
#include "engine/system/static_data_manager.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace shader_constant_mapping_fuzz {
void QuietLog(const char*) {}
}  // namespace shader_constant_mapping_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NiSetEngineLogFunction(&shader_constant_mapping_fuzz::QuietLog);
    NiStaticDataManager::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    if (stSize > 4096) return 0;
    const std::string kName(reinterpret_cast<const char*>(pucData), stSize);
    std::uint32_t uiId = 0xFFFFFFFFu;
    std::uint32_t uiRegisters = 0xFFFFFFFFu;
    if (NiShaderConstantMap::LookupPredefinedMapping(kName.c_str(), uiId, uiRegisters)) {
        if (uiId > 117 || uiRegisters > 9) std::abort();
        NiSharedString kCanonical;
        if (!NiShaderConstantMap::GetPredefinedMappingName(uiId, kCanonical)) std::abort();
    }
    (void)NiShaderConstantMap::GetPredefinedMappingTypeByName(kName.c_str());
    if (NiShaderConstantMap::LookupObjectMapping(kName.c_str(), uiId) &&
        NiShaderConstantMap::GetObjectLayout(uiId) == nullptr) {
        std::abort();
    }
    return 0;
}
