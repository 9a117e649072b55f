#include "platform/win/debug_output.h"

#include <cstdio>
#include <string>

#include "platform/win/utf.h"

namespace win {

void OutputDebugStringW(const char16_t* text) {
    if (text == nullptr) return;
    const std::string bytes = utf::ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

void OutputDebugStringA(const char* text) {
    if (text == nullptr) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

}  // namespace win
