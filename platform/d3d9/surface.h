// Surfaces and textures of the headless device. A surface keeps its pixels in
// memory (rows of the format's pitch, no padding; rows of 4 x 4 blocks for
// compressed formats) so that locks, copies and screenshots see real bytes.
// Depth surfaces keep a float depth and a stencil byte per pixel instead.
// A texture owns one surface per mipmap level.
#pragma once

#include "platform/d3d9/resource_counter.h"
#include "platform/d3d9/unknown.h"

#include <vector>

namespace d3d9 {

class IDirect3DSurface9 : public Unknown {
public:
    // bLockable false: LockRect is refused (default-pool textures without
    // dynamic usage, depth buffers, back buffers not made lockable).
    explicit IDirect3DSurface9(const D3DSURFACE_DESC& kDesc, bool bLockable = true,
                               ResourceCount kCount = {});

    HRESULT GetDesc(D3DSURFACE_DESC* pkDesc) const;
    // A null rectangle locks the whole surface. The rectangle must lie inside
    // the surface, not be empty, and start on a block edge for compressed
    // formats. The pitch is the bytes of one row (of blocks).
    HRESULT LockRect(D3DLOCKED_RECT* pkLocked, const RECT* pkRect, DWORD uiFlags);
    HRESULT UnlockRect();

    const D3DSURFACE_DESC& Desc() const { return m_kDesc; }
    UINT GetPitch() const { return m_uiPitch; }
    bool IsLocked() const { return m_bLocked; }
    bool IsLockable() const { return m_bLockable; }
    std::vector<std::uint8_t>& GetBits() { return m_kBits; }
    const std::vector<std::uint8_t>& GetBits() const { return m_kBits; }
    std::vector<float>& GetDepth() { return m_kDepth; }
    const std::vector<float>& GetDepth() const { return m_kDepth; }
    std::vector<std::uint8_t>& GetStencil() { return m_kStencil; }
    const std::vector<std::uint8_t>& GetStencil() const { return m_kStencil; }

private:
    D3DSURFACE_DESC m_kDesc;
    UINT m_uiPitch;
    bool m_bLockable;
    bool m_bLocked = false;
    std::vector<std::uint8_t> m_kBits;
    std::vector<float> m_kDepth;
    std::vector<std::uint8_t> m_kStencil;
    ResourceCounter m_kCounter;
};

// What SetTexture binds: any kind of texture.
class IDirect3DBaseTexture9 : public Unknown {
public:
    virtual D3DRESOURCETYPE GetType() const = 0;
    virtual DWORD GetLevelCount() const = 0;
};

// Levels 0 asks for the full chain: the number of halvings down to 1 x 1 x 1.
UINT FullMipLevelCount(UINT uiWidth, UINT uiHeight, UINT uiDepth = 1);

class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    IDirect3DTexture9(UINT uiWidth, UINT uiHeight, UINT uiLevels, DWORD uiUsage, D3DFORMAT eFormat,
                      D3DPOOL ePool, ResourceCount kCount = {});
    ~IDirect3DTexture9() override;

    D3DRESOURCETYPE GetType() const override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() const override { return static_cast<DWORD>(m_kLevels.size()); }
    HRESULT GetLevelDesc(UINT uiLevel, D3DSURFACE_DESC* pkDesc) const;
    // The level's surface, add-referenced for the caller.
    HRESULT GetSurfaceLevel(UINT uiLevel, IDirect3DSurface9** ppkSurface);
    HRESULT LockRect(UINT uiLevel, D3DLOCKED_RECT* pkLocked, const RECT* pkRect, DWORD uiFlags);
    HRESULT UnlockRect(UINT uiLevel);

    // The level's surface, not add-referenced (null past the last level).
    IDirect3DSurface9* Level(UINT uiLevel) const {
        return uiLevel < m_kLevels.size() ? m_kLevels[uiLevel] : nullptr;
    }

private:
    std::vector<IDirect3DSurface9*> m_kLevels;
    ResourceCounter m_kCounter;
};

