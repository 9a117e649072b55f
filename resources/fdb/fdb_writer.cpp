#include "resources/fdb/fdb_writer.h"

#include <cstring>
#include <utility>

#include "resources/fdb/fdb_layout.h"

namespace {

class ImageBuilder {
public:
    std::uint32_t Size() const { return static_cast<std::uint32_t>(m_bytes.size()); }
    // Reserves n bytes of zeros; returns their offset.
    std::uint32_t Reserve(std::size_t n) {
        const std::uint32_t at = Size();
        m_bytes.resize(m_bytes.size() + n, 0);
        return at;
    }
    void Put(std::uint32_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) m_bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void Put64(std::uint32_t at, std::uint64_t value) {
        Put(at, static_cast<std::uint32_t>(value));
        Put(at + 4, static_cast<std::uint32_t>(value >> 32));
    }
    // A text with its NUL, padded to a multiple of 4.
    std::uint32_t AddText(const std::string& text) {
        const std::uint32_t at = Reserve((text.size() + 1 + 3) / 4 * 4);
        std::memcpy(m_bytes.data() + at, text.data(), text.size());
        return at;
    }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

void WriteRow(ImageBuilder& out, const FdbWriteTable::Row& row, std::uint32_t rowAt) {
    const auto fieldCount = static_cast<std::uint32_t>(row.size());
    const std::uint32_t fields = out.Reserve(8 * std::size_t{fieldCount});
    out.Put(rowAt, fieldCount);
    out.Put(rowAt + 4, fields);
    for (std::uint32_t f = 0; f < fieldCount; ++f) {
        const FdbWriteField& field = row[f];
        std::uint32_t word = field.word;
        if (FdbIsText(field.type)) {
            word = out.AddText(field.text);
        } else if (FdbIs64Bit(field.type)) {
            word = out.Reserve(8);
            out.Put64(word, field.wide);
        } else if (field.type == 5) {
            word &= 0xFF;
        } else if (field.type == 0) {
            word = 0;
        }
        out.Put(fields + 8 * f, field.type);
        out.Put(fields + 8 * f + 4, word);
    }
}

}  // namespace

FdbWriteField FdbWriteField::Float(float value) {
    FdbWriteField field;
    field.type = 3;
    std::memcpy(&field.word, &value, sizeof value);
    return field;
}

std::uint32_t FdbBucketOfField(const FdbWriteField& key, std::uint32_t bucketCount) {
    if (FdbIsText(key.type)) return FdbBucketOfText(key.text, bucketCount);
    if (FdbIs64Bit(key.type)) return FdbBucketOf64(key.wide, bucketCount);
    return FdbBucketOfWord(key.type == 0 ? 0 : key.word, bucketCount);
}

void FdbWriteTable::AddRow(Row row) {
    if (buckets.empty()) return;
    const FdbWriteField key = row.empty() ? FdbWriteField{} : row.front();
    buckets[FdbBucketOfField(key, static_cast<std::uint32_t>(buckets.size()))].push_back(std::move(row));
}

std::vector<std::uint8_t> Flatten(const std::vector<FdbWriteTable>& tables) {
    ImageBuilder out;
    out.Reserve(8);
    const auto tableCount = static_cast<std::uint32_t>(tables.size());
    const std::uint32_t tableArray = out.Reserve(8 * std::size_t{tableCount});
    out.Put(0, tableCount);
    out.Put(4, tableArray);
    for (std::uint32_t t = 0; t < tableCount; ++t) {
        const FdbWriteTable& table = tables[t];
        // Column block.
        const std::uint32_t header = out.Reserve(12);
        const auto columnCount = static_cast<std::uint32_t>(table.columns.size());
        const std::uint32_t columns = out.Reserve(8 * std::size_t{columnCount});
        out.Put(header, columnCount);
        out.Put(header + 4, out.AddText(table.name));
        out.Put(header + 8, columns);
        for (std::uint32_t c = 0; c < columnCount; ++c) {
            out.Put(columns + 8 * c, table.columns[c].type);
            out.Put(columns + 8 * c + 4, out.AddText(table.columns[c].name));
        }
        // Bucket block.
        const std::uint32_t bucketHeader = out.Reserve(8);
        const auto bucketCount = static_cast<std::uint32_t>(table.buckets.size());
        const std::uint32_t bucketArray = out.Reserve(4 * std::size_t{bucketCount});
        out.Put(bucketHeader, bucketCount);
        out.Put(bucketHeader + 4, bucketArray);
        for (std::uint32_t b = 0; b < bucketCount; ++b) {
            const auto& chain = table.buckets[b];
            out.Put(bucketArray + 4 * b, chain.empty() ? kFdbNone : out.Size());
            for (std::size_t r = 0; r < chain.size(); ++r) {
                const std::uint32_t rowInfo = out.Reserve(8);
                const std::uint32_t row = out.Reserve(8);
                out.Put(rowInfo, row);
                WriteRow(out, chain[r], row);
                out.Put(rowInfo + 4, r + 1 < chain.size() ? out.Size() : kFdbNone);
            }
        }
        out.Put(tableArray + 8 * t, header);
        out.Put(tableArray + 8 * t + 4, bucketHeader);
    }
    return out.Take();
}
