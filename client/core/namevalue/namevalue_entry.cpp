#include "client/core/namevalue/namevalue_entry.h"

#include <cstring>
#include <limits>

namespace {

constexpr std::uint32_t kEntryBlockHeader = sizeof(std::uint32_t);

std::uint32_t ClampEntryLength(std::size_t length) {
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(length > kMax ? kMax : length);
}

std::size_t EntryWideLength(const char16_t* text) {
    std::size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

}  // namespace

NameValueEntry::NameValueEntry(const NameValueEntry& other)
    : m_kind(other.m_kind), m_payload(other.m_payload) {
    if (other.HasBlock()) {
        std::uint32_t unitSize = other.m_kind == kWString ? 2 : 1;
        m_payload.block = MakeBlock(other.BlockData(), other.BlockLength(), unitSize);
    }
}

NameValueEntry::NameValueEntry(NameValueEntry&& other) noexcept
    : m_kind(other.m_kind), m_payload(other.m_payload) {
    other.m_kind = kNone;
    other.m_payload.u64 = 0;
}

NameValueEntry& NameValueEntry::operator=(const NameValueEntry& other) {
    if (this != &other) {
        NameValueEntry copy(other);
        *this = std::move(copy);
    }
    return *this;
}

NameValueEntry& NameValueEntry::operator=(NameValueEntry&& other) noexcept {
    if (this != &other) {
        Release();
        m_kind = other.m_kind;
        m_payload = other.m_payload;
        other.m_kind = kNone;
        other.m_payload.u64 = 0;
    }
    return *this;
}

NameValueEntry::~NameValueEntry() { Release(); }

void NameValueEntry::Release() noexcept {
    if (HasBlock()) ::operator delete(m_payload.block);
    m_payload.u64 = 0;
}

std::uint8_t* NameValueEntry::MakeBlock(const void* data, std::uint32_t length, std::uint32_t unitSize) {
    std::size_t dataSize = static_cast<std::size_t>(length) * unitSize;
    auto* block = static_cast<std::uint8_t*>(::operator new(kEntryBlockHeader + dataSize + unitSize));
    std::memcpy(block, &length, kEntryBlockHeader);
    if (dataSize != 0) std::memcpy(block + kEntryBlockHeader, data, dataSize);
    std::memset(block + kEntryBlockHeader + dataSize, 0, unitSize);
    return block;
}

void NameValueEntry::StoreBlock(std::int32_t kind, const void* data, std::uint32_t length,
                                std::uint32_t unitSize) {
    // The new block is made before the old one goes: `data` may point into it.
    std::uint8_t* block = MakeBlock(data, length, unitSize);
    Release();
    m_kind = kind;
    m_payload.block = block;
}

void NameValueEntry::SetInvalid() {
    Release();
    m_kind = kInvalid;
}

void NameValueEntry::SetNone() {
    Release();
    m_kind = kNone;
}

void NameValueEntry::SetBool(bool value) {
    Release();
    m_kind = kBool;
    m_payload.b = value;
}

void NameValueEntry::SetInt32(std::int32_t value) {
    Release();
    m_kind = kInt32;
    m_payload.i32 = value;
}

void NameValueEntry::SetUInt32(std::uint32_t value) {
    Release();
    m_kind = kUInt32;
    m_payload.u32 = value;
}

void NameValueEntry::SetInt64(std::int64_t value) {
    Release();
    m_kind = kInt64;
    m_payload.i64 = value;
}

void NameValueEntry::SetUInt64(std::uint64_t value) {
    Release();
    m_kind = kUInt64;
    m_payload.u64 = value;
}

void NameValueEntry::SetFloat(float value) {
    Release();
    m_kind = kFloat;
    m_payload.f = value;
}

void NameValueEntry::SetDouble(double value) {
    Release();
    m_kind = kDouble;
    m_payload.d = value;
}

void NameValueEntry::SetIdentifier(std::int64_t value) {
    Release();
    m_kind = kTime64;
    m_payload.i64 = value;
}

void NameValueEntry::SetString(const char* text) {
    SetString(text == nullptr ? std::string_view() : std::string_view(text));
}

void NameValueEntry::SetString(std::string_view text) {
    StoreBlock(kString, text.data(), ClampEntryLength(text.size()), 1);
}

void NameValueEntry::SetWString(const char16_t* text) {
    SetWString(text == nullptr ? std::u16string_view() : std::u16string_view(text, EntryWideLength(text)));
}

void NameValueEntry::SetWString(std::u16string_view text) {
    StoreBlock(kWString, text.data(), ClampEntryLength(text.size()), 2);
}

void NameValueEntry::SetBlob(const void* bytes, std::uint32_t length) {
    StoreBlock(kBytes, bytes, bytes == nullptr ? 0 : length, 1);
}

bool NameValueEntry::PayloadBool() const { return m_kind == kBool && m_payload.b; }
std::int32_t NameValueEntry::PayloadInt32() const { return m_kind == kInt32 ? m_payload.i32 : 0; }
std::uint32_t NameValueEntry::PayloadUInt32() const { return m_kind == kUInt32 ? m_payload.u32 : 0; }
std::int64_t NameValueEntry::PayloadInt64() const { return m_kind == kInt64 ? m_payload.i64 : 0; }
std::uint64_t NameValueEntry::PayloadUInt64() const { return m_kind == kUInt64 ? m_payload.u64 : 0; }
float NameValueEntry::PayloadFloat() const { return m_kind == kFloat ? m_payload.f : 0.0f; }
double NameValueEntry::PayloadDouble() const { return m_kind == kDouble ? m_payload.d : 0.0; }
std::int64_t NameValueEntry::PayloadTime64() const { return m_kind == kTime64 ? m_payload.i64 : 0; }

std::uint32_t NameValueEntry::BlockLength() const {
    if (!HasBlock()) return 0;
    std::uint32_t length = 0;
    std::memcpy(&length, m_payload.block, kEntryBlockHeader);
    return length;
}

const std::uint8_t* NameValueEntry::BlockData() const {
    return HasBlock() ? m_payload.block + kEntryBlockHeader : nullptr;
}

std::string_view NameValueEntry::StringView() const {
    if (m_kind != kString) return {};
    return {reinterpret_cast<const char*>(BlockData()), BlockLength()};
}

std::u16string_view NameValueEntry::WStringView() const {
    if (m_kind != kWString) return {};
    // The block sits at offset 4 of an allocation aligned for any type, so its
    // units are properly aligned.
    return {reinterpret_cast<const char16_t*>(BlockData()), BlockLength()};
}

const std::uint8_t* NameValueEntry::BlobData() const { return m_kind == kBytes ? BlockData() : nullptr; }

std::uint32_t NameValueEntry::ByteSize() const {
    switch (m_kind) {
        case kBool:
            return 1;
        case kInt32:
        case kUInt32:
        case kFloat:
            return 4;
        case kInt64:
        case kUInt64:
        case kDouble:
        case kTime64:
            return 8;
        case kString:
        case kBytes:
            return BlockLength();
        case kWString:
            return BlockLength() * 2;
        default:
            return 0;
    }
}

bool NameValueEntry::operator==(const NameValueEntry& other) const {
    const std::int32_t a = m_kind;
    const std::int32_t b = other.m_kind;
    switch (a) {
        case kInt32:
        case kUInt32:
            return (b == kInt32 || b == kUInt32) && m_payload.u32 == other.m_payload.u32;
        case kInt64:
        case kUInt64:
            return (b == kInt64 || b == kUInt64) && m_payload.u64 == other.m_payload.u64;
        case kFloat:
        case kDouble: {
            if (b != kFloat && b != kDouble) return false;
            double x = a == kFloat ? static_cast<double>(m_payload.f) : m_payload.d;
            double y = b == kFloat ? static_cast<double>(other.m_payload.f) : other.m_payload.d;
            return x == y;
        }
        case kString:
        case kWString: {
            if (b != kString && b != kWString) return false;
            if (BlockLength() != other.BlockLength()) return false;
            if (a == b) return std::memcmp(BlockData(), other.BlockData(), ByteSize()) == 0;
            // One side narrow: its bytes widen to the units of the other side.
            const NameValueEntry& narrow = a == kString ? *this : other;
            const NameValueEntry& wide = a == kString ? other : *this;
            std::string_view n = narrow.StringView();
            std::u16string_view w = wide.WStringView();
            for (std::size_t i = 0; i < n.size(); ++i) {
                if (static_cast<char16_t>(static_cast<unsigned char>(n[i])) != w[i]) return false;
            }
            return true;
        }
        case kBytes:
            return b == kBytes && BlockLength() == other.BlockLength() &&
                   std::memcmp(BlockData(), other.BlockData(), BlockLength()) == 0;
        case kBool:
            return b == kBool && m_payload.b == other.m_payload.b;
        case kTime64:
            return b == kTime64 && m_payload.i64 == other.m_payload.i64;
        default:
            // None and invalid carry no value.
            return a == b;
    }
}
