// The Direct3D 9 data of textures the renderer draws into: a render-target
// texture in the default pool whose level 0 (or each cube face) becomes the
// Direct3D buffer of the texture's render buffer. No placeholders: creation
// fails and the caller decides.
#pragma once

#include "engine/dx9/texture/dx9_texture_data.h"

class NiDX9Renderer;
class NiRenderedTexture;
class NiRenderedCubeMap;

class NiDX9RenderedTextureData : public NiDX9TextureData {
public:
    // The data becomes the texture's renderer data; null (the texture keeps
    // none) when there is no render-target format for the preferences or the
    // device refuses the texture.
    static NiDX9RenderedTextureData* Create(NiRenderedTexture* pkTexture, NiDX9Renderer* pkRenderer);

protected:
    explicit NiDX9RenderedTextureData(NiTexture* pkTexture) : NiDX9TextureData(pkTexture, KIND_RENDERED) {}
};

class NiDX9RenderedCubeMapData : public NiDX9RenderedTextureData {
public:
    // One cube texture of one level (edge = the cube's width); each of the
    // six face buffers gets the buffer data of its face.
    static NiDX9RenderedCubeMapData* Create(NiRenderedCubeMap* pkCubeMap, NiDX9Renderer* pkRenderer);

private:
    explicit NiDX9RenderedCubeMapData(NiTexture* pkTexture) : NiDX9RenderedTextureData(pkTexture) {}
};
