// The binary form of a NameValue: a flag byte, then either the body (u32
// entry count and the entries in key order) or, compressed, the raw and packed
// sizes and the body as one zlib stream. Everything is little-endian.
//
// Entry: u8 key length in bytes, the key's UTF-16LE units, u8 external type
// code, the value (see WriteBinaryValue). The reader checks every count and
// length against the bytes that are left before it reads or allocates.
#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue.h"

#include <zlib.h>

#include <bit>
#include <limits>

namespace {

constexpr std::uint8_t kFlagPlain = 0;
constexpr std::uint8_t kFlagCompressed = 1;
constexpr std::size_t kCompressedHeaderSize = 9;  // flag, raw size, packed size
constexpr std::uint8_t kInvalidKindCode = 255;
// deflate cannot shrink data by more than about 1032:1, so a raw size beyond
// that ratio is a lie; the absolute cap keeps one blob from taking the memory.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint64_t kMaxRawSize = 64ull << 20;

// Appends little-endian fields to a buffer that was reserved to its final size.
class NameValueBinaryWriter {
public:
    explicit NameValueBinaryWriter(std::vector<std::uint8_t>& out) : m_out(out) {}
    void U8(std::uint8_t value) { m_out.push_back(value); }
    void U32(std::uint32_t value) { Le(value, 4); }
    void U64(std::uint64_t value) { Le(value, 8); }
    void Bytes(const void* data, std::size_t length) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_out.insert(m_out.end(), bytes, bytes + length);
    }
    void Units(std::u16string_view text) {
        for (char16_t unit : text) Le(unit, 2);
    }

private:
    void Le(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) m_out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::vector<std::uint8_t>& m_out;
};

// Reads little-endian fields; the first read past the end sets a sticky
// failure and every later read gives 0.
class NameValueBinaryReader {
public:
    NameValueBinaryReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Failed() const { return m_failed; }
    std::size_t Offset() const { return m_offset; }
    std::size_t Left() const { return m_failed ? 0 : m_size - m_offset; }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Le(1)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Le(4)); }
    std::uint64_t U64() { return Le(8); }
    // The next `length` bytes, or null (and failure) when fewer are left.
    const std::uint8_t* Take(std::size_t length) {
        if (m_failed || length > m_size - m_offset) {
            m_failed = true;
            return nullptr;
        }
        const std::uint8_t* at = m_data + m_offset;
        m_offset += length;
        return at;
    }
    std::u16string Units(std::size_t count) {
        std::u16string text;
        if (count > Left() / 2) {
            m_failed = true;
            return text;
        }
        const std::uint8_t* at = Take(count * 2);
        text.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            text[i] = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
        return text;
    }

private:
    std::uint64_t Le(int count) {
        const std::uint8_t* at = Take(static_cast<std::size_t>(count));
        if (at == nullptr) return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
        return value;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
    bool m_failed = false;
};

std::uint8_t BinaryCodeOf(const NameValueEntry& entry) {
    std::int32_t code = NameValue::TypeToTextCode(entry.Kind());
    return code < 0 ? kInvalidKindCode : static_cast<std::uint8_t>(code);
}

// Payload size plus the u32 length field of the text and byte kinds.
std::uint64_t BinaryValueSize(const NameValueEntry& entry) {
    std::uint64_t size = entry.ByteSize();
    switch (entry.Kind()) {
        case NameValueEntry::kWString:
        case NameValueEntry::kString:
        case NameValueEntry::kBytes:
            size += 4;
            break;
        default:
            break;
    }
    return size;
}

