#pragma once
// The shell's file operation, for the one use the game makes of it: deleting
// files "to the recycle bin".
//
// The recycle bin is the freedesktop.org trash of the user's data folder
// ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash) when that folder exists:
// each entry is moved to Trash/files/<name> with Trash/info/<name>.trashinfo
// beside it (the two subfolders are made when missing). Without a trash folder,
// or for an entry on another file system than the trash, the entry is deleted
// for good (no dialog asks first: the layer has none). Folders go as a whole;
// a folder deleted for good is removed without following the links inside it.
#include <cstdint>

namespace win {

inline constexpr std::uint32_t FO_DELETE = 0x3;
inline constexpr std::uint16_t FOF_NOCONFIRMATION = 0x10;
inline constexpr std::uint16_t FOF_ALLOWUNDO = 0x40;
inline constexpr std::uint16_t FOF_WANTNUKEWARNING = 0x4000;

struct SHFILEOPSTRUCTW {
    void* hwnd = nullptr;
    std::uint32_t wFunc = 0;
    const char16_t* pFrom = nullptr;  // paths, each ended by a NUL, the list ended by one more NUL
    const char16_t* pTo = nullptr;
    std::uint16_t fFlags = 0;
    bool fAnyOperationsAborted = false;
};

// 0 when every path went; otherwise the Windows error of the first that did not
// (the others are still tried). Only FO_DELETE is supported
// (ERROR_INVALID_PARAMETER otherwise).
int SHFileOperationW(SHFILEOPSTRUCTW* operation);

}  // namespace win
