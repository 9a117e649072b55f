#pragma once
// Message boxes. Headless, the text goes to standard error as
// "<caption>: <text>" and the box answers IDOK at once.
#include <functional>
#include <string>

#include "platform/win/types.h"

namespace win {

int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);

// Tests watch message boxes through this hook (caption, text).
using MessageBoxHook = std::function<void(const std::u16string& caption, const std::u16string& text)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace win
