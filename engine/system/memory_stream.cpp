#include "engine/system/memory_stream.h"

#include "engine/system/raw_alloc.h"

#include <atomic>
#include <cstring>

namespace ni_memory_stream {
constexpr std::uint64_t GROWTH_CAP = 33554432;  // 32 MiB
std::atomic<NiMemoryStreamGrowthFunction> g_pfnGrowth{&NiMemoryStreamGrowth};
}  // namespace ni_memory_stream

std::uint64_t NiMemoryStreamGrowth(std::uint32_t uiAllocated, std::uint32_t uiCount, std::uint32_t uiFree) {
    std::uint64_t uiA = uiAllocated, uiC = uiCount, uiF = uiFree;
    std::uint64_t uiCursor = uiA - uiF;
    std::uint64_t uiNew = (uiC <= uiA + uiF) ? 2 * uiA : uiCursor + uiC;
    if (uiNew - uiA > ni_memory_stream::GROWTH_CAP && uiC - uiF < ni_memory_stream::GROWTH_CAP) {
        uiNew = uiA + ni_memory_stream::GROWTH_CAP;
    }
    return uiNew;
}

void NiSetMemoryStreamGrowthFunction(NiMemoryStreamGrowthFunction pfnGrowth) {
    ni_memory_stream::g_pfnGrowth.store(pfnGrowth ? pfnGrowth : &NiMemoryStreamGrowth);
}

NiMemoryStream::NiMemoryStream() {
    m_pucBuffer = static_cast<std::uint8_t*>(NiMalloc(INITIAL_SIZE));
    if (m_pucBuffer) {
        std::memset(m_pucBuffer, 0, INITIAL_SIZE);
        m_uiAllocated = INITIAL_SIZE;
    }
}

NiMemoryStream::NiMemoryStream(const void* pvBuffer, std::uint32_t uiSize)
    : m_pucBuffer(static_cast<std::uint8_t*>(const_cast<void*>(pvBuffer))),
      m_uiEnd(pvBuffer ? uiSize : 0),
      m_uiAllocated(pvBuffer ? uiSize : 0),
      m_bExternal(true) {}

NiMemoryStream::~NiMemoryStream() {
    if (!m_bExternal && !m_bHandedOver) {
        NiFree(m_pucBuffer);
    }
}

void NiMemoryStream::Seek(std::int32_t iOffset) {
    std::int64_t iTarget = static_cast<std::int64_t>(m_uiCursor) + iOffset;
    if (iTarget < 0 || iTarget > static_cast<std::int64_t>(m_uiAllocated)) {
        return;
    }
    m_uiCursor = static_cast<std::uint32_t>(iTarget);
    m_uiAbsoluteCurrentPos =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(m_uiAbsoluteCurrentPos) + iOffset);
}

std::uint64_t NiMemoryStream::GetRemainingBytes() const {
    return m_uiCursor < m_uiEnd ? m_uiEnd - m_uiCursor : 0;
}

void* NiMemoryStream::ReleaseBuffer() {
    m_bHandedOver = true;
    return m_pucBuffer;
}

std::uint32_t NiMemoryStream::ReadRaw(void* pvBuffer, std::uint32_t uiBytes) {
    if (m_uiCursor >= m_uiEnd || uiBytes == 0) {
        return 0;
    }
    std::uint32_t uiCount = m_uiEnd - m_uiCursor;
    if (uiCount > uiBytes) {
        uiCount = uiBytes;
    }
    std::memcpy(pvBuffer, m_pucBuffer + m_uiCursor, uiCount);
    m_uiCursor += uiCount;
    return uiCount;
}

std::uint32_t NiMemoryStream::WriteRaw(const void* pvBuffer, std::uint32_t uiBytes) {
    if (m_bExternal || m_bHandedOver) {
        return 0;
    }
    if (uiBytes == 0) {
        return 0;
    }
    if (uiBytes > m_uiAllocated - m_uiCursor) {
        std::uint64_t uiNew =
            ni_memory_stream::g_pfnGrowth.load()(m_uiAllocated, uiBytes, m_uiAllocated - m_uiCursor);
        std::uint64_t uiNeeded = static_cast<std::uint64_t>(m_uiCursor) + uiBytes;
        if (uiNew < uiNeeded) {
            uiNew = uiNeeded;
        }
        if (uiNew > 0xFFFFFFFFull) {
            return 0;
        }
        auto* pucNew = static_cast<std::uint8_t*>(NiMalloc(static_cast<std::size_t>(uiNew)));
        if (!pucNew) {
            return 0;
        }
        if (m_pucBuffer) {
            std::memcpy(pucNew, m_pucBuffer, m_uiEnd);
        }
        // Never expose stale memory between the data end and a later write.
        std::memset(pucNew + m_uiEnd, 0, static_cast<std::size_t>(uiNew - m_uiEnd));
        NiFree(m_pucBuffer);
        m_pucBuffer = pucNew;
        m_uiAllocated = static_cast<std::uint32_t>(uiNew);
    }
    std::memcpy(m_pucBuffer + m_uiCursor, pvBuffer, uiBytes);
    m_uiCursor += uiBytes;
    if (m_uiCursor > m_uiEnd) {
        m_uiEnd = m_uiCursor;
    }
    return uiBytes;
}
