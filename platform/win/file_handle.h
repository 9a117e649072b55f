#pragma once
// Native file handles: CreateFile, ReadFile, WriteFile, FlushFileBuffers, and
// CloseHandle (process.h) for them, over POSIX files.
//
// Paths are Windows texts of this layer (host_path.h), looked up without
// regard to case. The share mode is accepted and not enforced: the host has no
// share locks, so another open of the same file is never refused. Every call
// sets the thread's last error (last_error.h) when it fails.
#include <cstdint>

#include "platform/win/handle.h"

namespace win {

inline constexpr std::uint32_t GENERIC_READ = 0x80000000u;
inline constexpr std::uint32_t GENERIC_WRITE = 0x40000000u;

inline constexpr std::uint32_t FILE_SHARE_READ = 0x1;
inline constexpr std::uint32_t FILE_SHARE_WRITE = 0x2;
inline constexpr std::uint32_t FILE_SHARE_DELETE = 0x4;

// Creation dispositions.
inline constexpr std::uint32_t CREATE_NEW = 1;
inline constexpr std::uint32_t CREATE_ALWAYS = 2;
inline constexpr std::uint32_t OPEN_EXISTING = 3;
inline constexpr std::uint32_t OPEN_ALWAYS = 4;
inline constexpr std::uint32_t TRUNCATE_EXISTING = 5;

// Opens or creates a file; INVALID_HANDLE_VALUE on failure. A folder is
// refused (ERROR_ACCESS_DENIED). CREATE_ALWAYS and OPEN_ALWAYS on an existing
// file succeed with the last error ERROR_ALREADY_EXISTS. New files are made
// with the permissions 0666 less the process's umask.
HANDLE CreateFileW(const char16_t* path, std::uint32_t access, std::uint32_t shareMode,
                   void* securityAttributes, std::uint32_t creationDisposition,
                   std::uint32_t flagsAndAttributes, HANDLE templateFile);
// The same with a UTF-8 path.
HANDLE CreateFileA(const char* path, std::uint32_t access, std::uint32_t shareMode, void* securityAttributes,
                   std::uint32_t creationDisposition, std::uint32_t flagsAndAttributes, HANDLE templateFile);

// Reads up to `size` bytes at the file position; 0 bytes read at the end of the file.
bool ReadFile(HANDLE file, void* buffer, std::uint32_t size, std::uint32_t* bytesRead, void* overlapped);
// Writes all `size` bytes at the file position (or fails).
bool WriteFile(HANDLE file, const void* data, std::uint32_t size, std::uint32_t* bytesWritten,
               void* overlapped);
// Makes what was written durable.
bool FlushFileBuffers(HANDLE file);

// For CloseHandle: true when the handle is an open file of this layer.
bool IsFileHandle(HANDLE handle);
// Closes a file handle; false (ERROR_INVALID_HANDLE) for anything else.
bool CloseFileHandle(HANDLE handle);

}  // namespace win
