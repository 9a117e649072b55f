// Textures the renderer draws into: a 2D render target (one buffer) and a
// cube of six square render targets (one buffer per face). They exist only
// with the renderer's data: creation fails when the renderer refuses.
#pragma once

#include "engine/main/ni_2d_buffer.h"
#include "engine/main/texture.h"

#include <cstdint>

class NiRenderer;

class NiRenderedTexture : public NiTexture {
    NiDeclareRTTI;

public:
    // The argument every caller passes on to the renderer.
    static constexpr std::uint32_t DEFAULT_RENDERER_ARGUMENT = 256;

    ~NiRenderedTexture() override;

    // Null without a renderer. A side that is 0 or not a power of two needs
    // one of the renderer's two non-power-of-two capabilities. The renderer
    // makes the texture's data (with the argument, passed through); when it
    // refuses, the texture is destroyed and null returned.
    static NiRenderedTexture* Create(std::uint32_t uiWidth, std::uint32_t uiHeight, NiRenderer* pkRenderer,
                                     const FormatPrefs& kPrefs = FormatPrefs(),
                                     std::uint32_t uiArgument = DEFAULT_RENDERER_ARGUMENT);

    // The size of the render buffer, 0 without one.
    std::uint32_t GetWidth() const override;
    std::uint32_t GetHeight() const override;
    virtual Ni2DBuffer* GetBuffer() const { return m_spBuffer; }

    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiRenderedTexture() = default;

    Ni2DBufferPtr m_spBuffer;
};

using NiRenderedTexturePtr = NiRefPtr<NiRenderedTexture>;

class NiRenderedCubeMap : public NiRenderedTexture {
    NiDeclareRTTI;

public:
    enum FaceID : std::uint32_t {
        FACE_POS_X = 0,
        FACE_NEG_X = 1,
        FACE_POS_Y = 2,
        FACE_NEG_Y = 3,
        FACE_POS_Z = 4,
        FACE_NEG_Z = 5,
        FACE_NUM = 6,
    };

    // Releases the faces 5 down to 0, then the render buffer.
    ~NiRenderedCubeMap() override;

    // Null without a renderer or unless the size is a non-zero power of two
    // (no capability makes an exception). Six square face buffers of that
    // size; the renderer makes the cube's data or the cube is destroyed.
    static NiRenderedCubeMap* Create(std::uint32_t uiSize, NiRenderer* pkRenderer,
                                     const FormatPrefs& kPrefs = FormatPrefs());

    // The size of face 0, 0 without it.
    std::uint32_t GetWidth() const override;
    std::uint32_t GetHeight() const override;
    // Null for a face past the sixth.
    Ni2DBuffer* GetFaceBuffer(std::uint32_t uiFace) const;
    std::uint32_t GetCurrentCubeFace() const { return m_uiCurrentFace; }
    // False (and nothing changed) for a face past the sixth.
    bool SetCurrentCubeFace(std::uint32_t uiFace);

    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiRenderedCubeMap() = default;

    std::uint32_t m_uiCurrentFace = FACE_POS_X;
    Ni2DBufferPtr m_aspFaceBuffers[FACE_NUM];
};

using NiRenderedCubeMapPtr = NiRefPtr<NiRenderedCubeMap>;
