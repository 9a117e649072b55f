// The renderer-independent half of the engine's renderer: the frame protocol
// (begin, end, present; on- and off-screen frames), the rules for drawing
// into one render-target group at a time, the recursive renderer lock, the
// hand-over of camera data, the current property and effect state of the
// geometry being drawn, and the default material. The concrete renderer
// derives from it and supplies the renderer-specific work through the
// virtual operations (the frame and target hooks are named On...).
//
// Exactly one renderer exists at a time: the constructor makes it the
// current renderer, the destructor forgets it.
#pragma once

#include "engine/main/ni_color.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_rect.h"
#include "engine/main/object.h"
#include "engine/main/texture.h"
#include "engine/system/critical_section.h"

#include <cstdint>

class NiAccumulator;
class NiCamera;
class NiDepthStencilBuffer;
class NiPixelFormat;
class NiDynamicEffect;
class NiDynamicTexture;
class NiEffectState;
class NiFrustum;
class NiGeometry;
class NiGeometryData;
class NiMaterial;
class NiMaterialProperty;
class NiPropertyState;
class NiRenderedCubeMap;
class NiRenderedTexture;
class NiRenderTargetGroup;
class NiScreenTexture;
class NiShader;
class NiShaderDeclaration;
class NiSkinInstance;
class NiSkinPartition;
class NiSourceCubeMap;
class NiSourceTexture;
class NiTexture;

class NiRenderer : public NiObject {
    NiDeclareRTTI;

public:
    // Frame states.
    enum FrameState : std::uint32_t {
        FRAMESTATE_OUTSIDE_FRAME = 0,
        FRAMESTATE_INSIDE_FRAME = 1,
        FRAMESTATE_INSIDE_OFFSCREEN_FRAME = 2,
        FRAMESTATE_WAITING_FOR_DISPLAY = 3,
    };

    // Buffer flags of ClearBuffer and BeginUsingRenderTargetGroup.
    static constexpr std::uint32_t CLEAR_NONE = 0;
    static constexpr std::uint32_t CLEAR_BACKBUFFER = 1;
    static constexpr std::uint32_t CLEAR_STENCIL = 2;
    static constexpr std::uint32_t CLEAR_ZBUFFER = 4;
    static constexpr std::uint32_t CLEAR_ALL = 7;

    // Capability flag: the device blends four or more matrices per vertex.
    static constexpr std::uint32_t CAPS_HW_SKINNING = 0x2;
    // Capability flags: textures whose sides are not powers of two are
    // allowed under conditions / without restriction.
    static constexpr std::uint32_t CAPS_NONPOW2_CONDITIONAL_TEXT = 0x4;
    static constexpr std::uint32_t CAPS_NONPOW2_TEXT = 0x8;

    ~NiRenderer() override;

    // The current renderer, or null before one exists and after it is gone.
    static NiRenderer* GetRenderer() { return ms_pkRenderer; }

    // ---- frame protocol; every call out of order answers false and
    // changes nothing
    bool BeginFrame();
    bool EndFrame();
    bool DisplayFrame();
    bool BeginOffScreenFrame();
    bool EndOffScreenFrame();
    bool IsFrameState(std::uint32_t uiState) const { return m_eFrameState == uiState; }
    std::uint32_t GetFrameState() const { return m_eFrameState; }
    // Frames presented successfully.
    std::uint32_t GetFrameCount() const { return m_uiFrameCount; }

    // ---- render-target groups (inside a frame, one at a time). Beginning
    // takes the renderer lock; ending releases it.
    bool BeginUsingRenderTargetGroup(NiRenderTargetGroup* pkTarget, std::uint32_t uiClearFlags);
    bool EndUsingRenderTargetGroup();
    bool IsRenderTargetGroupActive() const { return m_bRenderTargetGroupActive; }
    // These do nothing unless a group is active in a frame. A null rectangle
    // means the whole target.
    void ClearBuffer(const NiRect<float>* pkRect, std::uint32_t uiClearFlags);
    void SetCameraData(const NiCamera* pkCamera);
    // The camera's frame and frustum with another viewport (render views that
    // draw with a viewport other than the camera's).
    void SetCameraData(const NiCamera* pkCamera, const NiRect<float>& kPort);
    // The same hand-over from explicit camera axes.
    void SetCameraData(const NiPoint3& kWorldLoc, const NiPoint3& kWorldDir, const NiPoint3& kWorldUp,
                       const NiPoint3& kWorldRight, const NiFrustum& kFrustum, const NiRect<float>& kPort);
    void SetScreenSpaceCameraData(const NiRect<float>* pkViewPort = nullptr);

