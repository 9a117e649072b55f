// Abstract byte stream of the engine's readers and writers. A transfer names
// the component sizes of its elements so that the stream can swap byte order
// per component when the data has the other byte order.
#pragma once

#include "engine/system/mem_object.h"

#include <cstdint>

// Swaps each component of the buffer in place, applying the list of component
// sizes over and over until the byte count is covered: 2, 4 and 8 byte
// components are reversed, other sizes left as they are.
void NiSwapComponents(void* pvBuffer, std::uint32_t uiBytes, const std::uint32_t* puiComponentSizes,
                      std::uint32_t uiNumComponents);

class NiBinaryStream : public NiMemObject {
public:
    NiBinaryStream() = default;
    NiBinaryStream(const NiBinaryStream&) = delete;
    NiBinaryStream& operator=(const NiBinaryStream&) = delete;
    virtual ~NiBinaryStream() = default;

    virtual bool IsUsable() const = 0;
    // Relative seek.
    virtual void Seek(std::int32_t iOffset) = 0;
    virtual std::uint32_t GetPosition() const { return m_uiAbsoluteCurrentPos; }
    virtual void SetEndianSwap(bool bDoSwap) { m_bEndianSwap = bDoSwap; }
    bool GetEndianSwap() const { return m_bEndianSwap; }

    // Bytes that can still be read from the current position. Readers of
    // outside input check counts against it before they read or allocate.
    virtual std::uint64_t GetRemainingBytes() const = 0;

    // Record-array transfer: uiBytes covers whole records made of the given
    // component sizes. Returns the bytes transferred, which are also added to
    // the position.
    std::uint32_t BinaryRead(void* pvBuffer, std::uint32_t uiBytes, const std::uint32_t* puiComponentSizes,
                             std::uint32_t uiNumComponents);
    std::uint32_t BinaryWrite(const void* pvBuffer, std::uint32_t uiBytes,
                              const std::uint32_t* puiComponentSizes, std::uint32_t uiNumComponents);
    // Bytes with no swapping.
    std::uint32_t Read(void* pvBuffer, std::uint32_t uiBytes);
    std::uint32_t Write(const void* pvBuffer, std::uint32_t uiBytes);

    // Reads one line: up to a line feed (consumed, not stored) or uiSize - 1
    // stored characters; carriage returns are consumed and not stored. The
    // result is zero-terminated. Returns the bytes consumed.
    static std::uint32_t ReadLine(NiBinaryStream* pkStream, char* pcBuffer, std::uint32_t uiSize);

protected:
    virtual std::uint32_t ReadRaw(void* pvBuffer, std::uint32_t uiBytes) = 0;
    virtual std::uint32_t WriteRaw(const void* pvBuffer, std::uint32_t uiBytes) = 0;

    std::uint32_t m_uiAbsoluteCurrentPos = 0;

private:
    bool m_bEndianSwap = false;
};
