#pragma once
// Two small value types of stored models: a brick's 16-byte identity and the
// four-part version numbers of files and brick sets.
#include <cstdint>

#include "BKR/Source/Foundation/string.h"

namespace Orvo {

class Uuid {
public:
    Uuid();  // the nil UUID
    // The 16 bytes in the order given (most significant first).
    explicit Uuid(const std::uint8_t (&bytes)[16]);
    // A newly generated UUID.
    void Create();
    bool IsSet() const;
    const std::uint8_t* Bytes() const { return bytes_; }
    friend bool operator==(const Uuid& a, const Uuid& b);

private:
    friend void ToString(const Uuid& uuid, String& out);
    friend bool FromString(Uuid& uuid, const String& text, std::uint32_t& position);
    std::uint8_t bytes_[16];
};

// Appends the 36-character lower-case form; a nil UUID appends nothing.
void ToString(const Uuid& uuid, String& out);
// Needs 36 characters from `position`; on success moves past them. A text
// that is too short or does not convert leaves the nil UUID and gives false.
bool FromString(Uuid& uuid, const String& text, std::uint32_t& position);

struct Version {
    std::uint32_t parts[4] = {0, 0, 0, 0};  // most significant first

    Version() = default;
    Version(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) : parts{a, b, c, d} {}
    friend bool operator==(const Version&, const Version&) = default;
    friend bool operator<(const Version& a, const Version& b);
    friend bool operator<=(const Version& a, const Version& b) { return !(b < a); }
    friend bool operator>=(const Version& a, const Version& b) { return !(a < b); }
};

// Appends "major[.minor[.third[.fourth]]]", leaving out trailing zero parts.
void ToString(const Version& version, String& out);
// Up to four numbers separated by "."; stops at the first other character.
// Parts the text does not reach keep their values; false when a number is missing.
bool FromString(Version& version, const String& text, std::uint32_t& position);

}  // namespace Orvo
