#include "net/fields/bit_stream_fields.h"

#include <cstdint>
#include <vector>

#include "client/core/namevalue/namevalue.h"
#include "platform/net/bit_stream.h"
#include "platform/net/net_log.h"

namespace zatnet {

void WriteWStringToBitStream(net::BitStream& stream, const std::u16string& text) {
    stream.Write(static_cast<std::uint32_t>(text.size()));
    for (char16_t unit : text) stream.Write(static_cast<std::uint16_t>(unit));
}

bool ReadWStringFromBitStream(net::BitStream& stream, std::u16string& text) {
    std::uint32_t count = 0;
    if (!stream.Read(count)) return false;
    if (count == 0) {
        text.clear();
        return true;
    }
    if (count > stream.GetNumberOfUnreadBits() / 16) return false;
    text.assign(count, u'\0');
    for (char16_t& unit : text) {
        std::uint16_t raw = 0;
        if (!stream.Read(raw)) return false;
        unit = static_cast<char16_t>(raw);
    }
    return true;
}

void WriteNameValueToBitStream(net::BitStream& stream, const NameValue& settings) {
    std::vector<std::uint8_t> form;
    if (!settings.WriteBinary(form, true)) {
        net::NetLog(3, "A settings block could not be written in its binary form; sent empty");
        form.clear();
    }
    if (form.empty()) {
        stream.Write0();
        return;
    }
    stream.Write1();
    stream.Write(static_cast<std::uint32_t>(form.size()));
    stream.WriteBytes(form.data(), form.size());
}

bool ReadNameValueFromBitStream(net::BitStream& stream, NameValue& settings, bool clearFirst) {
    if (clearFirst) settings.Clear();
    bool present = false;
    if (!stream.Read(present) || !present) return true;
    std::uint32_t length = 0;
    if (!stream.Read(length)) return false;
    if (length == 0) return true;
    if (length > stream.GetNumberOfUnreadBits() / 8) return false;
    std::vector<std::uint8_t> form(length);
    if (!stream.ReadBytes(form.data(), form.size())) return false;
    return settings.ReadBinary(form.data(), form.size()) != 0;
}

}  // namespace zatnet
