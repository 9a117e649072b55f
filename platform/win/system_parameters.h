#pragma once
// The system settings the game reads and changes while it runs: the three
// accessibility features and the foreground lock time-out. This machine has
// no such system-wide settings: the values live in the process, starting from
// the system's usual defaults (feature available, hot key on, feature off;
// a time-out of 200000 ms).
#include <cstdint>

#include "platform/win/types.h"

namespace win {

inline constexpr UINT SPI_GETFILTERKEYS = 50;
inline constexpr UINT SPI_SETFILTERKEYS = 51;
inline constexpr UINT SPI_GETTOGGLEKEYS = 52;
inline constexpr UINT SPI_SETTOGGLEKEYS = 53;
inline constexpr UINT SPI_GETSTICKYKEYS = 58;
inline constexpr UINT SPI_SETSTICKYKEYS = 59;
inline constexpr UINT SPI_GETFOREGROUNDLOCKTIMEOUT = 0x2000;
// The new time-out in milliseconds is passed as the pointer argument.
inline constexpr UINT SPI_SETFOREGROUNDLOCKTIMEOUT = 0x2001;

// Last argument: save to the user profile, tell every window.
inline constexpr UINT SPIF_UPDATEINIFILE = 0x01;
inline constexpr UINT SPIF_SENDCHANGE = 0x02;

// Flag bits shared by the three structures: the feature is on, its hot key is
// active, the hot key asks for confirmation.
inline constexpr DWORD SKF_STICKYKEYSON = 0x1;
inline constexpr DWORD SKF_AVAILABLE = 0x2;
inline constexpr DWORD SKF_HOTKEYACTIVE = 0x4;
inline constexpr DWORD SKF_CONFIRMHOTKEY = 0x8;
inline constexpr DWORD TKF_TOGGLEKEYSON = 0x1;
inline constexpr DWORD TKF_HOTKEYACTIVE = 0x4;
inline constexpr DWORD TKF_CONFIRMHOTKEY = 0x8;
inline constexpr DWORD FKF_FILTERKEYSON = 0x1;
inline constexpr DWORD FKF_HOTKEYACTIVE = 0x4;
inline constexpr DWORD FKF_CONFIRMHOTKEY = 0x8;

struct STICKYKEYS {
    UINT cbSize = 8;
    DWORD dwFlags = 0;
};

struct TOGGLEKEYS {
    UINT cbSize = 8;
    DWORD dwFlags = 0;
};

struct FILTERKEYS {
    UINT cbSize = 24;
    DWORD dwFlags = 0;
    DWORD iWaitMSec = 0;
    DWORD iDelayMSec = 0;
    DWORD iRepeatMSec = 0;
    DWORD iBounceMSec = 0;
};

// Reads or writes one of the three structures or the time-out; false for
// another action, a null pointer where a structure belongs or a size word
// that does not match the structure.
bool SystemParametersInfoW(UINT action, UINT param, void* value, UINT winIni);

void ResetSystemParametersForTest();

}  // namespace win
