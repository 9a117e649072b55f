#include "resources/front/file_loader.h"

#include <cstdio>
#include <limits>

#include "client/core/log/logger.h"
#include "client/core/util/replace_file.h"
#include "client/core/util/text_convert.h"
#include "platform/win/host_path.h"
#include "resources/front/sd0_codec.h"

namespace file_loader_detail {

// A decoded file is written with a u32 byte count: nothing larger is kept.
constexpr std::size_t kLargestDecodedFile = std::numeric_limits<std::uint32_t>::max();

}  // namespace file_loader_detail

bool WriteBytesReplacing(const std::u16string& path, const std::uint8_t* bytes, std::size_t size) {
    return WriteFileReplacing(path, [bytes, size](std::FILE* file) {
        return size == 0 || std::fwrite(bytes, 1, size, file) == size;
    });
}

std::int64_t FileLoader::LoadFile(const std::string& path, std::vector<std::uint8_t>& out, bool addNul,
                                  bool allowPack) {
    out.clear();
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

std::uint32_t FileLoader::UncompressAndSaveSD0file(const std::uint8_t* bytes, std::uint32_t length,
                                                   const std::u16string& path) {
    std::vector<std::uint8_t> plain;
    const SD0DecodeResult result = DecodeSD0(bytes, length, plain, file_loader_detail::kLargestDecodedFile);
    if (result != SD0DecodeResult::kOk) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"SD0 decode of %s failed: %S", path.c_str(),
                                  SD0DecodeResultText(result));
        return 0;
    }
    if (!WriteBytesReplacing(path, plain.data(), plain.size())) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Could not write the file %s", path.c_str());
        return 0;
    }
    return static_cast<std::uint32_t>(plain.size());
}
