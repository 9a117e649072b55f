#include "engine/main/lod_data.h"

#include "engine/main/camera.h"

#include <cstring>

NiImplementRTTI(NiLODData, NiObject);

const NiCamera* NiLODData::AsCamera(const NiAVObject* pkCamera) {
    // By class record name, so that the LOD rules do not pull in the
    // camera's code.
    for (const NiRTTI* pkRTTI = pkCamera ? pkCamera->GetRTTI() : nullptr; pkRTTI; pkRTTI = pkRTTI->GetBaseRTTI()) {
        if (std::strcmp(pkRTTI->GetName(), "NiCamera") == 0) {
            return static_cast<const NiCamera*>(pkCamera);
        }
    }
    return nullptr;
}
