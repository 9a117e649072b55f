// Abstract base of every texture: three format preferences that steer the
// choice of the device pixel format, the renderer's own data about the
// texture, and membership in one process-wide list of live textures. Also
// the placeholder images a renderer shows for a texture it cannot make.
#pragma once

#include "engine/main/image/pixel_data.h"
#include "engine/main/object_net.h"
#include "engine/system/critical_section.h"
#include "engine/system/mem_object.h"

#include <cstddef>
#include <cstdint>

class NiTexture : public NiObjectNET {
    NiDeclareRTTI;

public:
    class FormatPrefs {
    public:
        // Pixel layout codes.
        enum PixelLayout : std::uint32_t {
            PALETTIZED_8 = 0,
            HIGH_COLOR_16 = 1,
            TRUE_COLOR_32 = 2,
            COMPRESSED = 3,
            BUMPMAP = 4,
            PALETTIZED_4 = 5,
            PIX_DEFAULT = 6,  // follow the source image
            SINGLE_COLOR_8 = 7,
            SINGLE_COLOR_16 = 8,   // one 16-bit float channel
            SINGLE_COLOR_32 = 9,   // one 32-bit float channel
            DOUBLE_COLOR_32 = 10,  // two 16-bit float channels
            DOUBLE_COLOR_64 = 11,  // two 32-bit float channels
            FLOAT_COLOR_32 = 12,   // four channels, taken as FLOAT_COLOR_64
            FLOAT_COLOR_64 = 13,   // four 16-bit float channels
            FLOAT_COLOR_128 = 14,  // four 32-bit float channels
        };
        enum AlphaFormat : std::uint32_t {
            NONE = 0,
            BINARY = 1,
            SMOOTH = 2,
            ALPHA_DEFAULT = 3,  // follow the source image
        };
        enum MipFlag : std::uint32_t {
            NO = 0,
            YES = 1,
            MIP_DEFAULT = 2,
        };

        FormatPrefs() = default;
        FormatPrefs(std::uint32_t ePixelLayout, std::uint32_t eAlphaFormat, std::uint32_t eMipMapped)
            : m_ePixelLayout(ePixelLayout), m_eAlphaFormat(eAlphaFormat), m_eMipMapped(eMipMapped) {}
        bool operator==(const FormatPrefs&) const = default;

        std::uint32_t m_ePixelLayout = PIX_DEFAULT;
        std::uint32_t m_eAlphaFormat = ALPHA_DEFAULT;
        std::uint32_t m_eMipMapped = MIP_DEFAULT;
    };

    // What a renderer keeps about a texture: the texture it belongs to (not
    // counted), the size of the top level and the pixel format it is stored
    // in. The texture owns it and deletes it when it dies. Its class record is
    // the engine object's (it has none of its own).
    class RendererData : public NiObject {
    public:
        explicit RendererData(NiTexture* pkTexture = nullptr) : m_pkTexture(pkTexture) {}
        ~RendererData() override = default;

        NiTexture* GetTexture() const { return m_pkTexture; }
        void SetTexture(NiTexture* pkTexture) { m_pkTexture = pkTexture; }
        virtual std::uint32_t GetWidth() const { return m_uiWidth; }
        virtual std::uint32_t GetHeight() const { return m_uiHeight; }
        const NiPixelFormat& GetPixelFormat() const { return m_kPixelFormat; }

    protected:
        NiTexture* m_pkTexture = nullptr;
        std::uint32_t m_uiWidth = 0;
        std::uint32_t m_uiHeight = 0;
        NiPixelFormat m_kPixelFormat;
    };

    ~NiTexture() override;

    // The preferences given to textures made without explicit ones (the
    // texturing property's image-path constructor); 6, 3, 2 at start.
    static const FormatPrefs& GetDefaultFormatPreferences();
    static void SetDefaultFormatPreferences(const FormatPrefs& kPrefs);
    // Whether textures whose mipmap preference is MIP_DEFAULT get a mipmap
    // chain; off until the application turns it on.
    static bool GetMipmapByDefault() { return ms_bMipmapByDefault; }
    static void SetMipmapByDefault(bool bMipmap) { ms_bMipmapByDefault = bMipmap; }

