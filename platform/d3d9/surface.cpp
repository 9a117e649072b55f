#include "platform/d3d9/surface.h"

#include "platform/d3d9/format_table.h"

#include <algorithm>

namespace d3d9 {

namespace {

bool IsLockableLevel(D3DPOOL ePool, DWORD uiUsage) {
    return ePool != D3DPOOL_DEFAULT || (uiUsage & D3DUSAGE_DYNAMIC) != 0;
}

UINT HalveD3D9Size(UINT uiSize) { return std::max<UINT>(uiSize / 2, 1); }

// Byte offset of pixel (x, y) in rows of uiPitch; x and y on block edges for
// compressed formats.
std::size_t D3D9PixelOffset(D3DFORMAT eFormat, UINT uiPitch, UINT uiX, UINT uiY) {
    const FormatInfo* pkInfo = FindFormatInfo(eFormat);
    if (pkInfo->eKind == FormatKind::Compressed) {
        return std::size_t{uiY / 4} * uiPitch + std::size_t{uiX / 4} * pkInfo->uiBits;
    }
    return std::size_t{uiY} * uiPitch + std::size_t{uiX} * (pkInfo->uiBits / 8);
}

}  // namespace

UINT FullMipLevelCount(UINT uiWidth, UINT uiHeight, UINT uiDepth) {
    UINT uiLargest = std::max({uiWidth, uiHeight, uiDepth, 1u});
    UINT uiLevels = 1;
    while (uiLargest > 1) {
        uiLargest /= 2;
        ++uiLevels;
    }
    return uiLevels;
}

IDirect3DSurface9::IDirect3DSurface9(const D3DSURFACE_DESC& kDesc, bool bLockable, ResourceCount kCount)
    : m_kDesc(kDesc),
      m_uiPitch(FormatRowPitch(kDesc.Format, kDesc.Width)),
      m_bLockable(bLockable && !IsDepthFormat(kDesc.Format)),
      m_kCounter(std::move(kCount)) {
    if (IsDepthFormat(kDesc.Format)) {
        m_uiPitch = 0;
        const std::size_t uiPixels = std::size_t{kDesc.Width} * kDesc.Height;
        m_kDepth.assign(uiPixels, 1.0f);
        m_kStencil.assign(uiPixels, 0);
    } else {
        m_kBits.resize(static_cast<std::size_t>(FormatSurfaceBytes(kDesc.Format, kDesc.Width, kDesc.Height)));
    }
}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* pkDesc) const {
    if (!pkDesc) return D3DERR_INVALIDCALL;
    *pkDesc = m_kDesc;
    return D3D_OK;
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* pkLocked, const RECT* pkRect, DWORD) {
    if (!pkLocked) return D3DERR_INVALIDCALL;
    *pkLocked = {};
    if (!m_bLockable || m_bLocked || m_kBits.empty()) return D3DERR_INVALIDCALL;
    RECT kRect{0, 0, static_cast<std::int32_t>(m_kDesc.Width), static_cast<std::int32_t>(m_kDesc.Height)};
    if (pkRect) {
        kRect = *pkRect;
        if (kRect.left < 0 || kRect.top < 0 || kRect.left >= kRect.right || kRect.top >= kRect.bottom ||
            static_cast<UINT>(kRect.right) > m_kDesc.Width ||
            static_cast<UINT>(kRect.bottom) > m_kDesc.Height) {
            return D3DERR_INVALIDCALL;
        }
        if (IsCompressedFormat(m_kDesc.Format) && ((kRect.left | kRect.top) & 3) != 0)
            return D3DERR_INVALIDCALL;
    }
    m_bLocked = true;
    pkLocked->Pitch = static_cast<std::int32_t>(m_uiPitch);
    pkLocked->pBits =
        m_kBits.data() + D3D9PixelOffset(m_kDesc.Format, m_uiPitch, static_cast<UINT>(kRect.left),
                                         static_cast<UINT>(kRect.top));
    return D3D_OK;
}

HRESULT IDirect3DSurface9::UnlockRect() {
    if (!m_bLocked) return D3DERR_INVALIDCALL;
    m_bLocked = false;
    return D3D_OK;
}

IDirect3DTexture9::IDirect3DTexture9(UINT uiWidth, UINT uiHeight, UINT uiLevels, DWORD uiUsage,
                                     D3DFORMAT eFormat, D3DPOOL ePool, ResourceCount kCount)
    : m_kCounter(std::move(kCount)) {
    UINT uiW = std::max<UINT>(uiWidth, 1);
    UINT uiH = std::max<UINT>(uiHeight, 1);
    const UINT uiFull = FullMipLevelCount(uiW, uiH);
    if (uiLevels == 0 || uiLevels > uiFull) uiLevels = uiFull;
    for (UINT i = 0; i < uiLevels; ++i) {
        D3DSURFACE_DESC kDesc;
        kDesc.Format = eFormat;
        kDesc.Usage = uiUsage;
        kDesc.Pool = ePool;
        kDesc.Width = uiW;
        kDesc.Height = uiH;
        m_kLevels.push_back(new IDirect3DSurface9(kDesc, IsLockableLevel(ePool, uiUsage)));
        uiW = HalveD3D9Size(uiW);
        uiH = HalveD3D9Size(uiH);
    }
}

