#pragma once
// Known folders, the working folder, the system folder and the program's own
// path, in the Windows form of host_path.h ("\home\me\.local\share").
//
// Environment variables are read at every call.
#include <cstdint>
#include <string>

namespace win {

inline constexpr int CSIDL_PERSONAL = 5;        // the user's documents folder
inline constexpr int CSIDL_APPDATA = 26;        // the user's (roaming) application data
inline constexpr int CSIDL_LOCAL_APPDATA = 28;  // the user's local application data

// 26, 28: $XDG_DATA_HOME (one data folder serves both) when it is an absolute path, else $HOME/.local/share;
// made
//     (mode 0700, with its parents) when missing, as the XDG rules ask of a
//     data folder that is about to be written.
// 5:  XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (else of
//     $HOME/.config/user-dirs.dirs) when that file names it, else $HOME/Documents.
// $HOME falls back to the password database. False for any other id or when no
// home folder is known.
bool SHGetFolderPathW(int folderId, std::u16string& path);

// Windows rules: the length written (without the NUL) when it fits, else the
// size needed (with the NUL) and nothing written; 0 on failure.
std::uint32_t GetCurrentDirectoryW(std::uint32_t bufferLength, char16_t* buffer);
bool SetCurrentDirectoryW(const char16_t* path);

// The same as UTF-8 (the narrow code page of this layer), "\" as separator.
std::uint32_t GetCurrentDirectoryA(std::uint32_t bufferLength, char* buffer);

// The system folder stands for "\usr\lib": a folder that no one starts the game from.
std::uint32_t GetSystemDirectoryW(char16_t* buffer, std::uint32_t size);

// The program file's full path (from /proc/self/exe); `module` must be null.
// A path that does not fit is cut to size - 1 characters and
// ERROR_INSUFFICIENT_BUFFER is set; the result is then `size`.
std::uint32_t GetModuleFileNameW(void* module, char16_t* buffer, std::uint32_t size);

}  // namespace win
