#include "engine/main/renderer_testutil.h"

#include "engine/main/rendered_texture.h"
#include "engine/main/shader_declaration.h"
#include "engine/main/source_cube_map.h"
#include "engine/system/critical_section.h"

NiTestTextureData::NiTestTextureData(NiTexture* pkTexture, std::uint32_t uiWidth, std::uint32_t uiHeight)
    : NiTexture::RendererData(pkTexture) {
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
}

namespace ni_renderer_testutil {
// Test data of the source pixels' size, unless the texture has data already.
void GiveSourceData(NiSourceTexture* pkTexture) {
    if (pkTexture->GetRendererData()) {
        return;
    }
    NiPixelData* pkPixels = pkTexture->GetSourcePixelData();
    pkTexture->SetRendererData(new NiTestTextureData(pkTexture, pkPixels ? pkPixels->GetWidth(0) : 0,
                                                     pkPixels ? pkPixels->GetHeight(0) : 0));
}
}  // namespace ni_renderer_testutil

NiTestRenderer::NiTestRenderer() : m_spDefaultTarget(new NiTestRenderTargetGroup(640, 480)) {}

NiTestRenderer::~NiTestRenderer() = default;

void NiTestRenderer::RenderPoints(NiGeometry* pkGeometry) {
    ++m_kCounts.m_uiRenderPoints;
    m_pkLastDrawn = pkGeometry;
}

void NiTestRenderer::RenderLines(NiGeometry* pkGeometry) {
    ++m_kCounts.m_uiRenderLines;
    m_pkLastDrawn = pkGeometry;
}

void NiTestRenderer::RenderScreenTexture(NiScreenTexture* pkScreenTexture) {
    ++m_kCounts.m_uiRenderScreenTexture;
}

NiRenderTargetGroup* NiTestRenderer::GetCurrentRenderTargetGroup() const { return m_pkCurrentTarget; }

NiShaderDeclaration* NiTestRenderer::CreateShaderDeclaration(std::uint32_t uiEntriesPerStream,
                                                             std::uint32_t uiStreamCount) {
    ++m_kCounts.m_uiCreateShaderDeclaration;
    return m_bMakesShaderDeclarations ? new NiShaderDeclaration(uiEntriesPerStream, uiStreamCount) : nullptr;
}

void NiTestRenderer::PurgeGeometryData(NiGeometryData* pkData) {
    ++m_kCounts.m_uiPurgeGeometryData;
    m_pvLastPurged = pkData;
}

void NiTestRenderer::PurgeMaterial(NiMaterialProperty* pkMaterial) {
    ++m_kCounts.m_uiPurgeMaterial;
    m_pvLastPurged = pkMaterial;
}

void NiTestRenderer::PurgeEffect(NiDynamicEffect* pkEffect) {
    ++m_kCounts.m_uiPurgeEffect;
    m_pvLastPurged = pkEffect;
}

void NiTestRenderer::PurgeScreenTexture(NiScreenTexture* pkScreenTexture) {
    ++m_kCounts.m_uiPurgeScreenTexture;
    m_pvLastPurged = pkScreenTexture;
}

void NiTestRenderer::PurgeSkinPartitionRendererData(NiSkinPartition* pkPartition) {
    ++m_kCounts.m_uiPurgeSkinPartition;
    m_pvLastPurged = pkPartition;
}

void NiTestRenderer::PurgeSkinInstance(NiSkinInstance* pkSkinInstance) {
    ++m_kCounts.m_uiPurgeSkinInstance;
    m_pvLastPurged = pkSkinInstance;
}

bool NiTestRenderer::PurgeTexture(NiTexture* pkTexture) {
    ++m_kCounts.m_uiPurgeTexture;
    m_pvLastPurged = pkTexture;
    return m_kResults.m_bPurgeTexture;
}

bool NiTestRenderer::PurgeAllTextures(bool) {
    ++m_kCounts.m_uiPurgeAllTextures;
    return true;
}

void NiTestRenderer::OnLock() {
    ++m_kCounts.m_uiLock;
    m_uiLockHookThread = NiGetCurrentThreadId();
}

void NiTestRenderer::OnUnlock() { ++m_kCounts.m_uiUnlock; }

bool NiTestRenderer::OnBeginFrame() {
    ++m_kCounts.m_uiBeginFrame;
    return m_kResults.m_bBeginFrame;
}

bool NiTestRenderer::OnEndFrame() {
    ++m_kCounts.m_uiEndFrame;
    return m_kResults.m_bEndFrame;
}

bool NiTestRenderer::OnDisplayFrame() {
    ++m_kCounts.m_uiDisplayFrame;
    return m_kResults.m_bDisplayFrame;
}

