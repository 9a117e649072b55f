#include "platform/win/system_parameters.h"

namespace win {

namespace {

constexpr DWORD kDefaultAccessibilityFlags = SKF_AVAILABLE | SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY;

struct AccessibilitySettings {
    STICKYKEYS sticky{8, kDefaultAccessibilityFlags};
    TOGGLEKEYS toggle{8, kDefaultAccessibilityFlags};
    FILTERKEYS filter{24, kDefaultAccessibilityFlags, 1000, 500, 500, 0};
    DWORD foregroundLockTimeout = 200000;
};

AccessibilitySettings& Settings() {
    static AccessibilitySettings settings;
    return settings;
}

// The caller's structure must carry the size word of its kind (8, 8, 24).
template <typename T>
bool ReadSetting(T* out, const T& stored, UINT expectedSize) {
    if (out->cbSize != expectedSize) return false;
    *out = stored;
    return true;
}

template <typename T>
bool WriteSetting(T& stored, const T* in, UINT expectedSize) {
    if (in->cbSize != expectedSize) return false;
    stored = *in;
    return true;
}

}  // namespace

bool SystemParametersInfoW(UINT action, UINT, void* value, UINT) {
    auto& s = Settings();
    // The time-out travels in the pointer argument itself.
    if (action == SPI_SETFOREGROUNDLOCKTIMEOUT) {
        s.foregroundLockTimeout = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(value));
        return true;
    }
    if (value == nullptr) return false;
    switch (action) {
        case SPI_GETFOREGROUNDLOCKTIMEOUT:
            *static_cast<DWORD*>(value) = s.foregroundLockTimeout;
            return true;
        case SPI_GETSTICKYKEYS:
            return ReadSetting(static_cast<STICKYKEYS*>(value), s.sticky, 8);
        case SPI_SETSTICKYKEYS:
            return WriteSetting(s.sticky, static_cast<STICKYKEYS*>(value), 8);
        case SPI_GETTOGGLEKEYS:
            return ReadSetting(static_cast<TOGGLEKEYS*>(value), s.toggle, 8);
        case SPI_SETTOGGLEKEYS:
            return WriteSetting(s.toggle, static_cast<TOGGLEKEYS*>(value), 8);
        case SPI_GETFILTERKEYS:
            return ReadSetting(static_cast<FILTERKEYS*>(value), s.filter, 24);
        case SPI_SETFILTERKEYS:
            return WriteSetting(s.filter, static_cast<FILTERKEYS*>(value), 24);
        default:
            return false;
    }
}

void ResetSystemParametersForTest() { Settings() = AccessibilitySettings{}; }

}  // namespace win
