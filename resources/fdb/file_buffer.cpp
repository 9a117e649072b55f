#include "resources/fdb/file_buffer.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "client/core/util/text_convert.h"
#include "platform/win/host_path.h"

namespace file_buffer_detail {

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

FileReadHook& Hook() {
    static FileReadHook hook;
    return hook;
}

}  // namespace file_buffer_detail

FileBufferRef ReadWholeFile(const std::string& path, bool addNul) {
    FileBufferRef buffer(new FileBuffer);
    const std::string host = win::HostPath(Utf8StringToWide(path));
    std::FILE* file = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
    if (!file) return buffer;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (size < 0 || static_cast<unsigned long>(size) > kLargestFdbFile ||
        std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return buffer;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + (addNul ? 1 : 0), 0);
    const std::size_t read =
        size == 0 ? 0 : std::fread(bytes.data(), 1, static_cast<std::size_t>(size), file);
    std::fclose(file);
    if (read != static_cast<std::size_t>(size)) return buffer;
    buffer->size = static_cast<std::size_t>(size);
    buffer->bytes = std::move(bytes);
    return buffer;
}

FileBufferRef MakeFileBuffer(std::vector<std::uint8_t> fileBytes) {
    FileBufferRef buffer(new FileBuffer);
    buffer->size = fileBytes.size();
    buffer->bytes = std::move(fileBytes);
    buffer->bytes.push_back(0);
    return buffer;
}

void SetFileReadHook(FileReadHook hook) {
    std::lock_guard<std::mutex> lock(file_buffer_detail::HookMutex());
    file_buffer_detail::Hook() = std::move(hook);
}

FileBufferRef ReadFileThroughHook(const std::string& path, bool addNul) {
    FileReadHook hook;
    {
        std::lock_guard<std::mutex> lock(file_buffer_detail::HookMutex());
        hook = file_buffer_detail::Hook();
    }
    return hook ? hook(path, addNul) : ReadWholeFile(path, addNul);
}
