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

class NiDynamicTexture;

// A texture the application rewrites: with the device's dynamic-texture
// support one dynamic default-pool texture; without, a plain default-pool
// texture and a system-memory companion of the same size and format that
// the application locks.
class NiDX9DynamicTextureData : public NiDX9TextureData {
public:
    // Null (the texture keeps no data) for a texture whose creation flag is
    // set, without a texture format for its preferences, or when the device
    // refuses a texture.
    static NiDX9DynamicTextureData* Create(NiDynamicTexture* pkTexture, NiDX9Renderer* pkRenderer);
    ~NiDX9DynamicTextureData() override;

    d3d9::IDirect3DTexture9* GetSystemMemoryTexture() const { return m_pkSystemMemoryTexture; }
    bool IsLocked() const { return m_bLocked; }
    void SetLocked(bool bLocked) { m_bLocked = bLocked; }

private:
    explicit NiDX9DynamicTextureData(NiTexture* pkTexture) : NiDX9TextureData(pkTexture, KIND_DYNAMIC) {}

    d3d9::IDirect3DTexture9* m_pkSystemMemoryTexture = nullptr;
    bool m_bLocked = false;
};
