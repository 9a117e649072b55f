#include "client/core/net/host_path_text.h"

#include "platform/win/host_path.h"

std::string WindowsToHostPath(std::u16string_view windowsPath) { return win::HostPath(windowsPath); }
