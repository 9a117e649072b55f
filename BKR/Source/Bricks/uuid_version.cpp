#include "BKR/Source/Bricks/uuid_version.h"

#include <uuid/uuid.h>

#include <cstring>

namespace Orvo {

Uuid::Uuid() { uuid_clear(bytes_); }

Uuid::Uuid(const std::uint8_t (&bytes)[16]) { std::memcpy(bytes_, bytes, 16); }

void Uuid::Create() { uuid_generate(bytes_); }

bool Uuid::IsSet() const { return uuid_is_null(bytes_) == 0; }

bool operator==(const Uuid& a, const Uuid& b) { return std::memcmp(a.bytes_, b.bytes_, 16) == 0; }

void ToString(const Uuid& uuid, String& out) {
    if (!uuid.IsSet()) return;
    char text[37];
    uuid_unparse_lower(uuid.bytes_, text);
    out.Append(String(text));
}

bool FromString(Uuid& uuid, const String& text, std::uint32_t& position) {
    uuid_clear(uuid.bytes_);
    if (position > text.Length() || text.Length() - position < 36) return false;
    // The text from the position to its end must be exactly one UUID form.
    if (text.Length() - position != 36) return false;
    char narrow[37];
    for (std::uint32_t i = 0; i < 36; ++i) {
        const char16_t unit = text.CStr()[position + i];
        if (unit > 0x7F) return false;
        narrow[i] = static_cast<char>(unit);
    }
    narrow[36] = '\0';
    uuid_t parsed;
    if (uuid_parse(narrow, parsed) != 0) return false;
    std::memcpy(uuid.bytes_, parsed, 16);
    position += 36;
    return true;
}

bool operator<(const Version& a, const Version& b) {
    for (int i = 0; i < 4; ++i) {
        if (a.parts[i] != b.parts[i]) return a.parts[i] < b.parts[i];
    }
    return false;
}

void ToString(const Version& version, String& out) {
    const std::uint32_t* p = version.parts;
    out.AppendNumber(p[0]);
    if (p[1] != 0 || p[2] != 0 || p[3] != 0) out.Append(u'.').AppendNumber(p[1]);
    if (p[2] != 0 || p[3] != 0) out.Append(u'.').AppendNumber(p[2]);
    if (p[3] != 0) out.Append(u'.').AppendNumber(p[3]);
}

bool FromString(Version& version, const String& text, std::uint32_t& position) {
    for (int i = 0; i < 4; ++i) {
        if (!text.ParseAt(version.parts[i], position)) return false;
        if (position >= text.Length() || text.CStr()[position] != u'.') return true;
        ++position;
    }
    return true;
}

}  // namespace Orvo
