// Fuzz target of configuration files: any bytes read through a memory file,
// then written back and read again.
#include <cstddef>
#include <cstdint>

#include "BKR/Source/Storage/config.h"
#include "BKR/Source/Storage/memory_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvo;
    if (size > 1 << 20) return 0;
    RefPointer<MemoryProtocolDirectory> memory(new MemoryProtocolDirectory(u"fuzz"));
    RefPointer<File> file = memory->OpenFile(u"c.ini", OpenMode::kRead | OpenMode::kWrite, true, nullptr);
    if (size != 0 && !file->Write(size, data, nullptr)) __builtin_trap();
    file = nullptr;
    Path path(String(u"c.ini"), memory);
    Config config;
    if (!config.Read(path, false)) return 0;
    if (!config.Write(path, false)) __builtin_trap();
    Config again;
    if (!again.Read(path, false)) __builtin_trap();
    if (again.BuildText() != config.BuildText()) __builtin_trap();
    return 0;
}
