#include "resources/front/file_loader.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "client/core/log/logger.h"
#include "client/core/util/replace_file.h"
#include "client/core/util/text_convert.h"
#include "platform/win/host_path.h"
#include "resources/front/memory_file_table.h"
#include "resources/front/memory_read_stream.h"
#include "resources/front/sd0_codec.h"
#include "resources/pack/pack_catalog.h"

namespace file_loader_detail {

// A decoded file is written with a u32 byte count: nothing larger is kept.
constexpr std::size_t kLargestDecodedFile = std::numeric_limits<std::uint32_t>::max();

// The offset of the compressed bytes of the chunk that fails to decode.
std::size_t FailedChunkOffset(const std::uint8_t* bytes, std::size_t length) {
    std::size_t offset = kSD0MagicSize;
    std::vector<std::uint8_t> plain;
    while (length - offset >= 4) {
        const std::uint32_t size = static_cast<std::uint32_t>(bytes[offset]) |
                                   static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
                                   static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
                                   static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
        offset += 4;
        if (size > length - offset) break;
        std::vector<std::uint8_t> chunk(kSD0Magic, kSD0Magic + kSD0MagicSize);
        chunk.insert(chunk.end(), bytes + offset - 4, bytes + offset + size);
        if (DecodeSD0(chunk.data(), chunk.size(), plain, kSD0ChunkSize) != SD0DecodeResult::kOk)
            return offset;
        offset += size;
    }
    return offset;
}

}  // namespace file_loader_detail

bool WriteBytesReplacing(const std::u16string& path, const std::uint8_t* bytes, std::size_t size) {
    return WriteFileReplacing(path, [bytes, size](std::FILE* file) {
        return size == 0 || std::fwrite(bytes, 1, size, file) == size;
    });
}

std::int64_t FileLoader::LoadFile(const std::string& path, std::vector<std::uint8_t>& out, bool addNul,
                                  bool allowPack) {
    out.clear();
    if (allowPack && PackCatalog::Get().IsEnabled()) {
        const std::int64_t packed = PackCatalog::Get().ReadFromPack(path, out, addNul);
        if (packed >= 0) return packed;
        out.clear();
    }
    const std::string host = win::HostPath(Utf8StringToWide(path));
    std::FILE* file = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
    if (file == nullptr) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Warning!  File missing [%S]", path.c_str());
        return -1;
    }
    std::int64_t size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Warning!  File unreadable [%S]", path.c_str());
        return -1;
    }
    out.resize(static_cast<std::size_t>(size) + (addNul ? 1 : 0), 0);
    const std::size_t read = size == 0 ? 0 : std::fread(out.data(), 1, static_cast<std::size_t>(size), file);
    std::fclose(file);
    if (read != static_cast<std::size_t>(size)) {
        out.clear();
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Warning!  File unreadable [%S]", path.c_str());
        return -1;
    }
    return size;
}

std::optional<std::uint32_t> FileLoader::UncompressAndSaveSD0file(const std::uint8_t* bytes,
                                                                  std::uint32_t length,
                                                                  const std::u16string& path) {
    if (bytes == nullptr || path.empty()) return std::nullopt;
    Logger* log = Logger::Get();
    if (length <= kSD0MagicSize || std::memcmp(bytes, kSD0Magic, kSD0MagicSize) != 0) {
        log->LogChannel(3, kLogChannelResource,
                        u"FileLoader::UncompressAndSaveSD0file - Unrecognized file header (%s)",
                        path.c_str());
        return std::nullopt;
    }
    std::vector<std::uint8_t> plain;
    const SD0DecodeResult result = DecodeSD0(bytes, length, plain, file_loader_detail::kLargestDecodedFile);
    switch (result) {
        case SD0DecodeResult::kOk:
            break;
        case SD0DecodeResult::kTruncatedLength:
            log->LogChannel(3, kLogChannelResource,
                            u"FileLoader::UncompressAndSaveSD0file - buffer size failure 1 (%s)",
                            path.c_str());
            return std::nullopt;
        case SD0DecodeResult::kBadChunkLength:
            log->LogChannel(3, kLogChannelResource,
                            u"FileLoader::UncompressAndSaveSD0file - buffer size failure 2 (%s)",
                            path.c_str());
            return std::nullopt;
        default:
            log->Log(3,
                     u"FileLoader::UnCompressandSaveFile - unable to uncompress chunk at offset %d (%s) "
                     u"(uncomp result %d) (FinalSize %u)",
                     static_cast<int>(file_loader_detail::FailedChunkOffset(bytes, length)), path.c_str(),
                     static_cast<int>(result), static_cast<unsigned>(plain.size()));
            return std::nullopt;
    }
    if (!WriteBytesReplacing(path, plain.data(), plain.size())) {
        log->LogChannel(3, kLogChannelResource,
                        u"FileLoader::UncompressAndSaveSD0file - unable to open output file (%s)",
                        path.c_str());
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(plain.size());
}

int ResourceFileExists(const std::string& path) {
    if (PackCatalog::Get().IsEnabled() && PackCatalog::Get().PackFileExists(path)) return 1;
    const std::string host = win::HostPath(Utf8StringToWide(path));
    std::error_code error;
    return !host.empty() && std::filesystem::is_regular_file(host, error) ? 2 : 0;
}

NiBinaryStream* FileLoader::OpenEngineFile(const char* path, NiFileStream::OpenMode mode,
                                           std::uint32_t bufferSize) {
    if (path == nullptr) return nullptr;
    if (mode != NiFileStream::READ_ONLY) return new NiFileStream(path, mode, bufferSize);
    std::vector<std::uint8_t> bytes;
    bool fromTable = false;
    MemoryFileTable& table = MemoryFileTable::Get();
    if (table.BusyCount() > 0) {
        if (std::optional<std::vector<std::uint8_t>> taken = table.TakeMemoryFile(path)) {
            bytes = std::move(*taken);
            fromTable = true;
        }
    }
    if (!fromTable && LoadFile(path, bytes, false, true) < 1) return nullptr;
    if (bytes.empty()) return nullptr;
    return new MemoryReadStream(std::move(bytes));
}

bool FileLoader::EngineFileExists(const char* path, NiFileStream::OpenMode mode) {
    if (path == nullptr) return false;
    if (mode != NiFileStream::READ_ONLY) {
        NiFileStream file(path, mode, 0);
        return file.IsUsable();
    }
    const MemoryFileTable& table = MemoryFileTable::Get();
    if (table.BusyCount() > 0 && table.HasMemoryFile(path)) return true;
    return ResourceFileExists(path) != 0;
}

void FileLoader::InstallEngineFileHooks(bool install) {
    NiSetFileOpenHook(install ? &FileLoader::OpenEngineFile : nullptr);
    NiSetFileAccessHook(install ? &FileLoader::EngineFileExists : nullptr);
}