    // ---- the recursive renderer lock and the second (resource) lock, always
    // taken after the renderer lock
    void AcquireRendererLock();
    // Releases once; a thread that does not hold the lock changes nothing.
    void ReleaseRendererLock();
    void AcquireBothLocks();
    void ReleaseBothLocks();
    // Thread id holding the renderer lock (0 when free) and its recursion.
    std::uint32_t GetRendererLockOwner() const { return m_kRendererLock.GetOwningThreadID(); }
    std::uint32_t GetRendererLockCount() const { return m_kRendererLock.GetCurrentLockCount(); }

    // ---- state of the geometry being drawn
    virtual void SetCurrentStates(NiPropertyState* pkProperties, NiEffectState* pkEffects);
    NiPropertyState* GetCurrentPropertyState() const { return m_pkCurrProp; }
    NiEffectState* GetCurrentEffectState() const { return m_pkCurrEffects; }

    // ---- default material
    NiMaterial* GetDefaultMaterial() const { return m_spDefaultMaterial; }
    NiMaterial* GetInitialDefaultMaterial() const { return m_spInitialDefaultMaterial; }
    void SetDefaultMaterial(NiMaterial* pkMaterial);
    // Makes the default material the geometry's active material; the
    // geometry's answer.
    virtual bool ApplyDefaultMaterial(NiGeometry* pkGeometry);
    // The creator of the initial default material (the standard material);
    // the materials module installs it. Without one the renderer starts
    // without a default material.
    using DefaultMaterialCreator = NiMaterial* (*)();
    static void SetDefaultMaterialCreator(DefaultMaterialCreator pfnCreate) {
        ms_pfnCreateDefaultMaterial = pfnCreate;
    }

    // ---- the shader used when an object's own cannot be used (counted; null
    // is ignored)
    NiShader* GetErrorShader() const { return m_spErrorShader; }
    void SetErrorShader(NiShader* pkShader);

    // ---- geometry draw entry points: record the geometry's property and
    // effect state as current and hand it to the renderer's draw of its
    // family
    virtual bool RenderTriShape(NiGeometry* pkGeometry);
    virtual bool RenderTriStrips(NiGeometry* pkGeometry);
    virtual void RenderPoints(NiGeometry* pkGeometry) = 0;
    virtual void RenderLines(NiGeometry* pkGeometry) = 0;
    virtual void RenderScreenTexture(NiScreenTexture* pkScreenTexture) = 0;

    // ---- the colour clears fill the back buffer with; the base keeps it
    // as given, a concrete renderer may store it in its own form
    virtual void SetBackgroundColor(const NiColorA& kColor) { m_kBackgroundColor = kColor; }
    virtual void GetBackgroundColor(NiColorA& kColor) const { kColor = m_kBackgroundColor; }

    // ---- the accumulator that sorts and draws geometry arrays handed over
    // by the frame drawing (counted; may be null: geometry is drawn at once)
    NiAccumulator* GetSorter() const;
    void SetSorter(NiAccumulator* pkAccumulator);

    // ---- renderer-specific queries
    virtual std::uint32_t GetFlags() const = 0;
    virtual NiRenderTargetGroup* GetDefaultRenderTargetGroup() const = 0;
    virtual NiRenderTargetGroup* GetCurrentRenderTargetGroup() const = 0;
    virtual NiShaderDeclaration* CreateShaderDeclaration(std::uint32_t uiEntriesPerStream,
                                                         std::uint32_t uiStreamCount) = 0;

    // ---- texture renderer data: the renderer makes its data for the texture
    // (and keeps it as the texture's renderer data); false when it refuses.
    // The argument of rendered textures is passed through unchanged.
    virtual bool CreateSourceTextureRendererData(NiSourceTexture* pkTexture) = 0;
    virtual bool CreateRenderedTextureRendererData(NiRenderedTexture* pkTexture,
                                                   std::uint32_t uiArgument) = 0;
    virtual bool CreateSourceCubeMapRendererData(NiSourceCubeMap* pkCubeMap) = 0;
    virtual bool CreateRenderedCubeMapRendererData(NiRenderedCubeMap* pkCubeMap) = 0;
    // The data of a texture the application rewrites; refused by default.
    virtual bool CreateDynamicTextureRendererData(NiDynamicTexture*) { return false; }
    // Locks a dynamic texture's data for writing: the first texel and the row
    // pitch in bytes. Renderers without dynamic textures refuse (null).
    virtual void* LockDynamicTexture(NiTexture::RendererData* pkData, int& iPitch) { return nullptr; }
    virtual bool UnLockDynamicTexture(NiTexture::RendererData* pkData) { return false; }
    // Depth-stencil buffers: the renderer's format closest to what is asked
    // for a colour format (null: the renderer has none), and its data for a
    // buffer. Renderers without depth buffers of their own refuse both.
    virtual const NiPixelFormat* FindClosestDepthStencilFormat(const NiPixelFormat* pkFrontBufferFormat,
                                                               std::uint32_t uiDepthBits,
                                                               std::uint32_t uiStencilBits) const {
        return nullptr;
    }
    virtual bool CreateDepthStencilRendererData(NiDepthStencilBuffer* pkBuffer, const NiPixelFormat* pkFormat,
                                                std::uint32_t uiMultisample) {
        return false;
    }

