#include "client/core/config/cfg_paths.h"

#include "client/core/util/wide_format.h"
#include "platform/win/file_system.h"

std::u16string CfgPath260(const char16_t* format, const std::u16string& localAppData, const char16_t* leaf) {
    char16_t buffer[260] = {};
    FormatWideN(buffer, 260, format, localAppData.c_str(), u"Orvo Software", u"Zentu",
                leaf != nullptr ? leaf : u"");
    return buffer;
}

bool IsPlainCharacterFolderName(const std::u16string& name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    return name.find_first_of(std::u16string_view(u"\\/:\0", 4)) == std::u16string::npos;
}

bool DeleteCfgFile(const std::u16string& path) { return win::DeleteFileW(path.c_str()); }
