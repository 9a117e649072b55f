#include "client/core/util/replace_file.h"

#include <unistd.h>

#include <cstdio>

#include "platform/win/host_path.h"

bool WriteFileReplacing(const std::u16string& path, const std::function<bool(std::FILE*)>& writeContent) {
    const std::string target = win::HostPath(path);
    if (target.empty()) return false;
    const std::string temporary = target + ".tmp";

    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = writeContent(file);
    written = std::fflush(file) == 0 && written;
    written = ::fsync(::fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(temporary.c_str(), target.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}
