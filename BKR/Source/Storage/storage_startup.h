#pragma once
// The storage half of the brick kit's start-up and shut-down: the storage
// factories, the "memory" directory and the archive the kit is handed.
#include <cstdint>

#include "BKR/Source/Storage/directory.h"

namespace Orvo {

// Factory ranks within the directory group: asked Pakr first, then memory,
// then zip.
inline constexpr int kPakrStorageRank = 0;
inline constexpr int kMemoryStorageRank = 1;
inline constexpr int kZipStorageRank = 2;

// Registers, in this order, the Pakr, zip and memory storage factories under
// Directory and the memory factory again under File. The memory factory's
// first registration mounts "memory" under the root. False when a
// registration fails (so also when they are registered already).
bool RegisterStorageFactories();

// Wraps the archive bytes (not copied: they must outlive the directory) as a
// file of "memory" and opens that file as an archive directory; null when
// the bytes are no archive the storages read.
RefPointer<Directory> OpenArchiveBytes(const void* bytes, std::uint64_t size);

// The kit's first start-up: the factories, then the archive. Null on any
// failure, after the registry has been cleared again.
RefPointer<Directory> StartStorage(const void* bytes, std::uint64_t size);

// The kit's last shut-down: the registry's singletons go (object factory,
// preferences, root directory, updater), then the operation manager stops.
void StopStorage();

}  // namespace Orvo
