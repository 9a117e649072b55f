#pragma once
// Variable-length fields in bit streams that game messages, components and
// object constructions share: a wide text (u32 unit count, then the units)
// and a settings block (presence bit, then u32 byte length and the store's
// compressed binary form). Values follow each other at any bit position.
#include <string>

class NameValue;

namespace net {
class BitStream;
}

namespace zatnet {

void WriteWStringToBitStream(net::BitStream& stream, const std::u16string& text);
// False when the count cannot be read or claims more units than the stream
// holds; nothing beyond the count is read then.
bool ReadWStringFromBitStream(net::BitStream& stream, std::u16string& text);

void WriteNameValueToBitStream(net::BitStream& stream, const NameValue& settings);
// An absent block (bit 0, or no bit left) is true and leaves the store as it
// is (cleared first when asked). A length beyond the unread bytes or a form
// that does not read is false.
bool ReadNameValueFromBitStream(net::BitStream& stream, NameValue& settings, bool clearFirst);

}  // namespace zatnet
