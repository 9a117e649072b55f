#pragma once
// Files the server pushes to the client: a u16 count, then per record the
// name length in bytes (u32), the data length (u32), the name (UTF-16LE) and
// the data, little-endian and packed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

class PushedFileRecord : public NiRefObject {
public:
    // At most this many characters of the name are kept.
    static constexpr std::size_t kMaxNameLength = 259;

    std::u16string name;
    std::vector<std::uint8_t> data;
};

// Reads one record; the bytes it used, or 0 when the record does not fit
// (the record is then left as it was).
std::size_t ReadPushedFileRecord(const std::uint8_t* bytes, std::size_t size, PushedFileRecord& record);
// Reads the count (only when more than two bytes remain) and that many
// records from the offset; returns the new offset. A record that does not
// fit consumes nothing and stays empty.
std::size_t ReadPushedFileList(std::vector<NiRefPtr<PushedFileRecord>>& records, const std::uint8_t* bytes,
                               std::size_t size, std::size_t offset);
// Where a pushed file may be stored: its name made relative to the folder,
// or empty when the name would leave it (absolute, drive, "..", empty).
std::u16string ConfinedPushedFileName(const PushedFileRecord& record);
