// The pixel operations of the device, exact in memory: Clear, StretchRect,
// UpdateTexture and GetRenderTargetData.
#include "platform/d3d9/device.h"
#include "platform/d3d9/format_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace d3d9 {

namespace {

RECT D3D9WholeRect(const IDirect3DSurface9& kSurface) {
    return {0, 0, static_cast<std::int32_t>(kSurface.Desc().Width),
            static_cast<std::int32_t>(kSurface.Desc().Height)};
}

bool D3D9RectInside(const RECT& kRect, const IDirect3DSurface9& kSurface) {
    return kRect.left >= 0 && kRect.top >= 0 && kRect.left < kRect.right && kRect.top < kRect.bottom &&
           static_cast<UINT>(kRect.right) <= kSurface.Desc().Width &&
           static_cast<UINT>(kRect.bottom) <= kSurface.Desc().Height;
}

RECT D3D9Intersect(const RECT& kA, const RECT& kB) {
    return {std::max(kA.left, kB.left), std::max(kA.top, kB.top), std::min(kA.right, kB.right),
            std::min(kA.bottom, kB.bottom)};
}

std::uint8_t* D3D9PixelAt(IDirect3DSurface9& kSurface, UINT uiX, UINT uiY) {
    return kSurface.GetBits().data() + std::size_t{uiY} * kSurface.GetPitch() +
           std::size_t{uiX} * FormatBytesPerPixel(kSurface.Desc().Format);
}

D3DCOLOR D3D9ReadAt(const IDirect3DSurface9& kSurface, UINT uiX, UINT uiY) {
    const std::uint8_t* pucPixel = kSurface.GetBits().data() + std::size_t{uiY} * kSurface.GetPitch() +
                                   std::size_t{uiX} * FormatBytesPerPixel(kSurface.Desc().Format);
    return ReadPixelARGB(kSurface.Desc().Format, pucPixel);
}

// Blends two 0xAARRGGBB colours channel by channel.
D3DCOLOR D3D9Lerp(D3DCOLOR uiA, D3DCOLOR uiB, float fT) {
    D3DCOLOR uiOut = 0;
    for (int iShift = 0; iShift < 32; iShift += 8) {
        const float fA = static_cast<float>((uiA >> iShift) & 0xFF);
        const float fB = static_cast<float>((uiB >> iShift) & 0xFF);
        const auto uiC = static_cast<std::uint32_t>(std::lround(fA + (fB - fA) * fT));
        uiOut |= std::min<std::uint32_t>(uiC, 255) << iShift;
    }
    return uiOut;
}

bool D3D9SameSize(const D3DSURFACE_DESC& kA, const D3DSURFACE_DESC& kB) {
    return kA.Width == kB.Width && kA.Height == kB.Height && kA.Format == kB.Format;
}

bool D3D9CopySurfaceBits(const IDirect3DSurface9* pkSource, IDirect3DSurface9* pkDest) {
    if (!pkSource || !pkDest || !D3D9SameSize(pkSource->Desc(), pkDest->Desc()) || pkSource->IsLocked() ||
        pkDest->IsLocked()) {
        return false;
    }
    pkDest->GetBits() = pkSource->GetBits();
    return true;
}

}  // namespace

