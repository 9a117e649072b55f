// A cube map whose six faces come from image data: one image file holding
// six faces (or, in older engine object files, six face files or six linked
// images that are combined into one six-face image). The renderer makes the
// cube's device data through its own cube-map creation.
#pragma once

#include "engine/main/source_texture.h"

#include <cstdint>

class NiRenderer;

class NiSourceCubeMap : public NiSourceTexture {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    static constexpr std::uint32_t FACE_NUM = 6;

    ~NiSourceCubeMap() override;

    // Sets the file name (standardised) and its platform name. With precache
    // off nothing more happens. Otherwise the file is read and, when a
    // renderer is given, the renderer makes the cube's data; a refusal
    // destroys the cube map and returns null.
    static NiSourceCubeMap* Create(const char* pcFilename, NiRenderer* pkRenderer,
                                   const FormatPrefs& kPrefs = FormatPrefs());

    // One image of six faces from six one-face images in face order: each
    // must have face 0's width, height, pixel format and level count; null
    // when one is missing or differs.
    static NiPixelData* CombineFaces(NiPixelData* const* ppkFaces);

    // Reads the platform file through the global converter when there is no
    // pixel data; an image that does not have six faces is not kept.
    void LoadFromFile() override;
    void ReleasePixelData() override;
    // The current renderer's cube-map data creation; true without renderer.
    bool CreateRendererData() override;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiSourceCubeMap() = default;

private:
    void LoadOldBinary(NiStream& kStream);
    void LinkOldObject(NiStream& kStream);
};

using NiSourceCubeMapPtr = NiRefPtr<NiSourceCubeMap>;