    const FormatPrefs& GetFormatPreferences() const { return m_kFormatPrefs; }
    void SetFormatPreferences(const FormatPrefs& kPrefs) { m_kFormatPrefs = kPrefs; }
    RendererData* GetRendererData() const { return m_pkRendererData; }
    // The texture owns what is set; the previous data is deleted.
    void SetRendererData(RendererData* pkData);

    virtual std::uint32_t GetWidth() const = 0;
    virtual std::uint32_t GetHeight() const = 0;

    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

    // The process-wide list of live textures, oldest first. Walks take the
    // list's lock.
    static NiTexture* GetListHead();
    static NiTexture* GetListTail();
    NiTexture* GetListNext() const { return m_pkNext; }
    NiTexture* GetListPrev() const { return m_pkPrev; }
    static NiTrackedCriticalSection& GetListCriticalSection();

    // ---- placeholder images
    // Reason codes: 0x80000000 + index of the table below.
    enum PlaceholderReason : std::uint32_t {
        GENERIC = 0x80000000u,
        NO_2D_MATCH = 0x80000001u,
        NO_CUBEMAP_MATCH = 0x80000002u,
        NO_CONVERTER = 0x80000003u,
        FAILED_CONVERT = 0x80000004u,
        FILE_NOT_FOUND = 0x80000005u,
        BAD_DIMENSIONS = 0x80000006u,
        CUBEMAP_FAILED_CONVERT = 0x80000007u,
        CUBEMAP_FILE_NOT_FOUND = 0x80000008u,
        CUBEMAP_BAD_DIMENSIONS = 0x80000009u,
    };
    static constexpr std::uint32_t NUM_PLACEHOLDERS = 10;
    static constexpr std::uint32_t PLACEHOLDER_SIZE = 32;
    using PlaceholderFunction = NiPixelData* (*)(NiTexture* pkTexture, std::uint32_t uiReasonCode);

    // The cached 32-by-32 checkerboard for the code's index (built on first
    // use); null for an index of 10 or more. A code without the top bit uses
    // its index's cache entry but the colours of index 0.
    static NiPixelData* GetPlaceholderPixelData(NiTexture* pkTexture, std::uint32_t uiReasonCode);
    // The reason's text ("Generic", "File not found", ...), null past the table.
    static const char* GetPlaceholderReasonText(std::uint32_t uiReasonCode);
    // Copies the format and drops every cached placeholder.
    static void SetPlaceholderFormat(const NiPixelFormat& kFormat);
    static const NiPixelFormat& GetPlaceholderFormat();
    static void ReleasePlaceholders();
    // The replaceable hook through which renderers ask for placeholders; a
    // null hook is set to GetPlaceholderPixelData when it is used.
    static void SetPlaceholderHook(PlaceholderFunction pfnHook);
    static PlaceholderFunction GetPlaceholderHook();
    static NiPixelData* CallPlaceholderHook(NiTexture* pkTexture, std::uint32_t uiReasonCode);

    // Engine start-up and shut-down.
    static void InitClassData();
    static void ShutdownClassData();

protected:
    NiTexture();

    // For a texture the renderer refused at creation: deletes it unless
    // someone already holds a reference. Always null, for the creator to return.
    static std::nullptr_t DiscardRefused(NiTexture* pkTexture);

    FormatPrefs m_kFormatPrefs;
    RendererData* m_pkRendererData = nullptr;

private:
    static inline bool ms_bMipmapByDefault = false;

    NiTexture* m_pkPrev = nullptr;
    NiTexture* m_pkNext = nullptr;
};

using NiTexturePtr = NiRefPtr<NiTexture>;
