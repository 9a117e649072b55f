#include "engine/system/file_stream.h"

#include "engine/system/path.h"
#include "engine/system/raw_alloc.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

namespace ni_file_stream {

NiBinaryStream* DefaultOpen(const char* pcName, NiFileStream::OpenMode eMode, std::uint32_t uiBufferSize) {
    return new NiFileStream(pcName, eMode, uiBufferSize);
}

bool DefaultAccess(const char* pcName, NiFileStream::OpenMode eMode) {
    NiFileStream kFile(pcName, eMode, 0);
    return kFile.IsUsable();
}

bool DefaultCreateDirectory(const char* pcPath) {
    char acNative[1024];
    NiPathToNative(pcPath, acNative, sizeof(acNative));
    return mkdir(acNative, 0777) == 0;
}

bool DefaultDirectoryExists(const char* pcPath) {
    char acNative[1024];
    NiPathToNative(pcPath, acNative, sizeof(acNative));
    struct stat kStat;
    return stat(acNative, &kStat) == 0 && S_ISDIR(kStat.st_mode);
}

std::atomic<NiFileOpenFunction> g_pfnOpen{&DefaultOpen};
std::atomic<NiFileAccessFunction> g_pfnAccess{&DefaultAccess};
std::atomic<NiCreateDirectoryFunction> g_pfnCreateDirectory{&DefaultCreateDirectory};
std::atomic<NiDirectoryExistsFunction> g_pfnDirectoryExists{&DefaultDirectoryExists};

}  // namespace ni_file_stream

void NiSetFileOpenHook(NiFileOpenFunction pfnOpen) {
    ni_file_stream::g_pfnOpen.store(pfnOpen ? pfnOpen : &ni_file_stream::DefaultOpen);
}
void NiSetFileAccessHook(NiFileAccessFunction pfnAccess) {
    ni_file_stream::g_pfnAccess.store(pfnAccess ? pfnAccess : &ni_file_stream::DefaultAccess);
}
void NiSetCreateDirectoryHook(NiCreateDirectoryFunction pfnCreate) {
    ni_file_stream::g_pfnCreateDirectory.store(pfnCreate ? pfnCreate
                                                         : &ni_file_stream::DefaultCreateDirectory);
}
void NiSetDirectoryExistsHook(NiDirectoryExistsFunction pfnExists) {
    ni_file_stream::g_pfnDirectoryExists.store(pfnExists ? pfnExists
                                                         : &ni_file_stream::DefaultDirectoryExists);
}

NiBinaryStream* NiFileStream::Open(const char* pcName, OpenMode eMode, std::uint32_t uiBufferSize) {
    return ni_file_stream::g_pfnOpen.load()(pcName, eMode, uiBufferSize);
}
bool NiFileStream::Access(const char* pcName, OpenMode eMode) {
    return ni_file_stream::g_pfnAccess.load()(pcName, eMode);
}
bool NiFileStream::CreateDirectory(const char* pcPath) {
    return ni_file_stream::g_pfnCreateDirectory.load()(pcPath);
}
bool NiFileStream::DirectoryExists(const char* pcPath) {
    return ni_file_stream::g_pfnDirectoryExists.load()(pcPath);
}

void NiPathToNative(const char* pcPath, char* pcOut, std::size_t stOutSize) {
    if (!pcOut || stOutSize == 0) {
        return;
    }
    std::size_t i = 0;
    for (; pcPath && pcPath[i] && i + 1 < stOutSize; ++i) {
        pcOut[i] = pcPath[i] == '\\' ? '/' : pcPath[i];
    }
    pcOut[i] = '\0';
}

