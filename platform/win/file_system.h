#pragma once
// The Windows file calls the game makes, over the real file system.
//
// Paths are Windows texts of this layer (host_path.h): UTF-16, "\" or "/",
// names found without regard to ASCII case. Narrow ("A") calls take UTF-8.
// Every call sets the thread's last error (last_error.h) when it fails.
//
// Symbolic links are never followed when a folder is searched or an entry is
// removed: a link shows FILE_ATTRIBUTE_REPARSE_POINT (with
// FILE_ATTRIBUTE_DIRECTORY when it leads to a folder) and size 0, and removing
// it removes the link, not what it leads to.
#include <cstdint>

#include "platform/win/handle.h"

namespace win {

inline constexpr std::uint32_t MAX_PATH = 260;

inline constexpr std::uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr std::uint32_t FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

// MoveFileExW flags: bit 1 replaces an existing target; bit 8 lets a move to
// another file system copy the file and delete the source.
inline constexpr std::uint32_t MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr std::uint32_t MOVEFILE_COPY_ALLOWED = 0x8;

// One entry of a folder search. The names "." and ".." are never reported.
struct WIN32_FIND_DATAW {
    std::uint32_t dwFileAttributes = 0;
    std::uint32_t nFileSizeHigh = 0;
    std::uint32_t nFileSizeLow = 0;
    char16_t cFileName[MAX_PATH] = {};
};

// A time as 100-nanosecond intervals since 1601-01-01 00:00 UTC, in two halves.
struct FILETIME {
    std::uint32_t dwLowDateTime = 0;
    std::uint32_t dwHighDateTime = 0;
};

// The only information level GetFileAttributesEx offers.
enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard = 0 };

struct WIN32_FILE_ATTRIBUTE_DATA {
    std::uint32_t dwFileAttributes = 0;
    FILETIME ftCreationTime;  // the status-change time (no creation time is kept)
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    std::uint32_t nFileSizeHigh = 0;
    std::uint32_t nFileSizeLow = 0;
};

// Attributes of the entry itself (a link is not followed); INVALID_FILE_ATTRIBUTES when missing.
std::uint32_t GetFileAttributesW(const char16_t* path);
std::uint32_t GetFileAttributesA(const char* path);

// Attributes, times and size of the entry itself (a link is not followed and
// shows size 0, as a folder does). False, with the last error set, when it is
// missing, the level is unknown or `data` is null.
bool GetFileAttributesExW(const char16_t* path, GET_FILEEX_INFO_LEVELS level,
                          WIN32_FILE_ATTRIBUTE_DATA* data);
bool GetFileAttributesExA(const char* path, GET_FILEEX_INFO_LEVELS level, WIN32_FILE_ATTRIBUTE_DATA* data);

// Creates one folder; its parent must exist. Fails with ERROR_ALREADY_EXISTS when the name is taken.
bool CreateDirectoryW(const char16_t* path);
bool CreateDirectoryA(const char* path);

// Removes an empty folder, or a link that leads to a folder.
bool RemoveDirectoryW(const char16_t* path);

// Removes a file or a link; refuses folders (ERROR_ACCESS_DENIED).
bool DeleteFileW(const char16_t* path);

// Renames a file or folder. Without MOVEFILE_REPLACE_EXISTING an existing target
// fails (ERROR_ALREADY_EXISTS). Across file systems a file (or a link) is copied
// and the source deleted when MOVEFILE_COPY_ALLOWED is given (a folder cannot
// cross: ERROR_NOT_SAME_DEVICE); the copy is written beside the target and
// renamed into place, so a failed copy leaves the target as it was.
bool MoveFileExW(const char16_t* from, const char16_t* to, std::uint32_t flags);

// Searches a folder: `pattern` is the folder, a separator and a name pattern
// ("*" any run of characters, "?" one; "*.*" every name), matched without
// regard to ASCII case. The entries are taken when the search starts and come
// in order of their upper-cased names. No match gives INVALID_HANDLE_VALUE with
// ERROR_FILE_NOT_FOUND; a folder that cannot be read, ERROR_PATH_NOT_FOUND or
// ERROR_ACCESS_DENIED. After the last entry FindNextFileW fails with
// ERROR_NO_MORE_FILES.
HANDLE FindFirstFileW(const char16_t* pattern, WIN32_FIND_DATAW* data);
bool FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);
bool FindClose(HANDLE search);

// Bytes of the file system that holds `folder` (the working folder when null).
bool GetDiskFreeSpaceExW(const char16_t* folder, std::uint64_t* freeBytesAvailableToCaller,
                         std::uint64_t* totalBytes, std::uint64_t* totalFreeBytes);

// Checks that a file exists (mode 0) and may be written (2), read (4) or both
// (6); 0 when it may, else ENOENT or EACCES. A file without any write
// permission bit counts as read-only for every user, as a file with the Windows
// read-only attribute does.
int _waccess_s(const char16_t* path, int mode);

}  // namespace win
