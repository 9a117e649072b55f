#include "resources/front/resources_testutil.h"

#include <zlib.h>

#include "client/core/util/text_convert.h"

namespace resources_test {

std::u16string ScratchFolder::Wide(const std::string& name) const {
    return Utf8StringToWide((m_path / name).string());
}

void ScratchFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories((m_path / name).parent_path());
    m_folder.WriteFile(name, bytes);
}

std::string ScratchFolder::ReadFile(const std::string& name) const {
    return wintest::ReadFile(m_folder.Host(name)).value_or(std::string());
}

std::vector<std::uint8_t> GzipBytes(const std::string& bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 64);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string NoisyBytes(std::size_t count, std::uint32_t seed) {
    std::string out(count, '\0');
    std::uint32_t state = seed * 2654435761u + 1;
    for (char& c : out) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return out;
}

}  // namespace resources_test
