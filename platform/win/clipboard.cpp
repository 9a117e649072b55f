#include "platform/win/clipboard.h"

#include <optional>

#include "platform/win/window.h"

namespace win {

namespace {

struct ClipboardState {
    std::optional<std::u16string> text;
    bool open = false;
    HWND viewer = nullptr;
};

ClipboardState& Clip() {
    static ClipboardState state;
    return state;
}

}  // namespace

bool IsClipboardFormatAvailable(UINT format) { return format == CF_UNICODETEXT && Clip().text.has_value(); }

bool OpenClipboard(HWND) {
    if (Clip().open) return false;
    Clip().open = true;
    return true;
}

bool CloseClipboard() {
    if (!Clip().open) return false;
    Clip().open = false;
    return true;
}

const char16_t* GetClipboardText() {
    if (!Clip().open || !Clip().text) return nullptr;
    return Clip().text->c_str();
}

void SetClipboardText(const std::u16string& text) {
    Clip().text = text;
    if (Clip().viewer != nullptr) PostMessageW(Clip().viewer, WM_DRAWCLIPBOARD, 0, 0);
}

HWND SetClipboardViewer(HWND viewer) {
    HWND previous = Clip().viewer;
    Clip().viewer = viewer;
    return previous;
}

bool ChangeClipboardChain(HWND remove, HWND next) {
    if (Clip().viewer != remove) return false;
    Clip().viewer = next;
    return true;
}

void ResetClipboardForTest() { Clip() = ClipboardState{}; }

}  // namespace win