class IDirect3DCubeTexture9 : public IDirect3DBaseTexture9 {
public:
    IDirect3DCubeTexture9(UINT uiEdge, UINT uiLevels, DWORD uiUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                          ResourceCount kCount = {});
    ~IDirect3DCubeTexture9() override;

    D3DRESOURCETYPE GetType() const override { return D3DRTYPE_CUBETEXTURE; }
    DWORD GetLevelCount() const override { return m_uiLevels; }
    HRESULT GetLevelDesc(UINT uiLevel, D3DSURFACE_DESC* pkDesc) const;
    HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES eFace, UINT uiLevel, IDirect3DSurface9** ppkSurface);
    HRESULT LockRect(D3DCUBEMAP_FACES eFace, UINT uiLevel, D3DLOCKED_RECT* pkLocked, const RECT* pkRect,
                     DWORD uiFlags);
    HRESULT UnlockRect(D3DCUBEMAP_FACES eFace, UINT uiLevel);

    IDirect3DSurface9* Face(UINT uiFace, UINT uiLevel) const;

private:
    UINT m_uiLevels = 0;
    // Face-major: face f, level l at f x levels + l.
    std::vector<IDirect3DSurface9*> m_kSurfaces;
    ResourceCounter m_kCounter;
};

// One mipmap level of a volume texture: slices of rows.
class IDirect3DVolume9 : public Unknown {
public:
    explicit IDirect3DVolume9(const D3DVOLUME_DESC& kDesc, bool bLockable);

    HRESULT GetDesc(D3DVOLUME_DESC* pkDesc) const;
    // A null box locks the whole volume; a box must lie inside it, not be
    // empty, and start on a block edge for compressed formats.
    HRESULT LockBox(D3DLOCKED_BOX* pkLocked, const D3DBOX* pkBox, DWORD uiFlags);
    HRESULT UnlockBox();

    UINT GetRowPitch() const { return m_uiRowPitch; }
    UINT GetSlicePitch() const { return m_uiSlicePitch; }
    const std::vector<std::uint8_t>& GetBits() const { return m_kBits; }
    std::vector<std::uint8_t>& GetBits() { return m_kBits; }

private:
    D3DVOLUME_DESC m_kDesc;
    UINT m_uiRowPitch;
    UINT m_uiSlicePitch;
    bool m_bLockable;
    bool m_bLocked = false;
    std::vector<std::uint8_t> m_kBits;
};

class IDirect3DVolumeTexture9 : public IDirect3DBaseTexture9 {
public:
    IDirect3DVolumeTexture9(UINT uiWidth, UINT uiHeight, UINT uiDepth, UINT uiLevels, DWORD uiUsage,
                            D3DFORMAT eFormat, D3DPOOL ePool, ResourceCount kCount = {});
    ~IDirect3DVolumeTexture9() override;

    D3DRESOURCETYPE GetType() const override { return D3DRTYPE_VOLUMETEXTURE; }
    DWORD GetLevelCount() const override { return static_cast<DWORD>(m_kLevels.size()); }
    HRESULT GetLevelDesc(UINT uiLevel, D3DVOLUME_DESC* pkDesc) const;
    HRESULT GetVolumeLevel(UINT uiLevel, IDirect3DVolume9** ppkVolume);
    HRESULT LockBox(UINT uiLevel, D3DLOCKED_BOX* pkLocked, const D3DBOX* pkBox, DWORD uiFlags);
    HRESULT UnlockBox(UINT uiLevel);

    IDirect3DVolume9* Level(UINT uiLevel) const {
        return uiLevel < m_kLevels.size() ? m_kLevels[uiLevel] : nullptr;
    }

private:
    std::vector<IDirect3DVolume9*> m_kLevels;
    ResourceCounter m_kCounter;
};

}  // namespace d3d9
