// Fuzz target of the KFM reader (binary and text forms): any input either
// reads or fails with a code, and every query on what was read stays inside
// the model.
#include "engine/animation/kfm_model.h"
#include "engine/system/raw_alloc.h"
#include "engine/system/engine_log.h"
#include "engine/system/memory_stream.h"
#include "engine/system/static_data_manager.h"

#include <cstdint>
#include <cstdlib>

namespace kfm_model_fuzz {
void QuietLog(const char*) {}
}  // namespace kfm_model_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NiSetEngineLogFunction(&kfm_model_fuzz::QuietLog);
    NiStaticDataManager::Init();
    std::atexit([] { NiStaticDataManager::Shutdown(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    if (stSize > 1u << 20) {
        return 0;
    }
    NiKFMModelPtr spModel = new NiKFMModel;
    spModel->SetBaseFolder("data\\actors\\");
    NiMemoryStream kStream(pucData, static_cast<std::uint32_t>(stSize));
    spModel->ReadKfm(kStream);
    std::uint32_t uiCount = 0;
    std::uint32_t* puiIDs = nullptr;
    spModel->GetSequenceIDs(uiCount, puiIDs);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        spModel->GetFullKFPath(puiIDs[i]);
        spModel->GetKFDirectory(puiIDs[i]);
        for (std::uint32_t j = 0; j < uiCount; ++j) {
            spModel->GetTransition(puiIDs[i], puiIDs[j]);
        }
    }
    NiFree(puiIDs);
    spModel->GetFullModelPath();
    return 0;
}
