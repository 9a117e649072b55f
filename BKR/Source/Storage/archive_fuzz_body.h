// The body shared by the fuzz targets of the archive storages: the input is an
// archive file; it is opened through the storage's factory, walked and read
// whole, then edited (a member added, each file rewritten, one removed) and
// opened again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BKR/Source/Storage/memory_storage.h"

namespace archive_fuzz_body {

inline void ReadTree(Orvo::Directory* directory, int depth, bool edit) {
    using namespace Orvo;
    if (depth > 8) return;
    DescriptorSet entries;
    directory->List(u"*", entries);
    for (const Descriptor& entry : entries) {
        if (entry.attributes & Attribute::kDirectory) {
            RefPointer<Directory> child = directory->OpenDirectory(entry.name);
            if (!child.IsNull()) ReadTree(child, depth + 1, edit);
            continue;
        }
        const std::uint8_t mode = edit ? OpenMode::kRead | OpenMode::kWrite : OpenMode::kRead;
        RefPointer<File> file = directory->OpenFile(entry.name, mode, false, nullptr);
        if (file.IsNull()) continue;
        std::vector<unsigned char> bytes(
            static_cast<std::size_t>(std::min<std::uint64_t>(file->GetSize(), 1 << 20)));
        file->LockedReadAt(0, bytes.size(), bytes.data());
        if (edit) file->LockedWriteAt(file->GetSize(), 3, "end");
    }
    if (edit && !entries.empty()) directory->Remove(entries.begin()->name, false);
}

// One fuzz input through the factory's storage, the archive file named
// fileName inside a memory folder.
inline int FuzzArchiveStorage(const std::uint8_t* data, std::size_t size,
                              Orvo::SpecificObjectFactory& factory, const char16_t* fileName) {
    using namespace Orvo;
    if (size > 1 << 18) return 0;
    RefPointer<MemoryProtocolDirectory> memory(new MemoryProtocolDirectory(u"fuzz"));
    {
        RefPointer<File> file = memory->OpenFile(fileName, OpenMode::kWrite, true, nullptr);
        if (size != 0) file->LockedWrite(size, data);
    }
    for (int round = 0; round < 2; ++round) {
        RefPointer<Directory> archive(
            dynamic_cast<Directory*>(factory.Create(Directory::OpenArgs(memory, fileName, false))));
        if (archive.IsNull()) break;
        ReadTree(archive, 0, round == 0);
        if (round == 0) {
            RefPointer<File> added =
                archive->OpenFileAtPath(u"new/added.txt", OpenMode::kWrite, true, nullptr);
            if (!added.IsNull()) added->LockedWrite(5, "added");
        }
    }
    return 0;
}

}  // namespace archive_fuzz_body