void WriteBinaryValue(NameValueBinaryWriter& out, const NameValueEntry& entry) {
    switch (entry.Kind()) {
        case NameValueEntry::kWString:
            out.U32(entry.BlockLength());
            out.Units(entry.WStringView());
            break;
        case NameValueEntry::kInt32:
            out.U32(static_cast<std::uint32_t>(entry.PayloadInt32()));
            break;
        case NameValueEntry::kFloat:
            out.U32(std::bit_cast<std::uint32_t>(entry.PayloadFloat()));
            break;
        case NameValueEntry::kDouble:
            out.U64(std::bit_cast<std::uint64_t>(entry.PayloadDouble()));
            break;
        case NameValueEntry::kUInt32:
            out.U32(entry.PayloadUInt32());
            break;
        case NameValueEntry::kBool:
            out.U8(entry.PayloadBool() ? 1 : 0);
            break;
        case NameValueEntry::kInt64:
            out.U64(static_cast<std::uint64_t>(entry.PayloadInt64()));
            break;
        case NameValueEntry::kUInt64:
            out.U64(entry.PayloadUInt64());
            break;
        case NameValueEntry::kBytes:
            out.U32(entry.BlockLength());
            out.Bytes(entry.BlobData(), entry.BlockLength());
            break;
        case NameValueEntry::kString:
            out.U32(entry.BlockLength());
            out.Bytes(entry.StringView().data(), entry.StringView().size());
            break;
        case NameValueEntry::kTime64:
            out.U64(static_cast<std::uint64_t>(entry.PayloadTime64()));
            break;
        default:
            break;  // none and invalid have no value bytes
    }
}

void ReadBinaryValue(NameValueBinaryReader& in, std::uint8_t code, NameValueEntry& entry) {
    switch (code) {
        case 0: {
            std::u16string text = in.Units(in.U32());
            entry.SetWString(text);
            break;
        }
        case 1:
        case 2:
            entry.SetInt32(static_cast<std::int32_t>(in.U32()));
            break;
        case 3:
            entry.SetFloat(std::bit_cast<float>(in.U32()));
            break;
        case 4:
            entry.SetDouble(std::bit_cast<double>(in.U64()));
            break;
        case 5:
        case 6:
            entry.SetUInt32(in.U32());
            break;
        case 7:
            entry.SetBool(in.U8() != 0);
            break;
        case 8:
            entry.SetInt64(static_cast<std::int64_t>(in.U64()));
            break;
        case 9:
            entry.SetUInt64(in.U64());
            break;
        case 12:
        case 13: {
            std::uint32_t length = in.U32();
            const std::uint8_t* bytes = in.Take(length);
            if (bytes == nullptr) break;
            if (code == 12) {
                entry.SetBlob(bytes, length);
            } else {
                entry.SetString(std::string_view(reinterpret_cast<const char*>(bytes), length));
            }
            break;
        }
        case 14:
            entry.SetIdentifier(static_cast<std::int64_t>(in.U64()));
            break;
        default:
            entry.SetNone();  // 11, the group code 10, and every unknown code
            break;
    }
}

}  // namespace

std::uint64_t NameValue::BinarySize() const {
    if (m_entries.empty()) return 0;
    std::uint64_t size = 5;
    for (const auto& [key, entry] : m_entries)
        size += 2 + 2 * static_cast<std::uint64_t>(key.size()) + BinaryValueSize(entry);
    return size;
}

