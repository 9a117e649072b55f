// Value texts of NameValueEntry: how each kind is written as text and read back.
#include "client/core/namevalue/namevalue_entry.h"
#include "client/core/namevalue/namevalue_number_text.h"
#include "client/core/util/base64.h"
#include "client/core/util/text_convert.h"

#include <limits>

std::u16string NameValueEntry::ToText() const {
    using namespace namevalue_number_text;
    switch (m_kind) {
        case kBool:
            return m_payload.b ? u"1" : u"0";
        case kInt32:
            return FormatSigned(m_payload.i32);
        case kUInt32:
            return FormatUnsigned(m_payload.u32);
        case kInt64:
        case kTime64:
            return FormatSigned(m_payload.i64);
        case kUInt64:
            return FormatUnsigned(m_payload.u64);
        case kFloat:
            return FormatGeneral(static_cast<double>(m_payload.f));
        case kDouble:
            return FormatGeneral(m_payload.d);
        case kString:
            return WidenAsciiString(StringView());
        case kWString:
            return std::u16string(WStringView());
        case kBytes:
            return WidenAsciiString(Base64Encode(BlobData(), BlockLength()));
        default:
            return {};  // none and invalid have no value text
    }
}

void NameValueEntry::SetFromText(std::int32_t kind, std::u16string_view text) {
    using namespace namevalue_number_text;
    switch (kind) {
        case kInvalid:
            SetInvalid();
            break;
        case kNone:
            SetNone();
            break;
        case kBool:
            // Read as an integer: only 1 means true.
            SetBool(ReadInt32(text) == 1);
            break;
        case kInt32:
            SetInt32(ReadInt32(text));
            break;
        case kUInt32:
            SetUInt32(ReadUInt32(text));
            break;
        case kInt64:
        case kTime64:
            // A time text comes back as a plain signed 64-bit integer.
            SetInt64(ReadInt64(text));
            break;
        case kUInt64:
            SetUInt64(ReadUInt64(text));
            break;
        case kFloat:
            SetFloat(ReadFloat(text));
            break;
        case kDouble:
            SetDouble(ReadDouble(text));
            break;
        case kString:
            SetString(NarrowWideString(text));
            break;
        case kWString:
            SetWString(text);
            break;
        case kBytes: {
            constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
            auto length = static_cast<std::uint32_t>(text.size() > kMax ? kMax : text.size());
            std::string bytes = Base64Decode(text.data(), length);
            SetBlob(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            break;
        }
        default:
            break;  // not a kind: the entry stays as it is
    }
}
