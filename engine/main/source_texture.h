// A texture whose image comes from an image file named by path or from pixel
// data held in memory. Textures read from engine object files are shared per
// file name through the stream's texture palette. The current renderer makes
// the texture's renderer data.
#pragma once

#include "engine/main/image/pixel_data.h"
#include "engine/main/persistent_src_texture_renderer_data.h"
#include "engine/main/shared_string.h"
#include "engine/main/texture.h"

#include <cstdint>

class NiSourceTexture : public NiTexture {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    ~NiSourceTexture() override;

    // A texture of the pixel data (static, no file name). Null when precache
    // is on and the renderer refuses the texture.
    static NiSourceTexture* Create(NiPixelData* pkPixelData, const FormatPrefs& kPrefs);
    // A texture of the image file: the name standardised, the platform name
    // derived; the file is read later (LoadFromFile) or by the renderer.
    static NiSourceTexture* Create(const char* pcFilename, const FormatPrefs& kPrefs,
                                   bool bLoadDirectToRendererHint = false,
                                   bool bSrcRendererDataIsPersistent = false);

    const NiSharedString& GetFilename() const { return m_kFilename; }
    const NiSharedString& GetPlatformFilename() const { return m_kPlatformFilename; }
    void SetFilename(const char* pcFilename);
    void SetPlatformFilename(const NiSharedString& kName);
    NiPixelData* GetSourcePixelData() const { return m_spSrcPixelData; }
    void SetSourcePixelData(NiPixelData* pkPixelData) { m_spSrcPixelData = pkPixelData; }
    // Renderer-ready pixels in place of pixel data.
    NiPersistentSrcTextureRendererData* GetPersistentSourceRendererData() const {
        return m_spPersistentSrcRendererData;
    }
    void SetPersistentSourceRendererData(NiPersistentSrcTextureRendererData* pkData) {
        m_spPersistentSrcRendererData = pkData;
    }
    bool GetStatic() const { return m_bStatic; }
    void SetStatic(bool bStatic) { m_bStatic = bStatic; }
    bool GetLoadDirectToRendererHint() const { return m_bLoadDirectToRendererHint; }
    void SetLoadDirectToRendererHint(bool bHint) { m_bLoadDirectToRendererHint = bHint; }
    bool GetSourceRendererDataIsPersistent() const { return m_bSrcRendererDataIsPersistent; }

    // From the renderer data, else the persistent data's first level, else
    // the pixel data's first level, else 0.
    std::uint32_t GetWidth() const override;
    std::uint32_t GetHeight() const override;
    // Reads the platform file through the global converter when a file name
    // is set and no pixel data or persistent data exists.
    virtual void LoadFromFile();
    virtual void ReleasePixelData();
    // Asks the current renderer for its data (true when there is none; false
    // when it refuses); with renderer data and the static flag the pixel
    // data is released.
    virtual bool CreateRendererData();

    // Textures create their renderer data at once while precache is on.
    static void SetPrecache(bool bPrecache) { ms_bPrecache = bPrecache; }
    static bool GetPrecache() { return ms_bPrecache; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void AfterLink(NiStream& kStream) override;

protected:
    NiSourceTexture() = default;

    NiSharedString m_kFilename;
    NiSharedString m_kPlatformFilename;
    NiPixelDataPtr m_spSrcPixelData;
    NiPersistentSrcTextureRendererDataPtr m_spPersistentSrcRendererData;
    bool m_bStatic = true;
    bool m_bLoadDirectToRendererHint = false;
    bool m_bSrcRendererDataIsPersistent = false;

private:
    static bool ms_bPrecache;
};

using NiSourceTexturePtr = NiRefPtr<NiSourceTexture>;
