// The renderer-independent handle of a two-dimensional surface the renderer
// draws into: a back buffer or the surface of a rendered texture. It holds
// only the size and the renderer's own object for the surface; it carries
// nothing of its own in an engine object file.
#pragma once

#include "engine/main/image/pixel_format.h"
#include "engine/main/object.h"

#include <cstdint>

class Ni2DBuffer : public NiObject {
    NiDeclareRTTI;

public:
    // The renderer's object for a buffer. It knows the surface's pixel
    // format, or has none yet.
    class RendererData : public NiObject {
    public:
        // The multisample value a depth buffer matching a buffer without
        // renderer data is made with.
        static constexpr std::uint32_t NO_DATA_MULTISAMPLE = 256;

        ~RendererData() override = default;
        virtual const NiPixelFormat* GetPixelFormat() const = 0;
        // The surface's multisample value, as the renderer made it.
        std::uint32_t GetMultisample() const { return m_uiMultisample; }
        void SetMultisample(std::uint32_t uiMultisample) { m_uiMultisample = uiMultisample; }

    protected:
        RendererData() = default;

        std::uint32_t m_uiMultisample = 0;
    };
    using RendererDataPtr = NiRefPtr<RendererData>;

    Ni2DBuffer() = default;
    ~Ni2DBuffer() override;

    // A buffer of that size without renderer data (rendered textures fill it
    // in later).
    static Ni2DBuffer* Create(std::uint32_t uiWidth, std::uint32_t uiHeight);
    // A buffer of that size holding the renderer data (counted); null, and
    // nothing made, unless the data is given and carries a pixel format.
    static Ni2DBuffer* Create(std::uint32_t uiWidth, std::uint32_t uiHeight, RendererData* pkData);

    std::uint32_t GetWidth() const { return m_uiWidth; }
    std::uint32_t GetHeight() const { return m_uiHeight; }
    // Written by the renderer when it (re)creates the buffer's data.
    void SetSize(std::uint32_t uiWidth, std::uint32_t uiHeight) {
        m_uiWidth = uiWidth;
        m_uiHeight = uiHeight;
    }
    RendererData* GetRendererData() const { return m_spRendererData; }
    void SetRendererData(RendererData* pkData) { m_spRendererData = pkData; }

    // Streaming and equality are the engine object's: nothing of its own is
    // read, linked or written.
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
    RendererDataPtr m_spRendererData;
};

using Ni2DBufferPtr = NiRefPtr<Ni2DBuffer>;
