#include "resources/front/push_map_records.h"

#include <cstring>

#include "client/core/log/logger.h"

namespace push_map_records {
namespace {

std::uint8_t* PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) *at++ = static_cast<std::uint8_t>(value >> shift);
    return at;
}

}  // namespace
}  // namespace push_map_records

bool PushMap_GetPacketData(const std::u16string& path, std::vector<NiRefPtr<OutgoingFileBlob>>& files) {
    NiRefPtr<OutgoingFileBlob> file(new OutgoingFileBlob(path));
    if (!file->Data()) {
        Logger::Get()->Log(3, u"PushMap_GetPacketData Nonexistent File (%s)", path.c_str());
        return false;
    }
    files.push_back(file);
    return true;
}

std::size_t PushMapRecordSize(const OutgoingFileBlob& file) {
    return (static_cast<std::size_t>(file.PathLength()) + 1) * 2 + file.Size() + 8;
}

std::size_t WritePushMapRecord(std::uint8_t* out, const OutgoingFileBlob& file) {
    using push_map_records::PutU32;
    const auto nameSize = static_cast<std::uint32_t>((file.PathLength() + 1) * 2);
    std::uint8_t* at = PutU32(out, nameSize);
    at = PutU32(at, file.Size());
    for (char16_t unit : file.Path()) {
        *at++ = static_cast<std::uint8_t>(unit);
        *at++ = static_cast<std::uint8_t>(unit >> 8);
    }
    *at++ = 0;
    *at++ = 0;
    if (file.Data()) std::memcpy(at, file.Data(), file.Size());
    return PushMapRecordSize(file);
}