HRESULT IDirect3DDevice9::Clear(DWORD uiCount, const D3DRECT* pkRects, DWORD uiFlags, D3DCOLOR uiColor,
                                float fZ, DWORD uiStencil) {
    if (const HRESULT hEnter = Enter(DeviceCall::Clear); FAILED(hEnter)) return hEnter;
    const DWORD uiKnown = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
    if ((uiFlags & uiKnown) == 0 || (uiFlags & ~uiKnown) != 0 || (uiCount != 0 && !pkRects)) {
        return D3DERR_INVALIDCALL;
    }
    if ((uiFlags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !m_pkDepthStencil) return D3DERR_INVALIDCALL;
    if ((uiFlags & D3DCLEAR_STENCIL) && m_pkDepthStencil->Desc().Format != D3DFMT_D24S8 &&
        m_pkDepthStencil->Desc().Format != D3DFMT_D15S1 &&
        m_pkDepthStencil->Desc().Format != D3DFMT_D24X4S4) {
        return D3DERR_INVALIDCALL;
    }
    if (fZ < 0.0f || fZ > 1.0f || std::isnan(fZ)) return D3DERR_INVALIDCALL;
    m_kLastClear = {uiCount, uiFlags, uiColor, fZ, uiStencil};

    const RECT kViewport{static_cast<std::int32_t>(m_kViewport.X), static_cast<std::int32_t>(m_kViewport.Y),
                         static_cast<std::int32_t>(m_kViewport.X + m_kViewport.Width),
                         static_cast<std::int32_t>(m_kViewport.Y + m_kViewport.Height)};
    std::vector<RECT> kRects;
    if (uiCount == 0) {
        kRects.push_back(kViewport);
    } else {
        for (DWORD i = 0; i < uiCount; ++i)
            kRects.push_back({pkRects[i].x1, pkRects[i].y1, pkRects[i].x2, pkRects[i].y2});
    }
    IDirect3DSurface9* pkTarget = m_apkRenderTargets[0];
    const bool bColour = (uiFlags & D3DCLEAR_TARGET) && pkTarget && CanConvertPixels(pkTarget->Desc().Format);
    std::uint8_t aucPixel[4] = {};
    if (bColour) WritePixelARGB(pkTarget->Desc().Format, uiColor, aucPixel);
    for (const RECT& kGiven : kRects) {
        RECT kRect = D3D9Intersect(kGiven, kViewport);
        if (pkTarget) kRect = D3D9Intersect(kRect, D3D9WholeRect(*pkTarget));
        if (kRect.left >= kRect.right || kRect.top >= kRect.bottom) continue;
        if (bColour) {
            const UINT uiBytes = FormatBytesPerPixel(pkTarget->Desc().Format);
            for (std::int32_t y = kRect.top; y < kRect.bottom; ++y) {
                for (std::int32_t x = kRect.left; x < kRect.right; ++x)
                    std::memcpy(D3D9PixelAt(*pkTarget, x, y), aucPixel, uiBytes);
            }
        }
        if (uiFlags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) {
            const RECT kDepthRect = D3D9Intersect(kRect, D3D9WholeRect(*m_pkDepthStencil));
            const UINT uiWidth = m_pkDepthStencil->Desc().Width;
            for (std::int32_t y = kDepthRect.top; y < kDepthRect.bottom; ++y) {
                for (std::int32_t x = kDepthRect.left; x < kDepthRect.right; ++x) {
                    const std::size_t uiAt = std::size_t(y) * uiWidth + x;
                    if (uiFlags & D3DCLEAR_ZBUFFER) m_pkDepthStencil->GetDepth()[uiAt] = fZ;
                    if (uiFlags & D3DCLEAR_STENCIL)
                        m_pkDepthStencil->GetStencil()[uiAt] = static_cast<std::uint8_t>(uiStencil);
                }
            }
        }
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::StretchRect(IDirect3DSurface9* pkSource, const RECT* pkSourceRect,
                                      IDirect3DSurface9* pkDest, const RECT* pkDestRect,
                                      D3DTEXTUREFILTERTYPE eFilter) {
    if (const HRESULT hEnter = Enter(DeviceCall::StretchRect); FAILED(hEnter)) return hEnter;
    if (!pkSource || !pkDest || pkSource == pkDest || eFilter > D3DTEXF_LINEAR) return D3DERR_INVALIDCALL;
    if (pkSource->IsLocked() || pkDest->IsLocked() || pkDest->Desc().Pool != D3DPOOL_DEFAULT) {
        return D3DERR_INVALIDCALL;
    }
    const D3DFORMAT eSource = pkSource->Desc().Format;
    const D3DFORMAT eDest = pkDest->Desc().Format;
    if (IsDepthFormat(eSource) || IsDepthFormat(eDest)) {
        // Depth buffers copy whole, between equal surfaces, without filtering.
        if (pkSourceRect || pkDestRect || !D3D9SameSize(pkSource->Desc(), pkDest->Desc()))
            return D3DERR_INVALIDCALL;
        pkDest->GetDepth() = pkSource->GetDepth();
        pkDest->GetStencil() = pkSource->GetStencil();
        return D3D_OK;
    }
    const RECT kFrom = pkSourceRect ? *pkSourceRect : D3D9WholeRect(*pkSource);
    const RECT kTo = pkDestRect ? *pkDestRect : D3D9WholeRect(*pkDest);
    if (!D3D9RectInside(kFrom, *pkSource) || !D3D9RectInside(kTo, *pkDest)) return D3DERR_INVALIDCALL;
    const auto IsCopyable = [](D3DFORMAT eFormat) {
        const FormatInfo* pkInfo = FindFormatInfo(eFormat);
        return pkInfo && pkInfo->eKind == FormatKind::Colour &&
               (pkInfo->uiBits == 16 || pkInfo->uiBits == 32);
    };
    if (!IsCopyable(eSource) || !IsCopyable(eDest)) return D3DERR_INVALIDCALL;

    const UINT uiFromW = static_cast<UINT>(kFrom.right - kFrom.left);
    const UINT uiFromH = static_cast<UINT>(kFrom.bottom - kFrom.top);
    const UINT uiToW = static_cast<UINT>(kTo.right - kTo.left);
    const UINT uiToH = static_cast<UINT>(kTo.bottom - kTo.top);
    // Same format and size: the bytes themselves.
    if (eSource == eDest && uiFromW == uiToW && uiFromH == uiToH) {
        const UINT uiBytes = uiToW * FormatBytesPerPixel(eDest);
        for (UINT y = 0; y < uiToH; ++y) {
            std::memmove(D3D9PixelAt(*pkDest, kTo.left, kTo.top + y),
                         D3D9PixelAt(*pkSource, kFrom.left, kFrom.top + y), uiBytes);
        }
        return D3D_OK;
    }
    for (UINT y = 0; y < uiToH; ++y) {
        for (UINT x = 0; x < uiToW; ++x) {
            D3DCOLOR uiColor = 0;
            if (eFilter == D3DTEXF_LINEAR) {
                // Sample centres mapped back into the source rectangle.
                const float fX = std::clamp((x + 0.5f) * uiFromW / uiToW - 0.5f, 0.0f, float(uiFromW - 1));
                const float fY = std::clamp((y + 0.5f) * uiFromH / uiToH - 0.5f, 0.0f, float(uiFromH - 1));
                const UINT uiX0 = static_cast<UINT>(fX);
                const UINT uiY0 = static_cast<UINT>(fY);
                const UINT uiX1 = std::min(uiX0 + 1, uiFromW - 1);
                const UINT uiY1 = std::min(uiY0 + 1, uiFromH - 1);
                const D3DCOLOR uiTop =
                    D3D9Lerp(D3D9ReadAt(*pkSource, kFrom.left + uiX0, kFrom.top + uiY0),
                             D3D9ReadAt(*pkSource, kFrom.left + uiX1, kFrom.top + uiY0), fX - uiX0);
                const D3DCOLOR uiBottom =
                    D3D9Lerp(D3D9ReadAt(*pkSource, kFrom.left + uiX0, kFrom.top + uiY1),
                             D3D9ReadAt(*pkSource, kFrom.left + uiX1, kFrom.top + uiY1), fX - uiX0);
                uiColor = D3D9Lerp(uiTop, uiBottom, fY - uiY0);
            } else {
                const UINT uiX = static_cast<UINT>(std::uint64_t{x} * uiFromW / uiToW);
                const UINT uiY = static_cast<UINT>(std::uint64_t{y} * uiFromH / uiToH);
                uiColor = D3D9ReadAt(*pkSource, kFrom.left + uiX, kFrom.top + uiY);
            }
            WritePixelARGB(eDest, uiColor, D3D9PixelAt(*pkDest, kTo.left + x, kTo.top + y));
        }
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::UpdateTexture(IDirect3DBaseTexture9* pkSource, IDirect3DBaseTexture9* pkDest) {
    if (const HRESULT hEnter = Enter(DeviceCall::UpdateTexture); FAILED(hEnter)) return hEnter;
    if (!pkSource || !pkDest || pkSource->GetType() != pkDest->GetType()) return D3DERR_INVALIDCALL;
    if (pkSource->GetType() == D3DRTYPE_TEXTURE) {
        auto* pkFrom = static_cast<IDirect3DTexture9*>(pkSource);
        auto* pkTo = static_cast<IDirect3DTexture9*>(pkDest);
        if (pkFrom->Level(0)->Desc().Pool != D3DPOOL_SYSTEMMEM ||
            pkTo->Level(0)->Desc().Pool != D3DPOOL_DEFAULT) {
            return D3DERR_INVALIDCALL;
        }
        UINT uiFirst = 0;
        while (pkFrom->Level(uiFirst) &&
               !D3D9SameSize(pkFrom->Level(uiFirst)->Desc(), pkTo->Level(0)->Desc()))
            ++uiFirst;
        if (uiFirst + pkTo->GetLevelCount() > pkFrom->GetLevelCount()) return D3DERR_INVALIDCALL;
        for (UINT i = 0; i < pkTo->GetLevelCount(); ++i) {
            if (!D3D9CopySurfaceBits(pkFrom->Level(uiFirst + i), pkTo->Level(i))) return D3DERR_INVALIDCALL;
        }
        return D3D_OK;
    }
    if (pkSource->GetType() == D3DRTYPE_CUBETEXTURE) {
        auto* pkFrom = static_cast<IDirect3DCubeTexture9*>(pkSource);
        auto* pkTo = static_cast<IDirect3DCubeTexture9*>(pkDest);
        if (pkFrom->Face(0, 0)->Desc().Pool != D3DPOOL_SYSTEMMEM ||
            pkTo->Face(0, 0)->Desc().Pool != D3DPOOL_DEFAULT) {
            return D3DERR_INVALIDCALL;
        }
        UINT uiFirst = 0;
        while (pkFrom->Face(0, uiFirst) &&
               !D3D9SameSize(pkFrom->Face(0, uiFirst)->Desc(), pkTo->Face(0, 0)->Desc()))
            ++uiFirst;
        if (uiFirst + pkTo->GetLevelCount() > pkFrom->GetLevelCount()) return D3DERR_INVALIDCALL;
        for (UINT uiFace = 0; uiFace < D3D_CUBE_FACES; ++uiFace) {
            for (UINT i = 0; i < pkTo->GetLevelCount(); ++i) {
                if (!D3D9CopySurfaceBits(pkFrom->Face(uiFace, uiFirst + i), pkTo->Face(uiFace, i))) {
                    return D3DERR_INVALIDCALL;
                }
            }
        }
        return D3D_OK;
    }
    auto* pkFrom = static_cast<IDirect3DVolumeTexture9*>(pkSource);
    auto* pkTo = static_cast<IDirect3DVolumeTexture9*>(pkDest);
    D3DVOLUME_DESC kFrom0;
    D3DVOLUME_DESC kTo0;
    pkFrom->GetLevelDesc(0, &kFrom0);
    pkTo->GetLevelDesc(0, &kTo0);
    if (kFrom0.Pool != D3DPOOL_SYSTEMMEM || kTo0.Pool != D3DPOOL_DEFAULT || kFrom0.Format != kTo0.Format ||
        pkFrom->GetLevelCount() != pkTo->GetLevelCount() || kFrom0.Width != kTo0.Width ||
        kFrom0.Height != kTo0.Height || kFrom0.Depth != kTo0.Depth) {
        return D3DERR_INVALIDCALL;
    }
    for (UINT i = 0; i < pkTo->GetLevelCount(); ++i) pkTo->Level(i)->GetBits() = pkFrom->Level(i)->GetBits();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTargetData(IDirect3DSurface9* pkRenderTarget, IDirect3DSurface9* pkDest) {
    if (const HRESULT hEnter = Enter(DeviceCall::GetRenderTargetData); FAILED(hEnter)) return hEnter;
    if (!pkRenderTarget || !pkDest || (pkRenderTarget->Desc().Usage & D3DUSAGE_RENDERTARGET) == 0 ||
        pkDest->Desc().Pool != D3DPOOL_SYSTEMMEM || !D3D9CopySurfaceBits(pkRenderTarget, pkDest)) {
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

}  // namespace d3d9
