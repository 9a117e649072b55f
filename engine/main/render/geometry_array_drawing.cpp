#include "engine/main/render/geometry_array_drawing.h"

#include "engine/main/accumulator.h"
#include "engine/main/camera.h"
#include "engine/main/culling_process.h"
#include "engine/main/render_list_processor.h"
#include "engine/main/renderer.h"

std::uint32_t NiDrawGeometryArray(NiVisibleArray& kArray) {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer) {
        return 0;
    }
    NiAccumulatorPtr spAccumulator = pkRenderer->GetSorter();
    if (spAccumulator) {
        spAccumulator->AddVisibleArray(kArray);
    } else {
        const std::uint32_t uiCount = kArray.GetCount();
        for (std::uint32_t i = 0; i < uiCount; ++i) {
            NiRenderVisibleObject(kArray.GetAt(i), pkRenderer);
        }
    }
    return kArray.GetCount();
}

std::uint32_t NiDrawGeometryArrayWithCamera(NiCamera* pkCamera, NiVisibleArray& kArray) {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer || !pkCamera) {
        return 0;
    }
    NiAccumulatorPtr spAccumulator = pkRenderer->GetSorter();
    if (spAccumulator) {
        spAccumulator->BeginPass(pkCamera);
    }
    NiDrawGeometryArray(kArray);
    if (spAccumulator) {
        spAccumulator->EndPass();
    }
    return kArray.GetCount();
}

std::uint32_t NiCullSceneToArray(NiCamera* pkCamera, NiAVObject* pkScene, NiCullingProcess* pkCuller,
                                 NiVisibleArray& kArray, bool bResetArray) {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer || !pkCamera || !pkScene || !pkCuller) {
        return 0;
    }
    pkRenderer->SetCameraData(pkCamera);
    if (bResetArray) {
        kArray.RemoveAll();
    }
    const std::uint32_t uiStart = kArray.GetCount();
    pkCuller->Cull(pkCamera, pkScene, &kArray);
    return kArray.GetCount() - uiStart;
}
