// A binary stream on memory: either growable (owned) or over a caller's
// read-only buffer.
#pragma once

#include "engine/system/binary_stream.h"

#include <cstdint>

// New allocated size for a write of uiCount bytes into uiAllocated bytes with
// uiFree bytes left after the cursor.
using NiMemoryStreamGrowthFunction = std::uint64_t (*)(std::uint32_t uiAllocated, std::uint32_t uiCount,
                                                       std::uint32_t uiFree);
std::uint64_t NiMemoryStreamGrowth(std::uint32_t uiAllocated, std::uint32_t uiCount, std::uint32_t uiFree);
// Installs the process-wide growth policy; null restores the default.
void NiSetMemoryStreamGrowthFunction(NiMemoryStreamGrowthFunction pfnGrowth);

class NiMemoryStream : public NiBinaryStream {
public:
    static constexpr std::uint32_t INITIAL_SIZE = 1024;

    // Empty and growable.
    NiMemoryStream();
    // Over the caller's bytes, read-only; the buffer is not freed.
    NiMemoryStream(const void* pvBuffer, std::uint32_t uiSize);
    ~NiMemoryStream() override;

    bool IsUsable() const override { return true; }
    // Moves only when the target lies within 0 and the allocated size.
    void Seek(std::int32_t iOffset) override;
    std::uint64_t GetRemainingBytes() const override;

    // Hands the buffer to the caller (who frees it with NiFree); the stream
    // no longer frees it and refuses further writes.
    void* ReleaseBuffer();
    // The data size: the highest position written, or the size given.
    std::uint32_t GetSize() const { return m_uiEnd; }
    std::uint32_t GetAllocatedSize() const { return m_uiAllocated; }
    const void* GetBuffer() const { return m_pucBuffer; }

protected:
    std::uint32_t ReadRaw(void* pvBuffer, std::uint32_t uiBytes) override;
    std::uint32_t WriteRaw(const void* pvBuffer, std::uint32_t uiBytes) override;

private:
    std::uint8_t* m_pucBuffer = nullptr;
    std::uint32_t m_uiCursor = 0;
    std::uint32_t m_uiEnd = 0;
    std::uint32_t m_uiAllocated = 0;
    bool m_bExternal = false;
    bool m_bHandedOver = false;
};
