// D3DXSaveSurfaceToFileA: PNG through libpng, JPEG through libjpeg, written
// to a temporary file beside the target and renamed into place.
#include "platform/d3d9/d3dx_image.h"
#include "platform/d3d9/format_table.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace d3d9 {

namespace {

struct D3DXRgbImage {
    UINT uiWidth = 0;
    UINT uiHeight = 0;
    UINT uiChannels = 3;  // 3 RGB, 4 RGBA
    std::vector<std::uint8_t> kPixels;
};

void AppendPngBytes(png_structp pkPng, png_bytep pucData, png_size_t uiLength) {
    auto* pkOut = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(pkPng));
    pkOut->insert(pkOut->end(), pucData, pucData + uiLength);
}

void FlushPngBytes(png_structp) {}

// Only plain data lives in this frame: libpng leaves it by longjmp on error.
bool EncodeD3DXPng(const D3DXRgbImage& kImage, std::vector<std::uint8_t>& kOut) {
    png_structp pkPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!pkPng) return false;
    png_infop pkInfo = png_create_info_struct(pkPng);
    if (!pkInfo || setjmp(png_jmpbuf(pkPng))) {
        png_destroy_write_struct(&pkPng, &pkInfo);
        return false;
    }
    png_set_write_fn(pkPng, &kOut, AppendPngBytes, FlushPngBytes);
    png_set_IHDR(pkPng, pkInfo, kImage.uiWidth, kImage.uiHeight, 8,
                 kImage.uiChannels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pkPng, pkInfo);
    const std::size_t uiRow = std::size_t{kImage.uiWidth} * kImage.uiChannels;
    for (UINT y = 0; y < kImage.uiHeight; ++y)
        png_write_row(pkPng, const_cast<png_bytep>(kImage.kPixels.data() + uiRow * y));
    png_write_end(pkPng, nullptr);
    png_destroy_write_struct(&pkPng, &pkInfo);
    return true;
}

struct D3DXJpegError {
    jpeg_error_mgr kManager;
    std::jmp_buf kJump;
};

void LeaveD3DXJpeg(j_common_ptr pkInfo) {
    std::longjmp(reinterpret_cast<D3DXJpegError*>(pkInfo->err)->kJump, 1);
}

void SilenceD3DXJpeg(j_common_ptr) {}

bool EncodeD3DXJpeg(const D3DXRgbImage& kImage, std::vector<std::uint8_t>& kOut) {
    jpeg_compress_struct kInfo;
    D3DXJpegError kError;
    kInfo.err = jpeg_std_error(&kError.kManager);
    kError.kManager.error_exit = LeaveD3DXJpeg;
    kError.kManager.output_message = SilenceD3DXJpeg;
    unsigned char* pucBuffer = nullptr;
    unsigned long uiBytes = 0;
    if (setjmp(kError.kJump)) {
        jpeg_destroy_compress(&kInfo);
        std::free(pucBuffer);
        return false;
    }
    jpeg_create_compress(&kInfo);
    jpeg_mem_dest(&kInfo, &pucBuffer, &uiBytes);
    kInfo.image_width = kImage.uiWidth;
    kInfo.image_height = kImage.uiHeight;
    kInfo.input_components = 3;
    kInfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&kInfo);
    jpeg_set_quality(&kInfo, 90, TRUE);
    jpeg_start_compress(&kInfo, TRUE);
    const std::size_t uiRow = std::size_t{kImage.uiWidth} * 3;
    while (kInfo.next_scanline < kInfo.image_height) {
        JSAMPROW pucRow = const_cast<JSAMPROW>(kImage.kPixels.data() + uiRow * kInfo.next_scanline);
        jpeg_write_scanlines(&kInfo, &pucRow, 1);
    }
    jpeg_finish_compress(&kInfo);
    jpeg_destroy_compress(&kInfo);
    kOut.assign(pucBuffer, pucBuffer + uiBytes);
    std::free(pucBuffer);
    return true;
}

