#pragma once
// Mail bodies for tests, written field by field at the offsets the server uses.
#include <cstdint>
#include <string>
#include <vector>

namespace zatnet::mailtest {

struct EntrySpec {
    std::uint64_t id = 1;
    std::u16string subject = u"Hello";
    std::u16string body = u"Text";
    std::u16string sender = u"Pine";
    std::int64_t currency = 0;
    std::uint64_t attachmentId = ~std::uint64_t{0};
    std::int32_t attachmentKot = -1;
    std::uint64_t attachmentSubkey = 0;
    std::int16_t attachmentCount = 0;
    std::uint8_t type = 0;
    std::int64_t expiry = 0;
    std::int64_t dateSent = 0;
    std::uint8_t read = 0;
    std::uint8_t localized = 0;
};

void PutU16(std::vector<std::uint8_t>& p, std::size_t at, std::uint16_t v);
void PutU32(std::vector<std::uint8_t>& p, std::size_t at, std::uint32_t v);
void PutU64(std::vector<std::uint8_t>& p, std::size_t at, std::uint64_t v);
void PutWide(std::vector<std::uint8_t>& p, std::size_t at, const std::u16string& text);

// A body of the kind with `bytes` bytes, zero after the kind.
std::vector<std::uint8_t> Body(std::int32_t kind, std::size_t bytes);
// Kind, result at 4 and, in 16 bytes or more, the id at 8.
std::vector<std::uint8_t> ResultBody(std::int32_t kind, std::uint32_t result, std::uint64_t id,
                                     std::size_t bytes = 16);
// ListResponse with the status and the entries; `count` overrides the entry count.
std::vector<std::uint8_t> ListBody(const std::vector<EntrySpec>& entries, std::uint32_t status = 0,
                                   int count = -1);

struct AuctionSpec {
    std::uint64_t id = 1;
    std::u16string seller = u"Seller";
    std::u16string bidder = u"Bidder";
    std::int64_t price = 10;
    std::int64_t second = 0;
    std::int64_t buyout = 0;
    std::uint64_t item = 77;
    std::int32_t endTime = 1000;
};
std::vector<std::uint8_t> AuctionListBody(bool fullRefresh, std::uint16_t value1, std::uint16_t value2,
                                          const std::vector<AuctionSpec>& entries);
// Notification of the kind for the item with the new-mail count.
std::vector<std::uint8_t> NoticeBody(std::uint32_t kind, std::uint64_t item, std::uint32_t count);
// The body as CLIENT 49 from its connection type.
std::vector<std::uint8_t> AsClientPacket(const std::vector<std::uint8_t>& body);

}  // namespace zatnet::mailtest
