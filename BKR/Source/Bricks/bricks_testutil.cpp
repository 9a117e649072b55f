#include "BKR/Source/Bricks/bricks_testutil.h"

#include <cstring>

#include "BKR/Source/Storage/memory_storage.h"
#include "BKR/Source/Storage/zip_storage.h"

namespace Orvo::test {

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void PutF32(std::string& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    PutU32(out, bits);
}

RefPointer<File> MakeByteFile(const std::string& bytes) {
    RefPointer<MemoryProtocolDirectory> folder(new MemoryProtocolDirectory(u"bytes"));
    RefPointer<File> file = folder->OpenFile(u"data.bin", OpenMode::kRead | OpenMode::kWrite, true, nullptr);
    if (file.IsNull()) return file;
    if (!bytes.empty()) file->LockedWrite(bytes.size(), bytes.data());
    file->LockedSeek(0);
    return file;
}

std::string FileBytes(File* file) {
    std::string out(static_cast<std::size_t>(file->LockedGetSize()), '\0');
    if (!out.empty()) file->LockedReadAt(0, out.size(), out.data());
    return out;
}

RefPointer<Directory> BuildBrickArchive(const std::vector<ArchiveEntry>& entries) {
    RefPointer<MemoryProtocolDirectory> folder(new MemoryProtocolDirectory(u"archives"));
    ZipStorageFactory factory;
    {
        RefPointer<Directory> archive(
            dynamic_cast<Directory*>(factory.Create(Directory::OpenArgs(folder, u"db.zip", true))));
        if (archive.IsNull()) return archive;
        for (const ArchiveEntry& entry : entries) {
            RefPointer<File> file =
                archive->OpenFileAtPath(String(entry.path.c_str()), OpenMode::kWrite, true, nullptr);
            if (file.IsNull()) return RefPointer<Directory>();
            if (!entry.bytes.empty() && !file->LockedWrite(entry.bytes.size(), entry.bytes.data()))
                return RefPointer<Directory>();
        }
    }
    return RefPointer<Directory>(
        dynamic_cast<Directory*>(factory.Create(Directory::OpenArgs(folder, u"db.zip", false))));
}

std::string PrimitiveText(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvoPrimitive versionMajor=\"1\" "
           "versionMinor=\"0\">\n" +
           body + "\n</OrvoPrimitive>\n";
}

}  // namespace Orvo::test