bool WriteD3DXFile(const char* pcPath, const std::vector<std::uint8_t>& kBytes) {
    const std::filesystem::path kTarget(pcPath);
    std::filesystem::path kTemp = kTarget;
    kTemp += ".tmp";
    {
        std::ofstream kFile(kTemp, std::ios::binary | std::ios::trunc);
        if (!kFile) return false;
        kFile.write(reinterpret_cast<const char*>(kBytes.data()),
                    static_cast<std::streamsize>(kBytes.size()));
        if (!kFile.flush()) {
            kFile.close();
            std::error_code kIgnored;
            std::filesystem::remove(kTemp, kIgnored);
            return false;
        }
    }
    std::error_code kError;
    std::filesystem::rename(kTemp, kTarget, kError);
    if (kError) {
        std::filesystem::remove(kTemp, kError);
        return false;
    }
    return true;
}

}  // namespace

HRESULT D3DXSaveSurfaceToFileA(const char* pcDestFile, D3DXIMAGE_FILEFORMAT eFormat,
                               IDirect3DSurface9* pkSurface, const void*, const RECT* pkSourceRect) {
    if (!pcDestFile || !*pcDestFile || !pkSurface) return D3DERR_INVALIDCALL;
    if (eFormat != D3DXIFF_PNG && eFormat != D3DXIFF_JPG) return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& kDesc = pkSurface->Desc();
    if (!CanConvertPixels(kDesc.Format) || pkSurface->IsLocked()) return D3DERR_INVALIDCALL;
    RECT kRect{0, 0, static_cast<std::int32_t>(kDesc.Width), static_cast<std::int32_t>(kDesc.Height)};
    if (pkSourceRect) {
        kRect = *pkSourceRect;
        if (kRect.left < 0 || kRect.top < 0 || kRect.left >= kRect.right || kRect.top >= kRect.bottom ||
            static_cast<UINT>(kRect.right) > kDesc.Width || static_cast<UINT>(kRect.bottom) > kDesc.Height) {
            return D3DERR_INVALIDCALL;
        }
    }
    const FormatInfo* pkInfo = FindFormatInfo(kDesc.Format);
    D3DXRgbImage kImage;
    kImage.uiWidth = static_cast<UINT>(kRect.right - kRect.left);
    kImage.uiHeight = static_cast<UINT>(kRect.bottom - kRect.top);
    kImage.uiChannels = (eFormat == D3DXIFF_PNG && pkInfo->uiAlphaMask != 0) ? 4 : 3;
    kImage.kPixels.reserve(std::size_t{kImage.uiWidth} * kImage.uiHeight * kImage.uiChannels);
    const UINT uiBytes = pkInfo->uiBits / 8;
    for (std::int32_t y = kRect.top; y < kRect.bottom; ++y) {
        for (std::int32_t x = kRect.left; x < kRect.right; ++x) {
            const D3DCOLOR uiColor = ReadPixelARGB(kDesc.Format, pkSurface->GetBits().data() +
                                                                     std::size_t(y) * pkSurface->GetPitch() +
                                                                     std::size_t(x) * uiBytes);
            kImage.kPixels.push_back(static_cast<std::uint8_t>(uiColor >> 16));
            kImage.kPixels.push_back(static_cast<std::uint8_t>(uiColor >> 8));
            kImage.kPixels.push_back(static_cast<std::uint8_t>(uiColor));
            if (kImage.uiChannels == 4) kImage.kPixels.push_back(static_cast<std::uint8_t>(uiColor >> 24));
        }
    }
    std::vector<std::uint8_t> kEncoded;
    const bool bEncoded =
        eFormat == D3DXIFF_PNG ? EncodeD3DXPng(kImage, kEncoded) : EncodeD3DXJpeg(kImage, kEncoded);
    if (!bEncoded) return E_FAIL;
    return WriteD3DXFile(pcDestFile, kEncoded) ? D3D_OK : D3DERR_INVALIDCALL;
}

}  // namespace d3d9