bool NameValue::WriteBinary(std::vector<std::uint8_t>& out, bool compress) const {
    out.clear();
    const std::uint64_t size = BinarySize();
    if (size == 0) return true;
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        Logger::Get()->Log(3, u"NameValue::WriteBinary: %llu bytes do not fit the form",
                           static_cast<unsigned long long>(size));
        return false;
    }
    for (const auto& [key, entry] : m_entries) {
        if (key.size() > kMaxBinaryKeyUnits) {
            Logger::Get()->Log(3, u"NameValue::WriteBinary: the key '%s' is longer than %d characters",
                               key.c_str(), static_cast<int>(kMaxBinaryKeyUnits));
            return false;
        }
    }

    out.reserve(static_cast<std::size_t>(size));
    NameValueBinaryWriter writer(out);
    writer.U8(kFlagPlain);
    writer.U32(static_cast<std::uint32_t>(m_entries.size()));
    for (const auto& [key, entry] : m_entries) {
        writer.U8(static_cast<std::uint8_t>(2 * key.size()));
        writer.Units(key);
        writer.U8(BinaryCodeOf(entry));
        WriteBinaryValue(writer, entry);
    }
    if (!compress) return true;

    // The body (everything after the flag) becomes one zlib stream; when zlib
    // fails the plain form stands.
    const uLong rawSize = static_cast<uLong>(out.size() - 1);
    std::vector<std::uint8_t> packed(kCompressedHeaderSize + compressBound(rawSize));
    uLongf packedSize = static_cast<uLongf>(packed.size() - kCompressedHeaderSize);
    if (::compress(packed.data() + kCompressedHeaderSize, &packedSize, out.data() + 1, rawSize) != Z_OK)
        return true;
    packed.resize(kCompressedHeaderSize + packedSize);
    packed[0] = kFlagCompressed;
    for (int i = 0; i < 4; ++i) {
        packed[1 + i] = static_cast<std::uint8_t>(rawSize >> (8 * i));
        packed[5 + i] = static_cast<std::uint8_t>(packedSize >> (8 * i));
    }
    out = std::move(packed);
    return true;
}

std::uint32_t NameValue::ReadBinary(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) return 0;
    Clear();

    // Reads the count and the entries; false (store emptied) on an overrun.
    auto parseBody = [this](NameValueBinaryReader& in) {
        std::uint32_t count = in.U32();
        // Each entry takes at least two bytes (key length and code).
        if (in.Failed() || count > in.Left() / 2) {
            Clear();
            Logger::Get()->Log(3, u"NameValue::ReadBinary: %u entries cannot fit the data", count);
            return false;
        }
        for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
            std::uint8_t keyBytes = in.U8();
            std::u16string key = in.Units(keyBytes / 2u);
            if (keyBytes % 2 != 0) in.Take(1);  // an odd length skips its last byte
            std::uint8_t code = in.U8();
            if (in.Failed()) break;
            ReadBinaryValue(in, code, FindOrAdd(key));
        }
        if (in.Failed()) {
            Clear();
            Logger::Get()->Log(3, u"NameValue::ReadBinary: the data ends inside the form");
            return false;
        }
        return true;
    };

    NameValueBinaryReader in(data, size);
    std::uint8_t flag = in.U8();
    if (in.Failed()) {
        Logger::Get()->Log(3, u"NameValue::ReadBinary: no data");
        return 0;
    }
    if (flag != kFlagCompressed) {
        if (!parseBody(in)) return 0;
        return static_cast<std::uint32_t>(in.Offset());
    }

    std::uint32_t rawSize = in.U32();
    std::uint32_t packedSize = in.U32();
    if (rawSize == 0 || packedSize == 0) {
        if (in.Failed()) Logger::Get()->Log(3, u"NameValue::ReadBinary: the data ends inside the header");
        return in.Failed() ? 0 : kCompressedHeaderSize;
    }
    const std::uint8_t* packed = in.Take(packedSize);
    if (packed == nullptr) {
        Logger::Get()->Log(3, u"NameValue::ReadBinary: %u packed bytes run past the data", packedSize);
        return 0;
    }
    if (rawSize > kMaxRawSize || rawSize > static_cast<std::uint64_t>(packedSize) * kMaxInflateRatio) {
        Logger::Get()->Log(3, u"NameValue::ReadBinary: %u packed bytes cannot hold %u raw bytes", packedSize,
                           rawSize);
        return kCompressedHeaderSize;
    }
    std::vector<std::uint8_t> raw(rawSize);
    uLongf inflated = rawSize;
    if (::uncompress(raw.data(), &inflated, packed, packedSize) != Z_OK || inflated != rawSize) {
        Logger::Get()->Log(3, u"NameValue::ReadBinary: the packed bytes do not inflate to %u bytes", rawSize);
        return kCompressedHeaderSize;
    }
    NameValueBinaryReader body(raw.data(), raw.size());
    if (!parseBody(body)) return 0;
    return static_cast<std::uint32_t>(kCompressedHeaderSize + packedSize);
}
