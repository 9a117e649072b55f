#include "client/core/user_folders.h"

#include "client/core/util/command_line_args.h"
#include "client/core/util/folder_helpers.h"
#include "client/core/util/text_helpers.h"
#include "client/core/util/wide_format.h"
#include "platform/win/file_system.h"
#include "platform/win/shell_folders.h"

namespace {

constexpr std::size_t kFolderBufferSize = 260;
constexpr int kLocalAppDataFolder = 28;
constexpr int kDocumentsFolder = 5;

std::u16string Format260(const char16_t* format, const std::u16string& a, const char16_t* b = nullptr) {
    char16_t buffer[kFolderBufferSize];
    if (b != nullptr) {
        FormatWideN(buffer, kFolderBufferSize, format, a.c_str(), b);
    } else {
        FormatWideN(buffer, kFolderBufferSize, format, a.c_str());
    }
    return buffer;
}

std::u16string CurrentDirectory() {
    char16_t buffer[kFolderBufferSize] = {};
    const std::uint32_t len = win::GetCurrentDirectoryW(kFolderBufferSize, buffer);
    return len > 0 && len < kFolderBufferSize ? std::u16string(buffer, len) : std::u16string();
}

// A client started from the system folder (as a shell may do) works from its
// own folder instead.
void LeaveSystemDirectory() {
    char16_t system[kFolderBufferSize] = {};
    const std::uint32_t len = win::GetSystemDirectoryW(system, kFolderBufferSize);
    if (len == 0 || len >= kFolderBufferSize) return;
    if (ToLowerAscii(CurrentDirectory()) != ToLowerAscii(std::u16string_view(system, len))) return;
    CommandLineArgs args;
    const std::u16string program = args.GetArg(0);
    const std::u16string folder = DirectoryOf(program);
    if (!folder.empty() && folder != program) win::SetCurrentDirectoryW(folder.c_str());
}

}  // namespace

std::u16string ProductFolder() {
    std::u16string local;
    if (!win::SHGetFolderPathW(kLocalAppDataFolder, local)) return std::u16string();
    return Format260(u"%s\\%s", local, u"Orvo Software\\Zentu");
}

void PrepareUserFolders() {
    std::u16string local;
    std::u16string documents;
    const bool haveLocal = win::SHGetFolderPathW(kLocalAppDataFolder, local);
    const bool haveDocuments = win::SHGetFolderPathW(kDocumentsFolder, documents);

    if (haveLocal) {
        const std::u16string orvo = Format260(u"%s\\%s", local, u"Orvo Software");
        win::CreateDirectoryW(orvo.c_str());
        const std::u16string product = Format260(u"%s\\Zentu", orvo);
        win::CreateDirectoryW(product.c_str());

        if (haveDocuments) {
            const std::u16string pictures = Format260(u"%s\\%s", documents, u"Orvo Creations\\Pictures");
            CreateDirectories(pictures, false);
            const std::u16string oldShots = Format260(u"%s\\Quorvel\\Zentu\\Screenshots", local);
            MoveFolderContents(oldShots, pictures, true, nullptr);
            DeleteFolder(oldShots, true, false);  // only what is empty goes
        }

        const std::u16string logFiles = Format260(u"%s\\%s", product, u"Log Files");
        win::CreateDirectoryW(logFiles.c_str());

        const std::u16string oldRoot = Format260(u"%s\\Quorvel", local);
        const std::u16string oldProduct = Format260(u"%s\\Zentu", oldRoot);
        MoveFolderContents(oldProduct, product, true, nullptr);
        DeleteFolder(oldRoot, true, false);
    }
    LeaveSystemDirectory();
}