NiFileStream::NiFileStream(const char* pcName, OpenMode eMode, std::uint32_t uiBufferSize) : m_eMode(eMode) {
    if (!pcName || !*pcName) {
        return;
    }
    std::size_t stLen = std::strlen(pcName);
    char* pcNative = static_cast<char*>(NiMalloc(stLen + 1));
    if (!pcNative) {
        return;
    }
    NiPathToNative(pcName, pcNative, stLen + 1);
    const char* pcMode = eMode == READ_ONLY ? "rb" : (eMode == WRITE_ONLY ? "wb" : "ab");
    m_pkFile = std::fopen(pcNative, pcMode);
    NiFree(pcNative);
    if (!m_pkFile) {
        return;
    }
    m_bGood = true;
    if (uiBufferSize > 0) {
        m_pucBuffer = static_cast<std::uint8_t*>(NiMalloc(uiBufferSize));
        if (m_pucBuffer) {
            m_uiBufferAllocSize = uiBufferSize;
        }
    }
    if (eMode == READ_ONLY) {
        m_uiReadFileSize = GetFileSize();
    }
    if (eMode == APPEND_ONLY) {
        long lPos = std::ftell(m_pkFile);
        m_uiAbsoluteCurrentPos = lPos > 0 ? static_cast<std::uint32_t>(lPos) : 0;
    }
}

NiFileStream::~NiFileStream() {
    Close();
    NiFree(m_pucBuffer);
}

bool NiFileStream::Close() {
    if (!m_pkFile) {
        return m_bGood;
    }
    bool bOk = m_bGood ? Flush() : false;
    if (std::fclose(m_pkFile) != 0) {
        bOk = false;
    }
    m_pkFile = nullptr;
    if (!bOk) {
        m_bGood = false;
    }
    return bOk;
}

bool NiFileStream::Flush() {
    if (!m_pkFile) {
        return false;
    }
    if (m_eMode == READ_ONLY) {
        m_uiBufferReadSize = 0;
        m_uiPos = 0;
        return true;
    }
    if (m_uiPos > 0) {
        std::size_t stWritten = std::fwrite(m_pucBuffer, 1, m_uiPos, m_pkFile);
        if (stWritten < m_uiPos) {
            m_bGood = false;
            m_uiPos = 0;
            return false;
        }
    }
    m_uiPos = 0;
    if (std::fflush(m_pkFile) != 0) {
        m_bGood = false;
        return false;
    }
    return true;
}

std::uint32_t NiFileStream::ReadRaw(void* pvBuffer, std::uint32_t uiBytes) {
    if (!m_bGood || m_eMode != READ_ONLY) {
        return 0;
    }
    std::uint8_t* puc = static_cast<std::uint8_t*>(pvBuffer);
    std::uint32_t uiTotal = 0;
    std::uint32_t uiAvailable = m_uiBufferReadSize - m_uiPos;
    if (uiBytes > uiAvailable) {
        if (uiAvailable > 0) {
            std::memcpy(puc, m_pucBuffer + m_uiPos, uiAvailable);
        }
        uiTotal = uiAvailable;
        puc += uiAvailable;
        uiBytes -= uiAvailable;
        Flush();
        if (uiBytes > m_uiBufferAllocSize) {
            return uiTotal + static_cast<std::uint32_t>(std::fread(puc, 1, uiBytes, m_pkFile));
        }
        m_uiBufferReadSize =
            static_cast<std::uint32_t>(std::fread(m_pucBuffer, 1, m_uiBufferAllocSize, m_pkFile));
        m_uiPos = 0;
        if (uiBytes > m_uiBufferReadSize) {
            uiBytes = m_uiBufferReadSize;
        }
    }
    if (uiBytes > 0) {
        std::memcpy(puc, m_pucBuffer + m_uiPos, uiBytes);
        m_uiPos += uiBytes;
    }
    return uiTotal + uiBytes;
}

std::uint32_t NiFileStream::WriteRaw(const void* pvBuffer, std::uint32_t uiBytes) {
    if (!m_bGood || m_eMode == READ_ONLY) {
        return 0;
    }
    const std::uint8_t* puc = static_cast<const std::uint8_t*>(pvBuffer);
    std::uint32_t uiTotal = 0;
    std::uint32_t uiFree = m_uiBufferAllocSize - m_uiPos;
    if (uiBytes > uiFree) {
        if (uiFree > 0) {
            std::memcpy(m_pucBuffer + m_uiPos, puc, uiFree);
            m_uiPos += uiFree;
        }
        uiTotal = uiFree;
        puc += uiFree;
        uiBytes -= uiFree;
        if (!Flush()) {
            return 0;
        }
        if (uiBytes >= m_uiBufferAllocSize) {
            std::size_t stWritten = std::fwrite(puc, 1, uiBytes, m_pkFile);
            if (stWritten < uiBytes) {
                m_bGood = false;
            }
            return uiTotal + static_cast<std::uint32_t>(stWritten);
        }
    }
    std::memcpy(m_pucBuffer + m_uiPos, puc, uiBytes);
    m_uiPos += uiBytes;
    return uiTotal + uiBytes;
}