void NiTestRenderer::OnClearBuffer(const NiRect<float>* pkRect, std::uint32_t uiClearFlags) {
    ++m_kCounts.m_uiClearBuffer;
    m_uiLastClearFlags = uiClearFlags;
    m_bLastClearHadRect = pkRect != nullptr;
    if (pkRect) {
        m_kLastClearRect = *pkRect;
    }
}

void NiTestRenderer::OnSetCameraData(const NiPoint3& kWorldLoc, const NiPoint3& kWorldDir,
                                     const NiPoint3& kWorldUp, const NiPoint3& kWorldRight,
                                     const NiFrustum& kFrustum, const NiRect<float>& kPort) {
    ++m_kCounts.m_uiSetCameraData;
    m_kLastCameraLoc = kWorldLoc;
    m_kLastCameraDir = kWorldDir;
    m_kLastCameraUp = kWorldUp;
    m_kLastCameraRight = kWorldRight;
    m_kLastFrustum = kFrustum;
    m_kLastPort = kPort;
}

void NiTestRenderer::OnSetScreenSpaceCameraData(const NiRect<float>* pkViewPort) {
    ++m_kCounts.m_uiSetScreenSpaceCameraData;
    if (pkViewPort) {
        m_kLastPort = *pkViewPort;
    }
}

bool NiTestRenderer::OnBeginUsingRenderTargetGroup(NiRenderTargetGroup* pkTarget,
                                                   std::uint32_t uiClearFlags) {
    ++m_kCounts.m_uiBeginUsingRenderTargetGroup;
    m_pkLastTarget = pkTarget;
    m_uiLastClearFlags = uiClearFlags;
    if (!m_kResults.m_bBeginUsingRenderTargetGroup) {
        return false;
    }
    m_pkCurrentTarget = pkTarget;
    return true;
}

bool NiTestRenderer::OnEndUsingRenderTargetGroup() {
    ++m_kCounts.m_uiEndUsingRenderTargetGroup;
    if (!m_kResults.m_bEndUsingRenderTargetGroup) {
        return false;
    }
    m_pkCurrentTarget = nullptr;
    return true;
}

bool NiTestRenderer::OnRenderTriShape(NiGeometry* pkGeometry) {
    ++m_kCounts.m_uiRenderTriShape;
    m_pkLastDrawn = pkGeometry;
    return m_kResults.m_bRenderTriShape;
}

bool NiTestRenderer::OnRenderTriStrips(NiGeometry* pkGeometry) {
    ++m_kCounts.m_uiRenderTriStrips;
    m_pkLastDrawn = pkGeometry;
    return m_kResults.m_bRenderTriStrips;
}

bool NiTestRenderer::CreateSourceTextureRendererData(NiSourceTexture* pkTexture) {
    ++m_kCounts.m_uiCreateSourceTextureData;
    m_pkLastTexture = pkTexture;
    if (!m_kResults.m_bCreateTextureData) {
        return false;
    }
    ni_renderer_testutil::GiveSourceData(pkTexture);
    return true;
}

bool NiTestRenderer::CreateRenderedTextureRendererData(NiRenderedTexture* pkTexture,
                                                       std::uint32_t uiArgument) {
    ++m_kCounts.m_uiCreateRenderedTextureData;
    m_pkLastTexture = pkTexture;
    m_uiLastTextureArgument = uiArgument;
    if (!m_kResults.m_bCreateTextureData) {
        return false;
    }
    if (!pkTexture->GetRendererData()) {
        pkTexture->SetRendererData(
            new NiTestTextureData(pkTexture, pkTexture->GetWidth(), pkTexture->GetHeight()));
        if (Ni2DBuffer* pkBuffer = pkTexture->GetBuffer()) {
            pkBuffer->SetRendererData(new NiTest2DBufferData);
        }
    }
    return true;
}

bool NiTestRenderer::CreateSourceCubeMapRendererData(NiSourceCubeMap* pkCubeMap) {
    ++m_kCounts.m_uiCreateSourceCubeMapData;
    m_pkLastTexture = pkCubeMap;
    if (!m_kResults.m_bCreateTextureData) {
        return false;
    }
    ni_renderer_testutil::GiveSourceData(pkCubeMap);
    return true;
}

bool NiTestRenderer::CreateRenderedCubeMapRendererData(NiRenderedCubeMap* pkCubeMap) {
    ++m_kCounts.m_uiCreateRenderedCubeMapData;
    m_pkLastTexture = pkCubeMap;
    if (!m_kResults.m_bCreateTextureData) {
        return false;
    }
    if (!pkCubeMap->GetRendererData()) {
        pkCubeMap->SetRendererData(
            new NiTestTextureData(pkCubeMap, pkCubeMap->GetWidth(), pkCubeMap->GetHeight()));
        for (std::uint32_t f = 0; f < NiRenderedCubeMap::FACE_NUM; ++f) {
            pkCubeMap->GetFaceBuffer(f)->SetRendererData(new NiTest2DBufferData);
        }
    }
    return true;
}