    // ---- purges: the renderer drops what it keeps for an object (called
    // when the object dies or the scene asks for it)
    virtual void PurgeGeometryData(NiGeometryData* pkData) = 0;
    virtual void PurgeMaterial(NiMaterialProperty* pkMaterial) = 0;
    virtual void PurgeEffect(NiDynamicEffect* pkEffect) = 0;
    virtual void PurgeScreenTexture(NiScreenTexture* pkScreenTexture) = 0;
    virtual void PurgeSkinPartitionRendererData(NiSkinPartition* pkPartition) = 0;
    virtual void PurgeSkinInstance(NiSkinInstance* pkSkinInstance) = 0;
    virtual bool PurgeTexture(NiTexture* pkTexture) = 0;
    virtual bool PurgeAllTextures(bool bPurgeLocked) = 0;

    // Set around each shadow click: whether shadow casters are drawn with
    // their back faces. Renderers without shadow support ignore it.
    virtual void SetRenderShadowCasterBackfaces(bool bBackfaces) {}

    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiRenderer();

    // Run when the renderer lock is first taken / finally released.
    virtual void OnLock() {}
    virtual void OnUnlock() {}
    virtual bool OnBeginFrame() = 0;
    virtual bool OnEndFrame() = 0;
    virtual bool OnDisplayFrame() = 0;
    virtual void OnClearBuffer(const NiRect<float>* pkRect, std::uint32_t uiClearFlags) = 0;
    virtual void OnSetCameraData(const NiPoint3& kWorldLoc, const NiPoint3& kWorldDir,
                                 const NiPoint3& kWorldUp, const NiPoint3& kWorldRight,
                                 const NiFrustum& kFrustum, const NiRect<float>& kPort) = 0;
    virtual void OnSetScreenSpaceCameraData(const NiRect<float>* pkViewPort) = 0;
    virtual bool OnBeginUsingRenderTargetGroup(NiRenderTargetGroup* pkTarget, std::uint32_t uiClearFlags) = 0;
    virtual bool OnEndUsingRenderTargetGroup() = 0;
    virtual bool OnRenderTriShape(NiGeometry* pkGeometry) = 0;
    virtual bool OnRenderTriStrips(NiGeometry* pkGeometry) = 0;

    // The second and third locks, for the concrete renderer's resources.
    NiTrackedCriticalSection& GetResourceLock() { return m_kResourceLock; }
    NiTrackedCriticalSection& GetThirdLock() { return m_kThirdLock; }

    NiPropertyState* m_pkCurrProp = nullptr;
    NiEffectState* m_pkCurrEffects = nullptr;
    NiRefPtr<NiMaterial> m_spInitialDefaultMaterial;
    NiRefPtr<NiMaterial> m_spDefaultMaterial;
    NiRefPtr<NiShader> m_spErrorShader;
    NiRefPtr<NiAccumulator> m_spAccumulator;
    NiColorA m_kBackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};

private:
    // Leaves the outside state for the given inside state when the renderer
    // begins its frame.
    bool BeginFrameAs(std::uint32_t uiInsideState);
    // In an on-screen or off-screen frame.
    bool IsInsideFrame() const;
    // In a frame with a render-target group in use: draws and camera changes
    // reach the renderer only then.
    bool IsDrawing() const;

    NiTrackedCriticalSection m_kRendererLock;
    NiTrackedCriticalSection m_kResourceLock;
    NiTrackedCriticalSection m_kThirdLock;
    bool m_bRenderTargetGroupActive = false;
    std::uint32_t m_eFrameState = FRAMESTATE_OUTSIDE_FRAME;
    std::uint32_t m_uiFrameCount = 0;

    static NiRenderer* ms_pkRenderer;
    static DefaultMaterialCreator ms_pfnCreateDefaultMaterial;
};

using NiRendererPtr = NiRefPtr<NiRenderer>;
