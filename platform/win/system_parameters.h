#pragma once
// The accessibility settings the game reads and changes while it runs. This
// machine has no such system-wide settings: the values live in the process,
// starting from the system's usual defaults (feature available, hot key on,
// feature off).
#include "platform/win/types.h"

namespace win {

inline constexpr UINT SPI_GETFILTERKEYS = 50;
inline constexpr UINT SPI_SETFILTERKEYS = 51;
inline constexpr UINT SPI_GETTOGGLEKEYS = 52;
inline constexpr UINT SPI_SETTOGGLEKEYS = 53;
inline constexpr UINT SPI_GETSTICKYKEYS = 58;
inline constexpr UINT SPI_SETSTICKYKEYS = 59;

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

// Reads or writes one of the three structures; false for another action, a
// null pointer or a size word that does not match the structure.
bool SystemParametersInfoW(UINT action, UINT param, void* value, UINT winIni);

void ResetSystemParametersForTest();

}  // namespace win
