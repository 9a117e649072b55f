// Image readers, one per file format: which extensions a reader claims, a
// header query and a whole-image read. Reads through one reader are
// serialised by its own re-entrant lock. The helpers below read checked
// fields from a binary stream: a file that ends early is noticed, never
// decoded from bytes that were not there.
#pragma once

#include "engine/main/image/pixel_data.h"
#include "engine/system/binary_stream.h"
#include "engine/system/critical_section.h"
#include "engine/system/mem_object.h"

#include <cstddef>
#include <cstdint>

class NiImageFileReader : public NiMemObject {
public:
    NiImageFileReader() = default;
    NiImageFileReader(const NiImageFileReader&) = delete;
    NiImageFileReader& operator=(const NiImageFileReader&) = delete;
    virtual ~NiImageFileReader() = default;

    // The extension includes its dot; case is ignored.
    virtual bool CanReadExtension(const char* pcExtension) const = 0;
    // Reads the whole image. The destination (may be null) is filled and
    // returned when it matches the file (each reader states how); otherwise
    // a new image is returned, which the caller then owns. Null on failure,
    // with nothing produced.
    virtual NiPixelData* ReadImage(NiBinaryStream& kStream, NiPixelData* pkOptDest) = 0;
    // Reads only the header and reports what ReadImage would produce.
    virtual bool ReadImageHeader(NiBinaryStream& kStream, std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                                 NiPixelFormat& kFormat, bool& bMipmap, std::uint32_t& uiFaces) = 0;

protected:
    // The header for a whole-image read: false when it cannot be read or when
    // it names no pixels (logged with the format's name), so that no image is
    // ever made from a header alone.
    bool ReadHeaderForImage(NiBinaryStream& kStream, const char* pcFormatName, std::uint32_t& uiWidth,
                            std::uint32_t& uiHeight, NiPixelFormat& kFormat, bool& bMipmap,
                            std::uint32_t& uiFaces);

    // True when the extension equals one of the texts, ignoring case.
    static bool MatchExtension(const char* pcExtension, const char* const* ppcExtensions,
                               std::size_t stCount);

    NiTrackedCriticalSection m_kReadCriticalSection;
};

// Checked field reads over a binary stream. Multi-byte fields go through the
// stream's byte swapping; a read past the end zero-fills, marks the input
// short, and every later read fails too.
class NiImageInput {
public:
    explicit NiImageInput(NiBinaryStream& kStream) : m_kStream(kStream) {}

    bool U8(std::uint8_t& uc);
    bool U16(std::uint16_t& us);
    bool U32(std::uint32_t& ui);
    // Bytes as stored (no swapping).
    bool Bytes(void* pvBuffer, std::uint64_t uiBytes);
    // Values of uiSize bytes each (swapped when the stream swaps).
    bool Values(void* pvBuffer, std::uint64_t uiCount, std::uint32_t uiSize);
    bool Skip(std::uint64_t uiBytes);

    std::uint64_t GetRemaining() const { return m_kStream.GetRemainingBytes(); }
    bool IsShort() const { return m_bShort; }
    NiBinaryStream& GetStream() { return m_kStream; }

private:
    NiBinaryStream& m_kStream;
    bool m_bShort = false;
};

// A new image that is deleted at the end of the scope unless handed out.
class NiNewPixelData {
public:
    NiNewPixelData() = default;
    NiNewPixelData(const NiNewPixelData&) = delete;
    NiNewPixelData& operator=(const NiNewPixelData&) = delete;
    ~NiNewPixelData();

    // The destination when it has level-0 size, format (and, when given,
    // level and face counts) of the image; else a new image of that shape.
    NiPixelData* ReuseOrCreate(NiPixelData* pkOptDest, std::uint32_t uiWidth, std::uint32_t uiHeight,
                               const NiPixelFormat& kFormat, std::uint32_t uiLevels = 1,
                               std::uint32_t uiFaces = 1, bool bMatchLevelsAndFaces = false);
    void Adopt(NiPixelData* pkNew) { m_pkNew = pkNew; }
    // Hands out the image; the guard no longer deletes it.
    NiPixelData* Release();

private:
    NiPixelData* m_pkNew = nullptr;
};
