// Fuzz target of path resolution over a memory tree: each input line is a
// path, the first byte of the line picks the operation.
#include <cstddef>
#include <cstdint>

#include "BKR/Source/Storage/memory_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvo;
    if (size > 1 << 16) return 0;
    RefPointer<MemoryProtocolDirectory> memory(new MemoryProtocolDirectory(u"fuzz"));
    memory->OpenFileAtPath(u"a/b/c.xml", OpenMode::kWrite, true, nullptr);
    memory->OpenDirectoryAtPath(u"a/d", true);
    RefPointer<Directory> held = memory->OpenDirectoryAtPath(u"a/b", false);
    std::size_t start = 0;
    int operations = 0;
    while (start < size && operations++ < 64) {
        std::size_t end = start;
        while (end < size && data[end] != '\n') ++end;
        if (end > start) {
            const std::uint8_t op = data[start];
            const String path(reinterpret_cast<const char*>(data + start + 1),
                              static_cast<std::uint32_t>(end - start - 1));
            RefPointer<Directory> found;
            switch (op % 8) {
                case 0:
                    memory->ResolveDirectory(path, found);
                    break;
                case 1:
                    memory->OpenDirectoryAtPath(path, true);
                    break;
                case 2:
                    memory->OpenFileAtPath(path, OpenMode::kRead | OpenMode::kWrite, true, nullptr);
                    break;
                case 3:
                    memory->RemoveAtPath(path, op & 8);
                    break;
                case 4:
                    memory->ExistsAtPath(path);
                    break;
                case 5: {
                    Path p(String(u"a"), memory);
                    p.Change(path);
                    (void)p.GetString(true);
                    break;
                }
                case 6:
                    memory->Copy(path, held, u"copy", op & 8, op & 16);
                    break;
                case 7: {
                    DescriptorSet listed;
                    memory->Find(path, listed);
                    break;
                }
            }
        }
        start = end + 1;
    }
    return 0;
}
