#include "resources/pack/pack_writer.h"

#include "client/core/util/md5_buffer.h"
#include "resources/front/sd0_codec.h"

namespace pack_writer_detail {

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::string Md5Text(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    MD5HexOfBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()), text);
    return text;
}

}  // namespace pack_writer_detail

BuiltPack BuildPackFile(const std::vector<PackSourceFile>& files, std::uint32_t revision) {
    using pack_writer_detail::PutWord;
    BuiltPack pack;
    pack.bytes.assign(kPackMagic, kPackMagic + 7);
    for (const PackSourceFile& file : files) {
        std::vector<std::uint8_t> stored = file.bytes;
        if (file.compress && !EncodeSD0(file.bytes.data(), file.bytes.size(), stored)) stored.clear();
        PackRecord record;
        FillPackRecord(
            record, PackCrc(file.path),
            PackRecordSource{static_cast<std::uint32_t>(file.bytes.size()),
                             pack_writer_detail::Md5Text(file.bytes),
                             static_cast<std::uint32_t>(stored.size()), pack_writer_detail::Md5Text(stored)},
            file.compress ? 1 : 0);
        record.offset = static_cast<std::uint32_t>(pack.bytes.size());
        pack.bytes.insert(pack.bytes.end(), stored.begin(), stored.end());
        pack.bytes.insert(pack.bytes.end(), kPackBlockTerminator, kPackBlockTerminator + 5);
        pack.records.push_back(record);
    }
    LinkSearchTree(pack.records);
    const auto tableOffset = static_cast<std::uint32_t>(pack.bytes.size());
    PutWord(pack.bytes, static_cast<std::uint32_t>(pack.records.size()));
    for (const PackRecord& record : pack.records) {
        std::uint8_t bytes[kPackRecordSize];
        WritePackRecord(record, bytes);
        pack.bytes.insert(pack.bytes.end(), bytes, bytes + kPackRecordSize);
    }
    PutWord(pack.bytes, tableOffset);
    PutWord(pack.bytes, revision);
    return pack;
}

std::vector<PackIndexRecord> IndexRecordsOf(const BuiltPack& pack, std::uint32_t packNumber) {
    std::vector<PackIndexRecord> records;
    for (const PackRecord& record : pack.records) {
        PackIndexRecord entry;
        entry.crc = record.crc;
        entry.packNumber = packNumber;
        entry.compressed = record.compressed;
        records.push_back(entry);
    }
    return records;
}

std::vector<std::uint8_t> BuildPackIndex(const std::vector<std::string>& packNames,
                                         std::vector<PackIndexRecord> records) {
    using pack_writer_detail::PutWord;
    std::vector<std::uint8_t> out;
    PutWord(out, kPackIndexVersion);
    PutWord(out, static_cast<std::uint32_t>(packNames.size()));
    for (const std::string& name : packNames) {
        PutWord(out, static_cast<std::uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
    }
    LinkSearchTree(records);
    PutWord(out, static_cast<std::uint32_t>(records.size()));
    for (const PackIndexRecord& record : records) {
        std::uint8_t bytes[kPackIndexRecordSize];
        WritePackIndexRecord(record, bytes);
        out.insert(out.end(), bytes, bytes + kPackIndexRecordSize);
    }
    return out;
}
