#include "client/core/log/log_folder.h"

#include "client/core/log/log_file_stream.h"
#include "platform/win/file_system.h"
#include "platform/win/host_path.h"

int DeleteLogFolderFiles(const std::u16string& folder) {
    std::u16string prefix = folder;
    if (prefix.empty() || (prefix.back() != u'\\' && prefix.back() != u'/')) prefix += u'\\';

    int deleted = 0;
    win::WIN32_FIND_DATAW entry;
    const win::HANDLE search = win::FindFirstFileW((prefix + u"*").c_str(), &entry);
    if (search == win::INVALID_HANDLE_VALUE) return 0;
    do {
        if ((entry.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        const std::u16string path = prefix + entry.cFileName;
        if (IsLogFileInUse(win::HostPath(path))) continue;
        if (!win::DeleteFileW(path.c_str())) break;
        ++deleted;
    } while (win::FindNextFileW(search, &entry));
    win::FindClose(search);
    return deleted;
}
