// The layout of one pixel, channel by channel: a plain value record that is
// copied whole and compared by value, with the engine's predefined formats.
#pragma once

#include <cstdint>

class NiStream;

// Masks, bit positions and 8-bit losses of the red, green, blue and alpha
// channels of a format, as the pixel converters read them.
struct NiPixelChannelMasks {
    enum { RED = 0, GREEN = 1, BLUE = 2, ALPHA = 3 };
    std::uint32_t m_auiMask[4] = {};
    std::uint8_t m_aucShift[4] = {};
    // 8 - bits for channels of at most 8 bits (8 when the channel is absent).
    std::uint8_t m_aucLoss[4] = {8, 8, 8, 8};
    // The channel's bit count (0 when absent); wider channels keep their top
    // eight bits when unpacked.
    std::uint8_t m_aucBits[4] = {};
};

// One channel of a pixel format: component, representation, bits and
// whether it is signed. The defaults describe an empty channel (component
// 19, representation 5, no bits).
struct NiPixelFormatChannel {
    std::uint32_t m_eComponent = 19;
    std::uint32_t m_eRepresentation = 5;
    std::uint8_t m_ucBits = 0;
    std::uint8_t m_bSigned = 0;

    constexpr bool operator==(const NiPixelFormatChannel&) const = default;
};

class NiPixelFormat {
public:
    enum Format : std::uint32_t {
        FORMAT_RGB = 0,
        FORMAT_RGBA = 1,
        FORMAT_PAL = 2,
        FORMAT_PALALPHA = 3,
        FORMAT_DXT1 = 4,
        FORMAT_DXT3 = 5,
        FORMAT_DXT5 = 6,
        FORMAT_BUMP = 8,
        FORMAT_BUMPLUMA = 9,
        FORMAT_ONE_CHANNEL = 11,
        FORMAT_TWO_CHANNEL = 12,
        FORMAT_DEPTH_STENCIL = 15,
        // Old records whose layout matches no known format.
        FORMAT_UNKNOWN = 16,
    };

    enum Component : std::uint32_t {
        COMP_RED = 0,
        COMP_GREEN = 1,
        COMP_BLUE = 2,
        COMP_ALPHA = 3,
        COMP_COMPRESSED = 4,
        COMP_OFFSET_U = 5,
        COMP_OFFSET_V = 6,
        COMP_OFFSET_W = 7,
        COMP_OFFSET_Q = 8,
        COMP_LUMA = 9,
        COMP_PADDING = 14,
        COMP_INTENSITY = 15,
        COMP_INDEX = 16,
        COMP_DEPTH = 17,
        COMP_STENCIL = 18,
        COMP_EMPTY = 19,
    };

    enum Representation : std::uint32_t {
        REP_NORM_INT = 0,
        REP_HALF = 1,
        REP_FLOAT = 2,
        REP_INDEX = 3,
        REP_COMPRESSED = 4,
        REP_UNKNOWN = 5,
    };

    // Flag bit 0: channels packed upward from the least significant bit.
    static constexpr std::uint8_t FLAG_LITTLE_ENDIAN = 0x01;
    static constexpr std::uint32_t NO_RENDERER_HINT = 0xFFFFFFFFu;
    static constexpr std::uint32_t NUM_COMPONENTS = 4;

    using Channel = NiPixelFormatChannel;

    // An 8-bit palette-index format.
    constexpr NiPixelFormat() : m_akComponents{{COMP_INDEX, REP_INDEX, 8, 0}, {}, {}, {}} {}
    constexpr NiPixelFormat(std::uint8_t ucBitsPerPixel, std::uint32_t eFormat, bool bLittleEndian,
                            Channel k0 = {}, Channel k1 = {}, Channel k2 = {}, Channel k3 = {})
        : m_ucFlags(bLittleEndian ? FLAG_LITTLE_ENDIAN : 0),
          m_ucBitsPerPixel(ucBitsPerPixel),
          m_eFormat(eFormat),
          m_akComponents{k0, k1, k2, k3} {}

