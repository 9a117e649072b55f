// Fuzz target of the zip storage: the input is an archive file; it is opened,
// walked and read whole, then edited (a member added, each file rewritten,
// one removed) and opened again.
#include <cstddef>
#include <cstdint>

#include "BKR/Source/Storage/archive_fuzz_body.h"
#include "BKR/Source/Storage/zip_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Orvo::ZipStorageFactory factory;
    return archive_fuzz_body::FuzzArchiveStorage(data, size, factory, u"in.zip");
}
