// The ordering and the checked getters of NameValueEntry.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "client/core/namevalue/namevalue_entry.h"

namespace {

// The equality classes of the kinds, in order.
int OrderClassOf(std::int32_t kind) {
    switch (kind) {
        case NameValueEntry::kInvalid:
            return 0;
        case NameValueEntry::kNone:
            return 1;
        case NameValueEntry::kBool:
            return 2;
        case NameValueEntry::kInt32:
        case NameValueEntry::kUInt32:
            return 3;
        case NameValueEntry::kInt64:
        case NameValueEntry::kUInt64:
            return 4;
        case NameValueEntry::kFloat:
        case NameValueEntry::kDouble:
            return 5;
        case NameValueEntry::kString:
        case NameValueEntry::kWString:
            return 6;
        case NameValueEntry::kBytes:
            return 7;
        case NameValueEntry::kTime64:
            return 8;
        default:
            return 9;
    }
}

double FloatingOf(const NameValueEntry& entry) {
    return entry.Kind() == NameValueEntry::kFloat ? static_cast<double>(entry.PayloadFloat())
                                                  : entry.PayloadDouble();
}

std::int32_t Int32Of(const NameValueEntry& entry) {
    return entry.Kind() == NameValueEntry::kInt32 ? entry.PayloadInt32()
                                                  : static_cast<std::int32_t>(entry.PayloadUInt32());
}

std::int64_t Int64Of(const NameValueEntry& entry) {
    return entry.Kind() == NameValueEntry::kInt64 ? entry.PayloadInt64()
                                                  : static_cast<std::int64_t>(entry.PayloadUInt64());
}

char16_t UnitAt(const NameValueEntry& entry, std::size_t i) {
    if (entry.Kind() == NameValueEntry::kString)
        return static_cast<char16_t>(static_cast<unsigned char>(entry.StringView()[i]));
    return entry.WStringView()[i];
}

}  // namespace

bool NameValueEntry::operator<(const NameValueEntry& other) const {
    const int a = OrderClassOf(m_kind);
    const int b = OrderClassOf(other.m_kind);
    if (a != b) return a < b;
    switch (a) {
        case 2:
            return PayloadBool() < other.PayloadBool();
        case 3:
            return Int32Of(*this) < Int32Of(other);
        case 4:
            return Int64Of(*this) < Int64Of(other);
        case 5:
            return FloatingOf(*this) < FloatingOf(other);
        case 6: {
            const std::uint32_t length = BlockLength();
            if (length != other.BlockLength()) return length < other.BlockLength();
            for (std::size_t i = 0; i < length; ++i) {
                const char16_t x = UnitAt(*this, i);
                const char16_t y = UnitAt(other, i);
                if (x != y) return x < y;
            }
            return false;
        }
        case 7: {
            const std::uint32_t length = BlockLength();
            if (length != other.BlockLength()) return length < other.BlockLength();
            return length != 0 && std::memcmp(BlobData(), other.BlobData(), length) < 0;
        }
        case 8:
            return PayloadTime64() < other.PayloadTime64();
        default:
            return false;
    }
}

bool NameValueEntry::GetBool(std::uint8_t& out) const {
    if (m_kind != kBool) return false;
    out = PayloadBool() ? 1 : 0;
    return true;
}

bool NameValueEntry::GetInt32(std::int32_t& out) const {
    if (m_kind != kInt32) return false;
    out = PayloadInt32();
    return true;
}

bool NameValueEntry::GetUInt32(std::uint32_t& out) const {
    if (m_kind != kUInt32) return false;
    out = PayloadUInt32();
    return true;
}

bool NameValueEntry::GetInt64(std::int64_t& out) const {
    if (m_kind != kInt64) return false;
    out = PayloadInt64();
    return true;
}

bool NameValueEntry::GetUInt64(std::uint64_t& out) const {
    if (m_kind != kUInt64) return false;
    out = PayloadUInt64();
    return true;
}

bool NameValueEntry::GetIdentifier(std::int64_t& out) const {
    if (m_kind != kTime64) return false;
    out = PayloadTime64();
    return true;
}

bool NameValueEntry::GetFloat(float& out) const {
    if (m_kind != kFloat) return false;
    out = PayloadFloat();
    return true;
}

bool NameValueEntry::GetDouble(double& out) const {
    if (m_kind != kDouble) return false;
    out = PayloadDouble();
    return true;
}

bool NameValueEntry::GetString(std::string& out) const {
    if (m_kind == kString) {
        out = std::string(StringView());
        return true;
    }
    if (m_kind != kWString) return false;
    std::string narrow;
    for (char16_t unit : WStringView()) narrow.push_back(static_cast<char>(unit & 0xFF));
    out = std::move(narrow);
    return true;
}

bool NameValueEntry::GetWString(std::u16string& out) const {
    if (m_kind == kWString) {
        out = std::u16string(WStringView());
        return true;
    }
    if (m_kind != kString) return false;
    std::u16string wide;
    for (char c : StringView()) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    out = std::move(wide);
    return true;
}

bool NameValueEntry::GetBlob(std::vector<std::uint8_t>& out) const {
    if (m_kind != kBytes) return false;
    const std::uint8_t* data = BlobData();
    out.assign(data, data + BlockLength());
    return true;
}

bool NameValueEntry::GetStringData(const char*& out) const {
    if (m_kind != kString) return false;
    out = StringView().data();
    return true;
}

bool NameValueEntry::GetWStringData(const char16_t*& out) const {
    if (m_kind != kWString) return false;
    out = WStringView().data();
    return true;
}

bool NameValueEntry::GetBlobData(const std::uint8_t*& data, std::uint32_t& length) const {
    if (m_kind != kBytes) return false;
    data = BlobData();
    length = BlockLength();
    return true;
}