    // Flags, format, tiling, bits per pixel and the four channels equal, and
    // the renderer hints equal or either one unset. Extra data and the third
    // byte take no part.
    bool operator==(const NiPixelFormat& kOther) const;
    bool operator!=(const NiPixelFormat& kOther) const { return !(*this == kOther); }

    std::uint8_t GetFlags() const { return m_ucFlags; }
    void SetFlags(std::uint8_t ucFlags) { m_ucFlags = ucFlags; }
    bool GetLittleEndian() const { return (m_ucFlags & FLAG_LITTLE_ENDIAN) != 0; }
    void SetLittleEndian(bool bLittle);
    std::uint8_t GetBitsPerPixel() const { return m_ucBitsPerPixel; }
    void SetBitsPerPixel(std::uint8_t ucBits) { m_ucBitsPerPixel = ucBits; }
    std::uint32_t GetFormat() const { return m_eFormat; }
    void SetFormat(std::uint32_t eFormat) { m_eFormat = eFormat; }
    std::uint32_t GetTiling() const { return m_eTiling; }
    std::uint32_t GetRendererHint() const { return m_uiRendererHint; }
    void SetRendererHint(std::uint32_t uiHint) { m_uiRendererHint = uiHint; }
    std::uint32_t GetExtraData() const { return m_uiExtraData; }
    void SetExtraData(std::uint32_t uiExtra) { m_uiExtraData = uiExtra; }
    bool GetExtraFlag() const { return m_bExtraFlag != 0; }
    const Channel& GetChannel(std::uint32_t i) const { return m_akComponents[i & 3]; }
    void SetChannel(std::uint32_t i, const Channel& kFields) { m_akComponents[i & 3] = kFields; }

    bool IsPalettized() const { return m_eFormat == FORMAT_PAL || m_eFormat == FORMAT_PALALPHA; }
    bool IsCompressed() const {
        return m_eFormat == FORMAT_DXT1 || m_eFormat == FORMAT_DXT3 || m_eFormat == FORMAT_DXT5;
    }

    // The mask of the first channel with the component (0 when there is none
    // or it has no bits), computed in 64 bits and cut to the pixel's low 32.
    std::uint32_t GetMask(std::uint32_t eComponent) const;
    std::uint32_t GetBits(std::uint32_t eComponent) const;
    // The index of the first empty channel (4 when none is empty).
    std::uint32_t GetNumComponents() const;
    // Hands out channel i (0-3) in every case; false when it is empty.
    bool GetComponent(std::uint32_t i, std::uint32_t& eComponent, std::uint32_t& eRepresentation,
                      std::uint8_t& ucBits, bool& bSigned) const;
    void GetChannelMasks(NiPixelChannelMasks& kMasks) const;

    // Whether pixel data of this layout can change byte order: 16 bits per
    // pixel, or channels of one width of 16, 32 or 64 bits.
    bool CanSwapByteOrder() const;
    // Whether pixels of the source format can be brought into the
    // destination's byte order (true when the orders already agree).
    static bool CanSwapByteOrder(const NiPixelFormat& kSource, const NiPixelFormat& kDest);

    // The little-endian layout that the colour masks describe: one channel
    // per non-zero mask ordered from the lowest bits, padding channels where
    // bits lie between or above them. False when a mask is not one run of
    // bits, masks overlap, a mask lies outside the pixel or more than four
    // channels would be needed.
    static bool CreateFromRGBAMasks(std::uint8_t ucBitsPerPixel, std::uint32_t uiRed, std::uint32_t uiGreen,
                                    std::uint32_t uiBlue, std::uint32_t uiAlpha, NiPixelFormat& kFormat);

    // The engine object file record, the first field of every pixel-data record.
    void LoadBinary(NiStream& kStream);
    void SaveBinary(NiStream& kStream) const;

