#include "platform/win/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/win/display_backend.h"
#include "platform/win/utf.h"

namespace win {

namespace {

MessageBoxHook& MessageBoxOverride() {
    static MessageBoxHook hook;
    return hook;
}

}  // namespace

int MessageBoxW(HWND, const WCHAR* text, const WCHAR* caption, UINT type) {
    const std::u16string t = text != nullptr ? text : u"";
    const std::u16string c = caption != nullptr ? caption : u"";
    if (MessageBoxOverride()) {
        MessageBoxOverride()(c, t);
        return IDOK;
    }
    const std::string t8 = utf::ToUtf8(t);
    const std::string c8 = utf::ToUtf8(c);
    std::fprintf(stderr, "%s: %s\n", c8.c_str(), t8.c_str());
    if (std::strcmp(CurrentDisplayBackend().Name(), "sdl") == 0) {
        const Uint32 flags = (type & MB_ICONERROR) != 0 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        SDL_ShowSimpleMessageBox(flags, c8.c_str(), t8.c_str(), nullptr);
    }
    return IDOK;
}

void SetMessageBoxHook(MessageBoxHook hook) { MessageBoxOverride() = std::move(hook); }

}  // namespace win
