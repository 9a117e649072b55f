// A render click is one drawing pass into one render-target group with one
// viewport. The view render click draws a list of render views: each view
// sets up its camera and computes its visible set (once per frame id), a
// render-list processor decides what is drawn, and the click keeps the
// statistics of its last draw. The shadow render click draws a shadow map
// for a shadow generator.
#pragma once

#include "engine/main/culling_process.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_rect.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/render_list_processor.h"
#include "engine/main/render_target_group.h"
#include "engine/main/render_view.h"
#include "engine/main/rtti.h"
#include "engine/main/shared_string.h"
#include "engine/main/tpointer_list.h"

#include <cstdint>

class NiRenderer;
class NiShadowGenerator;

class NiRenderClick : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;

    // Flag bits.
    static constexpr std::uint16_t FLAG_BIT0 = 0x0001;
    static constexpr std::uint16_t FLAG_BIT1 = 0x0002;
    static constexpr std::uint16_t FLAG_BIT2 = 0x0004;

    ~NiRenderClick() override = default;

    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    // Statistics of the last draw.
    virtual std::uint32_t GetNumObjectsDrawn() const = 0;
    virtual float GetCullTime() const = 0;
    virtual float GetRenderTime() const = 0;
    virtual void Draw(std::uint32_t uiFrameID) = 0;

    // Called before the click draws; false skips the click entirely.
    using PreProcessCallback = bool (*)(NiRenderClick* pkClick, void* pvData);
    // Called after the click drew.
    using PostProcessCallback = void (*)(NiRenderClick* pkClick, void* pvData);
    void SetPreProcessingCallback(PreProcessCallback pfnCallback, void* pvData) {
        m_pfnPreProcessing = pfnCallback;
        m_pvPreProcessingData = pvData;
    }
    void SetPostProcessingCallback(PostProcessCallback pfnCallback, void* pvData) {
        m_pfnPostProcessing = pfnCallback;
        m_pvPostProcessingData = pvData;
    }

    // One pass of the click on the current renderer: the pre-processing
    // callback, the switch to the click's group (null: the renderer's
    // default) or the clear of the current one with the click's background
    // colour (flag bit 1: the renderer's colour; bit 2: the click's colour,
    // left set; neither: the click's colour, the renderer's restored after),
    // Draw, then the post-processing callback. Without a renderer only the
    // callbacks and Draw run.
    void Render(std::uint32_t uiFrameID);

    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlagBit1(bool bSet);
    NiRenderTargetGroup* GetTargetGroup() const { return m_spRenderTargetGroup; }
    void SetTargetGroup(NiRenderTargetGroup* pkGroup) { m_spRenderTargetGroup = pkGroup; }
    const NiRect<float>& GetViewport() const { return m_kViewport; }
    void SetViewport(const NiRect<float>& kViewport) { m_kViewport = kViewport; }
    std::uint32_t GetClearFlags() const { return m_uiClearFlags; }
    // Colour, stencil and depth (7), or none (0).
    void SetClearAll(bool bClearAll);
    const NiColorA& GetBackgroundColor() const { return m_kBackgroundColor; }
    void SetBackgroundColor(const NiColorA& kColor) { m_kBackgroundColor = kColor; }
    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }

    // The process-wide default name "Render Click" (made at library start-up).
    static const NiSharedString& GetDefaultName();

protected:
    NiRenderClick();

    std::uint16_t m_usFlags = FLAG_BIT0 | FLAG_BIT1;
    NiRenderTargetGroupPtr m_spRenderTargetGroup;
    NiRect<float> m_kViewport{0.0f, 1.0f, 1.0f, 0.0f};
    std::uint32_t m_uiClearFlags = 0;
    NiColorA m_kBackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    NiSharedString m_kName;
    PreProcessCallback m_pfnPreProcessing = nullptr;
    void* m_pvPreProcessingData = nullptr;
    PostProcessCallback m_pfnPostProcessing = nullptr;
    void* m_pvPostProcessingData = nullptr;

private:
    // Clears the current group (pkBegin null) or begins pkBegin, inside the
    // colour handling the flags ask for.
    void ClearOrBeginWithClickColor(NiRenderer* pkRenderer, NiRenderTargetGroup* pkBegin, bool bBegin);
};

using NiRenderClickPtr = NiRefPtr<NiRenderClick>;

class NiViewRenderClick : public NiRenderClick {
public:
    static const NiRTTI ms_RTTI;

    NiViewRenderClick() = default;
    ~NiViewRenderClick() override;

    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }
    std::uint32_t GetNumObjectsDrawn() const override { return m_uiNumObjectsDrawn; }
    float GetCullTime() const override { return m_fCullTime; }
    float GetRenderTime() const override { return m_fRenderTime; }
    // Draws every view in list order: camera set-up, the visible set (kept
    // when the view was culled for this frame id already), the processor's
    // choice drawn on the current renderer. Without views nothing happens.
    void Draw(std::uint32_t uiFrameID) override;

    // Appends the view (counted).
    void AddRenderView(NiRenderView* pkView);
    const NiTPointerList<NiRenderViewPtr>& GetRenderViews() const { return m_kRenderViews; }
    // Counted; the processor data becomes null. Null means the default
    // processor.
    void SetProcessor(NiRenderListProcessor* pkProcessor);
    NiRenderListProcessor* GetProcessor() const { return m_spProcessor; }
    void* GetProcessorData() const { return m_pvProcessorData; }
    void SetProcessorData(void* pvData) { m_pvProcessorData = pvData; }

protected:
    NiTPointerList<NiRenderViewPtr> m_kRenderViews;
    NiRenderListProcessorPtr m_spProcessor;
    void* m_pvProcessorData = nullptr;
    NiVisibleArray m_kProcessedObjects{0, 4};
    std::uint32_t m_uiNumObjectsDrawn = 0;
    float m_fCullTime = 0.0f;
    float m_fRenderTime = 0.0f;
};

using NiViewRenderClickPtr = NiRefPtr<NiViewRenderClick>;

class NiShadowRenderClick : public NiViewRenderClick {
public:
    static const NiRTTI ms_RTTI;
    // Flag byte: the shadow map still has to be drawn.
    static constexpr std::uint8_t NEEDS_RENDER = 0x10;

    NiShadowRenderClick();

    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }
    // Tells the renderer whether the generator draws casters' back faces,
    // draws as a view render click, then clears the needs-render bit.
    void Draw(std::uint32_t uiFrameID) override;

    NiShadowGenerator* GetGenerator() const { return m_pkGenerator; }
    void SetGenerator(NiShadowGenerator* pkGenerator) { m_pkGenerator = pkGenerator; }
    bool GetNeedsRender() const { return (m_ucShadowFlags & NEEDS_RENDER) != 0; }
    void SetNeedsRender(bool bNeeds);

protected:
    NiShadowGenerator* m_pkGenerator = nullptr;
    std::uint8_t m_ucShadowFlags = NEEDS_RENDER;
};

using NiShadowRenderClickPtr = NiRefPtr<NiShadowRenderClick>;