    // The predefined formats.
    static const NiPixelFormat PAL4;
    static const NiPixelFormat PALA4;
    static const NiPixelFormat PAL8;
    static const NiPixelFormat PALA8;
    static const NiPixelFormat RGBA32;
    static const NiPixelFormat RGB24;
    static const NiPixelFormat RGBA5551;
    static const NiPixelFormat BGRA5551;
    static const NiPixelFormat BUMP16;
    static const NiPixelFormat BUMPLUMA32;
    static const NiPixelFormat DXT1;
    static const NiPixelFormat DXT3;
    static const NiPixelFormat DXT5;
    static const NiPixelFormat RGBA128F;
    static const NiPixelFormat RGBA64H;
    static const NiPixelFormat RG64F;
    static const NiPixelFormat RG32H;
    static const NiPixelFormat R32F;
    static const NiPixelFormat R16H;
    static const NiPixelFormat RGBA128F_BE;
    static const NiPixelFormat RGBA64H_BE;
    static const NiPixelFormat R32F_BE;
    static const NiPixelFormat RG32H_BE;
    static const NiPixelFormat RG64F_BE;
    static const NiPixelFormat R16H_BE;
    static const NiPixelFormat RGBA5551_BE;
    static const NiPixelFormat BGRA5551_BE;
    static const NiPixelFormat BGR565_BE;
    static const NiPixelFormat BGRA4444_BE;
    static const NiPixelFormat I8;
    static const NiPixelFormat A8;
    static const NiPixelFormat BGR233X2;
    static const NiPixelFormat BGR233A8;
    static const NiPixelFormat RGBX5551;
    static const NiPixelFormat BGRX5551;
    static const NiPixelFormat BGR565;
    static const NiPixelFormat BGRA4444;
    static const NiPixelFormat BGRX4444;
    static const NiPixelFormat BGR24;
    static const NiPixelFormat BGRA32;
    static const NiPixelFormat ARGB32;
    static const NiPixelFormat BGRX32;
    static const NiPixelFormat RGBX32;
    static const NiPixelFormat RGBA1010102;
    static const NiPixelFormat BGRA1010102;
    static const NiPixelFormat RGBA1010102F;
    static const NiPixelFormat GR1616;
    static const NiPixelFormat BUMPLUMA556;
    static const NiPixelFormat PALA88;
    static const NiPixelFormat L8;
    static const NiPixelFormat L16;
    static const NiPixelFormat LA88;
    static const NiPixelFormat LA44;
    static const NiPixelFormat UVWQ8888;
    static const NiPixelFormat UV1616;
    static const NiPixelFormat UVW101111;
    static const NiPixelFormat UVWA1010102;
    static const NiPixelFormat UNKNOWN;
    static const NiPixelFormat OPAQUE16;
    static const NiPixelFormat OPAQUE32;
    static const NiPixelFormat OPAQUE64;
    static const NiPixelFormat D16;
    static const NiPixelFormat D32;
    static const NiPixelFormat D15S1;
    static const NiPixelFormat D24S8;
    static const NiPixelFormat D24FS8;
    static const NiPixelFormat D24X8;
    static const NiPixelFormat D24X4S4;

    // Every predefined format with its constant's name, for look-ups by name
    // and for tests.
    struct Named {
        const char* m_pcName;
        const NiPixelFormat* m_pkFormat;
    };
    static const Named* GetPredefinedFormats(std::uint32_t& uiCount);

private:
    void ConvertOldRecord(std::uint32_t eFormat, std::uint32_t uiBits, const std::uint32_t* puiMasks);

    std::uint8_t m_ucFlags = FLAG_LITTLE_ENDIAN;
    std::uint8_t m_ucBitsPerPixel = 8;
    std::uint8_t m_bExtraFlag = 0;
    std::uint32_t m_eFormat = FORMAT_PAL;
    std::uint32_t m_eTiling = 0;
    std::uint32_t m_uiRendererHint = NO_RENDERER_HINT;
    std::uint32_t m_uiExtraData = 0;
    Channel m_akComponents[NUM_COMPONENTS];
};