void NiFileStream::Seek(std::int32_t iOffset, int iOrigin) {
    if (!m_bGood) {
        return;
    }
    if (iOrigin == ORIGIN_CURRENT && m_eMode == READ_ONLY) {
        std::int64_t iTarget = static_cast<std::int64_t>(m_uiPos) + iOffset;
        if (iTarget >= 0 && iTarget <= static_cast<std::int64_t>(m_uiBufferReadSize)) {
            m_uiPos = static_cast<std::uint32_t>(iTarget);
            m_uiAbsoluteCurrentPos =
                static_cast<std::uint32_t>(static_cast<std::int64_t>(m_uiAbsoluteCurrentPos) + iOffset);
            return;
        }
    }
    long lOffset = iOffset;
    if (iOrigin == ORIGIN_CURRENT && m_eMode == READ_ONLY) {
        // The file is ahead of the reader by what is left in the buffer.
        lOffset -= static_cast<long>(m_uiBufferReadSize - m_uiPos);
    }
    if (!Flush()) {
        return;
    }
    int iWhence = iOrigin == ORIGIN_START ? SEEK_SET : (iOrigin == ORIGIN_END ? SEEK_END : SEEK_CUR);
    m_bGood = std::fseek(m_pkFile, lOffset, iWhence) == 0;
    if (m_bGood) {
        long lPos = std::ftell(m_pkFile);
        m_uiAbsoluteCurrentPos = lPos > 0 ? static_cast<std::uint32_t>(lPos) : 0;
    }
}

std::uint32_t NiFileStream::GetFileSize() const {
    if (!m_pkFile) {
        return 0;
    }
    long lPos = std::ftell(m_pkFile);
    if (lPos < 0) {
        return 0;
    }
    std::fseek(m_pkFile, 0, SEEK_END);
    long lEnd = std::ftell(m_pkFile);
    std::fseek(m_pkFile, lPos, SEEK_SET);
    return lEnd > 0 ? static_cast<std::uint32_t>(lEnd) : 0;
}

std::uint64_t NiFileStream::GetRemainingBytes() const {
    if (!m_bGood || m_eMode != READ_ONLY) {
        return 0;
    }
    // The size is taken once at opening: a file being read does not change.
    return m_uiReadFileSize > m_uiAbsoluteCurrentPos ? m_uiReadFileSize - m_uiAbsoluteCurrentPos : 0;
}

bool NiWriteFileReplacing(const char* pcPath, const std::function<bool(NiBinaryStream&)>& pfnWrite,
                          std::uint32_t uiBufferSize) {
    char acTemp[NI_MAX_PATH + 8];
    if (!pcPath ||
        std::snprintf(acTemp, sizeof(acTemp), "%s.tmp", pcPath) >= static_cast<int>(sizeof(acTemp))) {
        return false;
    }
    NiFileStream* pkFile = new NiFileStream(acTemp, NiFileStream::WRITE_ONLY, uiBufferSize);
    bool bResult = pkFile && pkFile->IsUsable() && pfnWrite(*pkFile);
    if (pkFile && !pkFile->Close()) {
        bResult = false;
    }
    delete pkFile;

    char acNativeTemp[NI_MAX_PATH + 8];
    char acNativeTarget[NI_MAX_PATH + 8];
    NiPathToNative(acTemp, acNativeTemp, sizeof(acNativeTemp));
    NiPathToNative(pcPath, acNativeTarget, sizeof(acNativeTarget));
    if (bResult && std::rename(acNativeTemp, acNativeTarget) != 0) {
        bResult = false;
    }
    if (!bResult) {
        std::remove(acNativeTemp);
    }
    return bResult;
}
