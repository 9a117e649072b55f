// The depth/stencil surface that goes with a render target. Its renderer data
// is made by the renderer.
#pragma once

#include <cstdint>

#include "engine/main/ni_2d_buffer.h"

class NiRenderer;

class NiDepthStencilBuffer : public Ni2DBuffer {
    NiDeclareRTTI;

public:
    // What the depth format is asked to hold.
    static constexpr std::uint32_t MATCHING_DEPTH_BITS = 32;
    static constexpr std::uint32_t MATCHING_STENCIL_BITS = 8;

    // A buffer of that size with renderer data made for the depth format and
    // multisample value; null when the renderer refuses.
    static NiDepthStencilBuffer* Create(std::uint32_t uiWidth, std::uint32_t uiHeight,
                                        const NiPixelFormat* pkDepthFormat, std::uint32_t uiMultisample);
    // A buffer wrapping renderer data that exists (counted); null without data.
    static NiDepthStencilBuffer* Create(std::uint32_t uiWidth, std::uint32_t uiHeight, RendererData* pkData);
    // A buffer of the colour buffer's size in the renderer's closest
    // depth-stencil format for it; null when either is null, when the
    // renderer has no such format or it is not a depth-stencil format.
    static NiDepthStencilBuffer* CreateMatching(Ni2DBuffer* pkColorBuffer, NiRenderer* pkRenderer);

    // True when renderer data exists or no renderer does; else the current
    // renderer's answer.
    virtual bool CreateRendererData(const NiPixelFormat* pkDepthFormat, std::uint32_t uiMultisample);

protected:
    NiDepthStencilBuffer() = default;
};

using NiDepthStencilBufferPtr = NiRefPtr<NiDepthStencilBuffer>;
