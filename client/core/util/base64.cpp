#include "client/core/util/base64.h"

namespace base64_detail {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value 0..63 of a Base64 character, or -1 for anything else (including "=").
int DecodeCharacter(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c - u'A';
    if (c >= u'a' && c <= u'z') return c - u'a' + 26;
    if (c >= u'0' && c <= u'9') return c - u'0' + 52;
    if (c == u'+') return 62;
    if (c == u'/') return 63;
    return -1;
}

// Appends the bytes of one group of `count` (2..4) values.
void AppendGroup(std::string& out, const int (&v)[4], int count) {
    out.push_back(static_cast<char>(((v[0] << 2) + (v[1] >> 4)) & 0xFF));
    if (count > 2) out.push_back(static_cast<char>((((v[1] & 15) << 4) + (v[2] >> 2)) & 0xFF));
    if (count > 3) out.push_back(static_cast<char>((((v[2] & 3) << 6) + v[3]) & 0xFF));
}

}  // namespace base64_detail

std::string Base64Encode(const void* bytes, std::uint32_t length) {
    using base64_detail::kAlphabet;
    std::string out;
    if (bytes == nullptr || length == 0) return out;
    const auto* in = static_cast<const unsigned char*>(bytes);
    out.reserve((static_cast<std::size_t>(length) + 2) / 3 * 4);

    std::uint32_t i = 0;
    for (; length - i >= 3; i += 3) {
        const std::uint32_t triple = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out.push_back(kAlphabet[(triple >> 18) & 63]);
        out.push_back(kAlphabet[(triple >> 12) & 63]);
        out.push_back(kAlphabet[(triple >> 6) & 63]);
        out.push_back(kAlphabet[triple & 63]);
    }
    const std::uint32_t rest = length - i;
    if (rest > 0) {
        const std::uint32_t triple = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
        out.push_back(kAlphabet[(triple >> 18) & 63]);
        out.push_back(kAlphabet[(triple >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(triple >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Base64EncodeUrlEscaped(const void* bytes, std::uint32_t length) {
    const std::string plain = Base64Encode(bytes, length);
    std::string out;
    out.reserve(plain.size() + plain.size() / 2);
    for (const char c : plain) {
        if (c == '+')
            out += "%2B";
        else if (c == '/')
            out += "%2F";
        else
            out.push_back(c);
    }
    return out;
}

void Base64Decode(const char16_t* text, std::uint32_t length, std::string& out) {
    out.clear();
    if (text == nullptr) return;
    out.reserve(static_cast<std::size_t>(length) / 4 * 3 + 2);
    int values[4] = {0, 0, 0, 0};
    int count = 0;
    for (std::uint32_t i = 0; i < length; ++i) {
        const int value = base64_detail::DecodeCharacter(text[i]);
        if (value < 0) break;
        values[count++] = value;
        if (count == 4) {
            base64_detail::AppendGroup(out, values, 4);
            count = 0;
        }
    }
    if (count >= 2) {
        for (int k = count; k < 4; ++k) values[k] = 0;
        base64_detail::AppendGroup(out, values, count);
    }
}

std::string Base64Decode(const char16_t* text, std::uint32_t length) {
    std::string out;
    Base64Decode(text, length, out);
    return out;
}
