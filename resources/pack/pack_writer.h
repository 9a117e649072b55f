#pragma once
// Writers of whole pack files and pack indexes in memory: the fixtures of
// tests and the fuzz seeds are made with them.
#include <cstdint>
#include <string>
#include <vector>

#include "resources/pack/pack_format.h"

struct PackSourceFile {
    std::string path;  // resource path; its CRC keys the record
    std::vector<std::uint8_t> bytes;
    bool compress = false;  // stored as an SD0 stream
};

struct BuiltPack {
    std::vector<std::uint8_t> bytes;
    std::vector<PackRecord> records;  // sorted and linked, as written
};

// The pack: magic, blocks with their terminators, the records, the table
// offset and the revision.
BuiltPack BuildPackFile(const std::vector<PackSourceFile>& files, std::uint32_t revision = 0);
// The index records that place the pack's files in the pack of that number.
std::vector<PackIndexRecord> IndexRecordsOf(const BuiltPack& pack, std::uint32_t packNumber);
// The index file: version 3, the pack names, the records (sorted and linked).
std::vector<std::uint8_t> BuildPackIndex(const std::vector<std::string>& packNames,
                                         std::vector<PackIndexRecord> records);
