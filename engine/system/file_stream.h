// A buffered binary stream on a disk file, and the process-wide hooks through
// which the engine opens and checks files (a host may redirect them).
#pragma once

#include "engine/system/binary_stream.h"

#include <cstdint>
#include <cstdio>
#include <functional>

class NiFileStream;

class NiFileStream : public NiBinaryStream {
public:
    enum OpenMode : std::uint32_t { READ_ONLY = 0, WRITE_ONLY = 1, APPEND_ONLY = 2 };
    enum SeekOrigin : int { ORIGIN_START = 0, ORIGIN_CURRENT = 1, ORIGIN_END = 2 };
    static constexpr std::uint32_t DEFAULT_BUFFER_SIZE = 32768;

    // Engine paths use backslashes; they are turned into this system's
    // separators when the file is opened. Check IsUsable afterwards.
    NiFileStream(const char* pcName, OpenMode eMode = READ_ONLY,
                 std::uint32_t uiBufferSize = DEFAULT_BUFFER_SIZE);
    // Flushes a good stream and closes the file.
    ~NiFileStream() override;

    bool IsUsable() const override { return m_bGood; }
    void Seek(std::int32_t iOffset) override { Seek(iOffset, ORIGIN_CURRENT); }
    virtual void Seek(std::int32_t iOffset, int iOrigin);
    virtual std::uint32_t GetFileSize() const;
    std::uint64_t GetRemainingBytes() const override;

    // Writes (or, reading, drops) the buffer; false and unusable when a write
    // comes up short.
    bool Flush();
    // Flushes and closes now; false when any write or the close failed.
    bool Close();
    OpenMode GetMode() const { return m_eMode; }

    // Through the process-wide hooks. The open hook may serve a file from
    // elsewhere than the disk (a stream over memory), so it hands out the
    // byte stream; writers that need to flush and close a disk file create
    // their NiFileStream themselves.
    static NiBinaryStream* Open(const char* pcName, OpenMode eMode,
                                std::uint32_t uiBufferSize = DEFAULT_BUFFER_SIZE);
    static bool Access(const char* pcName, OpenMode eMode);
    static bool CreateDirectory(const char* pcPath);
    static bool DirectoryExists(const char* pcPath);

protected:
    std::uint32_t ReadRaw(void* pvBuffer, std::uint32_t uiBytes) override;
    std::uint32_t WriteRaw(const void* pvBuffer, std::uint32_t uiBytes) override;

private:
    std::uint32_t m_uiReadFileSize = 0;
    std::uint32_t m_uiBufferAllocSize = 0;
    std::uint32_t m_uiBufferReadSize = 0;
    std::uint32_t m_uiPos = 0;
    std::uint8_t* m_pucBuffer = nullptr;
    std::FILE* m_pkFile = nullptr;
    OpenMode m_eMode;
    bool m_bGood = false;
};

using NiFileOpenFunction = NiBinaryStream* (*)(const char* pcName, NiFileStream::OpenMode eMode,
                                               std::uint32_t uiBufferSize);
using NiFileAccessFunction = bool (*)(const char* pcName, NiFileStream::OpenMode eMode);
using NiCreateDirectoryFunction = bool (*)(const char* pcPath);
using NiDirectoryExistsFunction = bool (*)(const char* pcPath);

// A null argument installs the default.
void NiSetFileOpenHook(NiFileOpenFunction pfnOpen);
void NiSetFileAccessHook(NiFileAccessFunction pfnAccess);
void NiSetCreateDirectoryHook(NiCreateDirectoryFunction pfnCreate);
void NiSetDirectoryExistsHook(NiDirectoryExistsFunction pfnExists);

// The path with backslashes turned into this system's separators.
void NiPathToNative(const char* pcPath, char* pcOut, std::size_t stOutSize);

// Writes a file through a temporary file beside it ("<path>.tmp") that is
// renamed into place when pfnWrite succeeded and every write and the close
// went through; otherwise the temporary file is removed, the old file kept
// and the result is false.
bool NiWriteFileReplacing(const char* pcPath, const std::function<bool(NiBinaryStream&)>& pfnWrite,
                          std::uint32_t uiBufferSize = NiFileStream::DEFAULT_BUFFER_SIZE);
