#include "BKR/Source/Storage/file.h"

#include <algorithm>
#include <memory>
#include <new>

namespace Orvo {

bool File::LockedRead(std::uint64_t count, void* buffer, std::uint64_t* done) {
    FileLockGuard guard(FileLock());
    return Read(count, buffer, done);
}
bool File::LockedReadAt(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done) {
    FileLockGuard guard(FileLock());
    return ReadAt(position, count, buffer, done);
}
bool File::LockedWrite(std::uint64_t count, const void* buffer, std::uint64_t* done) {
    FileLockGuard guard(FileLock());
    return Write(count, buffer, done);
}
bool File::LockedWriteAt(std::uint64_t position, std::uint64_t count, const void* buffer,
                         std::uint64_t* done) {
    FileLockGuard guard(FileLock());
    return WriteAt(position, count, buffer, done);
}
bool File::LockedSetSize(std::uint64_t size) {
    FileLockGuard guard(FileLock());
    return SetSize(size);
}
std::uint64_t File::LockedGetSize() {
    FileLockGuard guard(FileLock());
    return GetSize();
}
bool File::LockedSeek(std::uint64_t position) {
    FileLockGuard guard(FileLock());
    return Seek(position);
}
std::uint64_t File::LockedGetPosition() {
    FileLockGuard guard(FileLock());
    return GetPosition();
}

bool File::CopyData(File* source, File* destination, std::uint64_t count, std::uint64_t bufferSize) {
    if (bufferSize == 0) return false;
    if (count == 0) return true;
    const std::uint64_t size = std::min(count, bufferSize);
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
    if (!buffer) return CopyData(source, destination, count, bufferSize / 2);
    while (count > 0) {
        const std::uint64_t n = std::min(count, size);
        if (!source->LockedRead(n, buffer.get())) return false;
        if (!destination->LockedWrite(n, buffer.get())) return false;
        count -= n;
    }
    return true;
}

bool File::LockedMove(File* file, std::uint64_t source, std::uint64_t destination, std::uint64_t count) {
    FileLockGuard guard(FileLock());
    constexpr std::uint64_t kChunk = 0x20000;
    std::uint64_t chunk = std::min(count, kChunk);
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[chunk == 0 ? 1 : chunk]);
    const bool backwards = source < destination;
    if (destination + count < destination || source + count < source) return false;
    if (destination + count > file->GetSize() && !file->SetSize(destination + count)) return false;
    if (backwards) {
        source += count - chunk;
        destination += count - chunk;
    }
    if (count == 0) return true;
    for (;;) {
        if (!file->ReadAt(source, chunk, buffer.get(), nullptr)) return false;
        if (!file->WriteAt(destination, chunk, buffer.get(), nullptr)) return false;
        count -= chunk;
        const std::uint64_t next = std::min(count, kChunk);
        if (next == 0) return true;
        if (backwards) {
            source -= next;
            destination -= next;
        } else {
            source += chunk;
            destination += chunk;
        }
        chunk = next;
    }
}

bool ReadFileToString(File* file, AString& out) {
    if (file == nullptr) return false;
    const std::uint64_t size = file->LockedGetSize();
    // A size the text cannot hold (an archive may claim anything) is refused
    // before anything is allocated.
    if (size > kMaxStringLength) return false;
    if (size != 0 && file->LockedGetPosition() != 0) return false;
    AString text;
    if (size == 0) {
        out = text;
        return true;
    }
    text.Reserve(static_cast<std::uint32_t>(size), true);
    if (!file->LockedRead(size, text.Buffer())) return false;
    text.SetLength(static_cast<std::uint32_t>(size));
    out = text;
    return true;
}

bool ReadTextFile(Path path, AString& out) {
    RefPointer<File> file = path.Open(OpenMode::kRead | OpenMode::kShareRead, false);
    if (file.IsNull()) return false;
    return ReadFileToString(file, out);
}

}  // namespace Orvo