IDirect3DTexture9::~IDirect3DTexture9() {
    for (IDirect3DSurface9* pkLevel : m_kLevels) pkLevel->Release();
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT uiLevel, D3DSURFACE_DESC* pkDesc) const {
    if (uiLevel >= m_kLevels.size()) return D3DERR_INVALIDCALL;
    return m_kLevels[uiLevel]->GetDesc(pkDesc);
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(UINT uiLevel, IDirect3DSurface9** ppkSurface) {
    if (!ppkSurface) return D3DERR_INVALIDCALL;
    *ppkSurface = nullptr;
    if (uiLevel >= m_kLevels.size()) return D3DERR_INVALIDCALL;
    *ppkSurface = SafeAddRef(m_kLevels[uiLevel]);
    return D3D_OK;
}

HRESULT IDirect3DTexture9::LockRect(UINT uiLevel, D3DLOCKED_RECT* pkLocked, const RECT* pkRect,
                                    DWORD uiFlags) {
    if (uiLevel >= m_kLevels.size()) {
        if (pkLocked) *pkLocked = {};
        return D3DERR_INVALIDCALL;
    }
    return m_kLevels[uiLevel]->LockRect(pkLocked, pkRect, uiFlags);
}

HRESULT IDirect3DTexture9::UnlockRect(UINT uiLevel) {
    if (uiLevel >= m_kLevels.size()) return D3DERR_INVALIDCALL;
    return m_kLevels[uiLevel]->UnlockRect();
}

IDirect3DCubeTexture9::IDirect3DCubeTexture9(UINT uiEdge, UINT uiLevels, DWORD uiUsage, D3DFORMAT eFormat,
                                             D3DPOOL ePool, ResourceCount kCount)
    : m_kCounter(std::move(kCount)) {
    uiEdge = std::max<UINT>(uiEdge, 1);
    const UINT uiFull = FullMipLevelCount(uiEdge, uiEdge);
    m_uiLevels = (uiLevels == 0 || uiLevels > uiFull) ? uiFull : uiLevels;
    for (UINT uiFace = 0; uiFace < D3D_CUBE_FACES; ++uiFace) {
        UINT uiSize = uiEdge;
        for (UINT i = 0; i < m_uiLevels; ++i) {
            D3DSURFACE_DESC kDesc;
            kDesc.Format = eFormat;
            kDesc.Usage = uiUsage;
            kDesc.Pool = ePool;
            kDesc.Width = uiSize;
            kDesc.Height = uiSize;
            m_kSurfaces.push_back(new IDirect3DSurface9(kDesc, IsLockableLevel(ePool, uiUsage)));
            uiSize = HalveD3D9Size(uiSize);
        }
    }
}

IDirect3DCubeTexture9::~IDirect3DCubeTexture9() {
    for (IDirect3DSurface9* pkSurface : m_kSurfaces) pkSurface->Release();
}

IDirect3DSurface9* IDirect3DCubeTexture9::Face(UINT uiFace, UINT uiLevel) const {
    if (uiFace >= D3D_CUBE_FACES || uiLevel >= m_uiLevels) return nullptr;
    return m_kSurfaces[std::size_t{uiFace} * m_uiLevels + uiLevel];
}

HRESULT IDirect3DCubeTexture9::GetLevelDesc(UINT uiLevel, D3DSURFACE_DESC* pkDesc) const {
    IDirect3DSurface9* pkSurface = Face(0, uiLevel);
    return pkSurface ? pkSurface->GetDesc(pkDesc) : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DCubeTexture9::GetCubeMapSurface(D3DCUBEMAP_FACES eFace, UINT uiLevel,
                                                 IDirect3DSurface9** ppkSurface) {
    if (!ppkSurface) return D3DERR_INVALIDCALL;
    *ppkSurface = SafeAddRef(Face(eFace, uiLevel));
    return *ppkSurface ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DCubeTexture9::LockRect(D3DCUBEMAP_FACES eFace, UINT uiLevel, D3DLOCKED_RECT* pkLocked,
                                        const RECT* pkRect, DWORD uiFlags) {
    IDirect3DSurface9* pkSurface = Face(eFace, uiLevel);
    if (!pkSurface) {
        if (pkLocked) *pkLocked = {};
        return D3DERR_INVALIDCALL;
    }
    return pkSurface->LockRect(pkLocked, pkRect, uiFlags);
}

HRESULT IDirect3DCubeTexture9::UnlockRect(D3DCUBEMAP_FACES eFace, UINT uiLevel) {
    IDirect3DSurface9* pkSurface = Face(eFace, uiLevel);
    return pkSurface ? pkSurface->UnlockRect() : D3DERR_INVALIDCALL;
}

IDirect3DVolume9::IDirect3DVolume9(const D3DVOLUME_DESC& kDesc, bool bLockable)
    : m_kDesc(kDesc),
      m_uiRowPitch(FormatRowPitch(kDesc.Format, kDesc.Width)),
      m_uiSlicePitch(static_cast<UINT>(FormatSurfaceBytes(kDesc.Format, kDesc.Width, kDesc.Height))),
      m_bLockable(bLockable) {
    m_kBits.resize(std::size_t{m_uiSlicePitch} * kDesc.Depth);
}

HRESULT IDirect3DVolume9::GetDesc(D3DVOLUME_DESC* pkDesc) const {
    if (!pkDesc) return D3DERR_INVALIDCALL;
    *pkDesc = m_kDesc;
    return D3D_OK;
}

HRESULT IDirect3DVolume9::LockBox(D3DLOCKED_BOX* pkLocked, const D3DBOX* pkBox, DWORD) {
    if (!pkLocked) return D3DERR_INVALIDCALL;
    *pkLocked = {};
    if (!m_bLockable || m_bLocked || m_kBits.empty()) return D3DERR_INVALIDCALL;
    D3DBOX kBox{0, 0, m_kDesc.Width, m_kDesc.Height, 0, m_kDesc.Depth};
    if (pkBox) {
        kBox = *pkBox;
        if (kBox.Left >= kBox.Right || kBox.Top >= kBox.Bottom || kBox.Front >= kBox.Back ||
            kBox.Right > m_kDesc.Width || kBox.Bottom > m_kDesc.Height || kBox.Back > m_kDesc.Depth) {
            return D3DERR_INVALIDCALL;
        }
        if (IsCompressedFormat(m_kDesc.Format) && ((kBox.Left | kBox.Top) & 3) != 0)
            return D3DERR_INVALIDCALL;
    }
    m_bLocked = true;
    pkLocked->RowPitch = static_cast<std::int32_t>(m_uiRowPitch);
    pkLocked->SlicePitch = static_cast<std::int32_t>(m_uiSlicePitch);
    pkLocked->pBits = m_kBits.data() + std::size_t{kBox.Front} * m_uiSlicePitch +
                      D3D9PixelOffset(m_kDesc.Format, m_uiRowPitch, kBox.Left, kBox.Top);
    return D3D_OK;
}

HRESULT IDirect3DVolume9::UnlockBox() {
    if (!m_bLocked) return D3DERR_INVALIDCALL;
    m_bLocked = false;
    return D3D_OK;
}

IDirect3DVolumeTexture9::IDirect3DVolumeTexture9(UINT uiWidth, UINT uiHeight, UINT uiDepth, UINT uiLevels,
                                                 DWORD uiUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                                                 ResourceCount kCount)
    : m_kCounter(std::move(kCount)) {
    UINT uiW = std::max<UINT>(uiWidth, 1);
    UINT uiH = std::max<UINT>(uiHeight, 1);
    UINT uiD = std::max<UINT>(uiDepth, 1);
    const UINT uiFull = FullMipLevelCount(uiW, uiH, uiD);
    if (uiLevels == 0 || uiLevels > uiFull) uiLevels = uiFull;
    for (UINT i = 0; i < uiLevels; ++i) {
        D3DVOLUME_DESC kDesc;
        kDesc.Format = eFormat;
        kDesc.Usage = uiUsage;
        kDesc.Pool = ePool;
        kDesc.Width = uiW;
        kDesc.Height = uiH;
        kDesc.Depth = uiD;
        m_kLevels.push_back(new IDirect3DVolume9(kDesc, IsLockableLevel(ePool, uiUsage)));
        uiW = HalveD3D9Size(uiW);
        uiH = HalveD3D9Size(uiH);
        uiD = HalveD3D9Size(uiD);
    }
}

IDirect3DVolumeTexture9::~IDirect3DVolumeTexture9() {
    for (IDirect3DVolume9* pkLevel : m_kLevels) pkLevel->Release();
}

HRESULT IDirect3DVolumeTexture9::GetLevelDesc(UINT uiLevel, D3DVOLUME_DESC* pkDesc) const {
    if (uiLevel >= m_kLevels.size()) return D3DERR_INVALIDCALL;
    return m_kLevels[uiLevel]->GetDesc(pkDesc);
}

HRESULT IDirect3DVolumeTexture9::GetVolumeLevel(UINT uiLevel, IDirect3DVolume9** ppkVolume) {
    if (!ppkVolume) return D3DERR_INVALIDCALL;
    *ppkVolume = SafeAddRef(Level(uiLevel));
    return *ppkVolume ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DVolumeTexture9::LockBox(UINT uiLevel, D3DLOCKED_BOX* pkLocked, const D3DBOX* pkBox,
                                         DWORD uiFlags) {
    if (uiLevel >= m_kLevels.size()) {
        if (pkLocked) *pkLocked = {};
        return D3DERR_INVALIDCALL;
    }
    return m_kLevels[uiLevel]->LockBox(pkLocked, pkBox, uiFlags);
}

HRESULT IDirect3DVolumeTexture9::UnlockBox(UINT uiLevel) {
    if (uiLevel >= m_kLevels.size()) return D3DERR_INVALIDCALL;
    return m_kLevels[uiLevel]->UnlockBox();
}

}  // namespace d3d9
