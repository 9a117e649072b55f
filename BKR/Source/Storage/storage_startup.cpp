#include "BKR/Source/Storage/storage_startup.h"

#include "BKR/Source/Foundation/operations.h"
#include "BKR/Source/Storage/memory_storage.h"
#include "BKR/Source/Storage/pakr_storage.h"
#include "BKR/Source/Storage/zip_storage.h"

namespace Orvo {

bool RegisterStorageFactories() {
    RefPointer<ObjectFactory> factory = ObjectFactory::Instance();
    if (factory.IsNull()) return false;
    RefPointer<PakrStorageFactory> pakr(new PakrStorageFactory);
    RefPointer<ZipStorageFactory> zip(new ZipStorageFactory);
    RefPointer<MemoryStorageFactory> memory(new MemoryStorageFactory);
    return factory->Register(typeid(PakrStorageDirectory), pakr, typeid(Directory), kPakrStorageRank) &&
           factory->Register(typeid(ZipStorageDirectory), zip, typeid(Directory), kZipStorageRank) &&
           factory->Register(typeid(MemoryDirectory), memory, typeid(Directory), kMemoryStorageRank) &&
           factory->Register(typeid(MemoryFile), memory, typeid(File));
}

RefPointer<Directory> OpenArchiveBytes(const void* bytes, std::uint64_t size) {
    FileLockGuard guard(FileLock());
    Path path;
    if (!WrapMemoryFile(bytes, size, path)) return {};
    RefPointer<Directory> archive = path.OpenDirectory(false);
    if (archive.IsNull()) {
        // The wrapped bytes are no archive: their file goes again.
        path.Remove(true);
    }
    return archive;
}

RefPointer<Directory> StartStorage(const void* bytes, std::uint64_t size) {
    RefPointer<Directory> archive;
    if (RegisterStorageFactories()) archive = OpenArchiveBytes(bytes, size);
    if (archive.IsNull()) ObjectRegistry::Instance()->Clear();
    return archive;
}

void StopStorage() {
    ObjectRegistry::Instance()->Clear();
    OperationManager::Instance()->Shutdown();
}

}  // namespace Orvo
