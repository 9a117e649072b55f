#include "engine/main/lod_data.h"

#include "engine/main/camera.h"

NiImplementRTTI(NiLODData, NiObject);

const NiCamera* NiLODData::AsCamera(const NiAVObject* pkCamera) {
    return NiIsKindOf<NiCamera>(pkCamera) ? static_cast<const NiCamera*>(pkCamera) : nullptr;
}
