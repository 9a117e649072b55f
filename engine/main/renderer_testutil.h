// A renderer for tests: every renderer-specific operation counts its calls
// and remembers its last argument; the hooks that answer bool can be told to
// fail. It also provides a render-target group of a given size. Construct
// one (new NiTestRenderer, kept in an NiRendererPtr) to make it the current
// renderer for a test; release it to have no renderer again.
#pragma once

#include "engine/main/ni_2d_buffer.h"
#include "engine/main/ni_frustum.h"
#include "engine/main/render_target_group.h"
#include "engine/main/renderer.h"
#include "engine/main/texture.h"

#include <cstdint>

class NiTestRenderTargetGroup : public NiRenderTargetGroup {
public:
    NiTestRenderTargetGroup(std::uint32_t uiWidth, std::uint32_t uiHeight)
        : m_uiWidth(uiWidth), m_uiHeight(uiHeight) {}
    std::uint32_t GetWidth(std::uint32_t uiIndex) const override { return uiIndex == 0 ? m_uiWidth : 0; }
    std::uint32_t GetHeight(std::uint32_t uiIndex) const override { return uiIndex == 0 ? m_uiHeight : 0; }

    std::uint32_t m_uiWidth;
    std::uint32_t m_uiHeight;
};

// The test renderer's data for a texture: the size it was made with.
class NiTestTextureData : public NiTexture::RendererData {
public:
    NiTestTextureData(NiTexture* pkTexture, std::uint32_t uiWidth, std::uint32_t uiHeight);
};

// The test renderer's data for a buffer: a 32-bit RGBA surface.
class NiTest2DBufferData : public Ni2DBuffer::RendererData {
public:
    const NiPixelFormat* GetPixelFormat() const override { return &m_kFormat; }
    NiPixelFormat m_kFormat = NiPixelFormat::RGBA32;
};

class NiTestRenderer : public NiRenderer {
public:
    // Calls of each renderer-specific operation.
    struct Counts {
        std::uint32_t m_uiLock = 0;
        std::uint32_t m_uiUnlock = 0;
        std::uint32_t m_uiBeginFrame = 0;
        std::uint32_t m_uiEndFrame = 0;
        std::uint32_t m_uiDisplayFrame = 0;
        std::uint32_t m_uiClearBuffer = 0;
        std::uint32_t m_uiSetCameraData = 0;
        std::uint32_t m_uiSetScreenSpaceCameraData = 0;
        std::uint32_t m_uiBeginUsingRenderTargetGroup = 0;
        std::uint32_t m_uiEndUsingRenderTargetGroup = 0;
        std::uint32_t m_uiRenderTriShape = 0;
        std::uint32_t m_uiRenderTriStrips = 0;
        std::uint32_t m_uiRenderPoints = 0;
        std::uint32_t m_uiRenderLines = 0;
        std::uint32_t m_uiRenderScreenTexture = 0;
        std::uint32_t m_uiCreateShaderDeclaration = 0;
        std::uint32_t m_uiPurgeGeometryData = 0;
        std::uint32_t m_uiPurgeMaterial = 0;
        std::uint32_t m_uiPurgeEffect = 0;
        std::uint32_t m_uiPurgeScreenTexture = 0;
        std::uint32_t m_uiPurgeSkinPartition = 0;
        std::uint32_t m_uiPurgeSkinInstance = 0;
        std::uint32_t m_uiPurgeTexture = 0;
        std::uint32_t m_uiPurgeAllTextures = 0;
        std::uint32_t m_uiCreateSourceTextureData = 0;
        std::uint32_t m_uiCreateRenderedTextureData = 0;
        std::uint32_t m_uiCreateSourceCubeMapData = 0;
        std::uint32_t m_uiCreateRenderedCubeMapData = 0;
    };

    // Answers of the hooks that return bool (true unless a test says so).
    struct Results {
        bool m_bBeginFrame = true;
        bool m_bEndFrame = true;
        bool m_bDisplayFrame = true;
        bool m_bBeginUsingRenderTargetGroup = true;
        bool m_bEndUsingRenderTargetGroup = true;
        bool m_bRenderTriShape = true;
        bool m_bRenderTriStrips = true;
        bool m_bPurgeTexture = true;
        bool m_bCreateTextureData = true;
    };

