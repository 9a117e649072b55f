#include "engine/system/binary_stream.h"

#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <cstring>

void NiSwapComponents(void* pvBuffer, std::uint32_t uiBytes, const std::uint32_t* puiComponentSizes,
                      std::uint32_t uiNumComponents) {
    if (!pvBuffer || !puiComponentSizes || uiNumComponents == 0) {
        return;
    }
    if (uiNumComponents == 1 && puiComponentSizes[0] == 1) {
        return;
    }
    std::uint8_t* puc = static_cast<std::uint8_t*>(pvBuffer);
    std::uint32_t uiDone = 0;
    bool bProgress = true;
    while (uiDone < uiBytes && bProgress) {
        bProgress = false;
        for (std::uint32_t i = 0; i < uiNumComponents && uiDone < uiBytes; ++i) {
            std::uint32_t uiSize = puiComponentSizes[i];
            if (uiSize == 0) {
                continue;
            }
            if (uiSize > uiBytes - uiDone) {
                return;
            }
            if (uiSize == 2 || uiSize == 4 || uiSize == 8) {
                std::reverse(puc + uiDone, puc + uiDone + uiSize);
            }
            uiDone += uiSize;
            bProgress = true;
        }
    }
}

std::uint32_t NiBinaryStream::BinaryRead(void* pvBuffer, std::uint32_t uiBytes,
                                         const std::uint32_t* puiComponentSizes,
                                         std::uint32_t uiNumComponents) {
    std::uint32_t uiRead = ReadRaw(pvBuffer, uiBytes);
    if (m_bEndianSwap) {
        NiSwapComponents(pvBuffer, uiRead, puiComponentSizes, uiNumComponents);
    }
    m_uiAbsoluteCurrentPos += uiRead;
    return uiRead;
}

std::uint32_t NiBinaryStream::BinaryWrite(const void* pvBuffer, std::uint32_t uiBytes,
                                          const std::uint32_t* puiComponentSizes,
                                          std::uint32_t uiNumComponents) {
    std::uint32_t uiWritten = 0;
    bool bSwap = m_bEndianSwap && !(uiNumComponents == 1 && puiComponentSizes[0] == 1);
    if (bSwap && uiBytes > 0) {
        // The caller's data is never changed: swap a copy.
        void* pvCopy = NiMalloc(uiBytes);
        if (!pvCopy) {
            return 0;
        }
        std::memcpy(pvCopy, pvBuffer, uiBytes);
        NiSwapComponents(pvCopy, uiBytes, puiComponentSizes, uiNumComponents);
        uiWritten = WriteRaw(pvCopy, uiBytes);
        NiFree(pvCopy);
    } else {
        uiWritten = WriteRaw(pvBuffer, uiBytes);
    }
    m_uiAbsoluteCurrentPos += uiWritten;
    return uiWritten;
}

std::uint32_t NiBinaryStream::Read(void* pvBuffer, std::uint32_t uiBytes) {
    static const std::uint32_t s_uiOne = 1;
    return BinaryRead(pvBuffer, uiBytes, &s_uiOne, 1);
}

std::uint32_t NiBinaryStream::Write(const void* pvBuffer, std::uint32_t uiBytes) {
    static const std::uint32_t s_uiOne = 1;
    return BinaryWrite(pvBuffer, uiBytes, &s_uiOne, 1);
}

std::uint32_t NiBinaryStream::ReadLine(NiBinaryStream* pkStream, char* pcBuffer, std::uint32_t uiSize) {
    if (!pkStream || !pcBuffer || uiSize == 0) {
        return 0;
    }
    std::uint32_t uiStored = 0;
    std::uint32_t uiConsumed = 0;
    while (uiStored + 1 < uiSize) {
        char c;
        if (pkStream->Read(&c, 1) != 1) {
            break;
        }
        ++uiConsumed;
        if (c == '\n') {
            break;
        }
        if (c != '\r') {
            pcBuffer[uiStored++] = c;
        }
    }
    pcBuffer[uiStored] = '\0';
    return uiConsumed;
}
