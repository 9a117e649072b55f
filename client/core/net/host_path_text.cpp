#include "client/core/net/host_path_text.h"

#include "client/core/util/text_convert.h"

std::string WindowsToHostPath(std::u16string_view windowsPath) {
    std::string host = WideToUtf8(windowsPath);
    for (char& c : host) {
        if (c == '\\') c = '/';
    }
    return host;
}