    // The default target is 640 x 480 unless a test replaces it.
    NiTestRenderer();
    ~NiTestRenderer() override;

    Counts m_kCounts;
    Results m_kResults;
    std::uint32_t m_uiFlags = 0;
    NiRenderTargetGroupPtr m_spDefaultTarget;

    // Last arguments seen.
    NiRenderTargetGroup* m_pkLastTarget = nullptr;
    std::uint32_t m_uiLastClearFlags = 0;
    bool m_bLastClearHadRect = false;
    NiRect<float> m_kLastClearRect;
    NiPoint3 m_kLastCameraLoc;
    NiPoint3 m_kLastCameraDir;
    NiPoint3 m_kLastCameraUp;
    NiPoint3 m_kLastCameraRight;
    NiFrustum m_kLastFrustum;
    NiRect<float> m_kLastPort;
    const void* m_pvLastPurged = nullptr;
    NiGeometry* m_pkLastDrawn = nullptr;
    // The last texture given to a texture-data creation and its argument.
    NiTexture* m_pkLastTexture = nullptr;
    // CreateShaderDeclaration makes a plain declaration (else none).
    bool m_bMakesShaderDeclarations = true;
    std::uint32_t m_uiLastTextureArgument = 0;
    // The thread that ran OnLock last.
    std::uint32_t m_uiLockHookThread = 0;

    void RenderPoints(NiGeometry* pkGeometry) override;
    void RenderLines(NiGeometry* pkGeometry) override;
    void RenderScreenTexture(NiScreenTexture* pkScreenTexture) override;
    std::uint32_t GetFlags() const override { return m_uiFlags; }
    NiRenderTargetGroup* GetDefaultRenderTargetGroup() const override { return m_spDefaultTarget; }
    NiRenderTargetGroup* GetCurrentRenderTargetGroup() const override;
    NiShaderDeclaration* CreateShaderDeclaration(std::uint32_t uiEntriesPerStream,
                                                 std::uint32_t uiStreamCount) override;
    void PurgeGeometryData(NiGeometryData* pkData) override;
    void PurgeMaterial(NiMaterialProperty* pkMaterial) override;
    void PurgeEffect(NiDynamicEffect* pkEffect) override;
    void PurgeScreenTexture(NiScreenTexture* pkScreenTexture) override;
    void PurgeSkinPartitionRendererData(NiSkinPartition* pkPartition) override;
    void PurgeSkinInstance(NiSkinInstance* pkSkinInstance) override;
    bool PurgeTexture(NiTexture* pkTexture) override;
    bool PurgeAllTextures(bool bPurgeLocked) override;
    // Each gives the texture a test data object of the texture's size (when
    // it has none) unless m_bCreateTextureData says to refuse.
    bool CreateSourceTextureRendererData(NiSourceTexture* pkTexture) override;
    bool CreateRenderedTextureRendererData(NiRenderedTexture* pkTexture, std::uint32_t uiArgument) override;
    bool CreateSourceCubeMapRendererData(NiSourceCubeMap* pkCubeMap) override;
    bool CreateRenderedCubeMapRendererData(NiRenderedCubeMap* pkCubeMap) override;

protected:
    void OnLock() override;
    void OnUnlock() override;
    bool OnBeginFrame() override;
    bool OnEndFrame() override;
    bool OnDisplayFrame() override;
    void OnClearBuffer(const NiRect<float>* pkRect, std::uint32_t uiClearFlags) override;
    void OnSetCameraData(const NiPoint3& kWorldLoc, const NiPoint3& kWorldDir, const NiPoint3& kWorldUp,
                         const NiPoint3& kWorldRight, const NiFrustum& kFrustum,
                         const NiRect<float>& kPort) override;
    void OnSetScreenSpaceCameraData(const NiRect<float>* pkViewPort) override;
    bool OnBeginUsingRenderTargetGroup(NiRenderTargetGroup* pkTarget, std::uint32_t uiClearFlags) override;
    bool OnEndUsingRenderTargetGroup() override;
    bool OnRenderTriShape(NiGeometry* pkGeometry) override;
    bool OnRenderTriStrips(NiGeometry* pkGeometry) override;

private:
    NiRenderTargetGroup* m_pkCurrentTarget = nullptr;
};
