#include "net/mail/mail_testutil.h"

#include "net/packets/game_packet.h"

namespace zatnet::mailtest {

void PutU16(std::vector<std::uint8_t>& p, std::size_t at, std::uint16_t v) { PutLittleU16(p.data() + at, v); }
void PutU32(std::vector<std::uint8_t>& p, std::size_t at, std::uint32_t v) { PutLittleU32(p.data() + at, v); }
void PutU64(std::vector<std::uint8_t>& p, std::size_t at, std::uint64_t v) { PutLittleU64(p.data() + at, v); }

void PutWide(std::vector<std::uint8_t>& p, std::size_t at, const std::u16string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) PutU16(p, at + 2 * i, text[i]);
}

std::vector<std::uint8_t> Body(std::int32_t kind, std::size_t bytes) {
    std::vector<std::uint8_t> body(bytes, 0);
    PutU32(body, 0, static_cast<std::uint32_t>(kind));
    return body;
}

std::vector<std::uint8_t> ResultBody(std::int32_t kind, std::uint32_t result, std::uint64_t id,
                                     std::size_t bytes) {
    std::vector<std::uint8_t> body = Body(kind, bytes);
    PutU32(body, 4, result);
    if (bytes >= 16) PutU64(body, 8, id);
    return body;
}

std::vector<std::uint8_t> ListBody(const std::vector<EntrySpec>& entries, std::uint32_t status, int count) {
    std::vector<std::uint8_t> body = Body(4, 12 + 1040 * entries.size());
    PutU32(body, 4, status);
    PutU16(body, 8, static_cast<std::uint16_t>(count < 0 ? entries.size() : static_cast<std::size_t>(count)));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EntrySpec& e = entries[i];
        const std::size_t at = 12 + 1040 * i;
        PutU64(body, at, e.id);
        PutWide(body, at + 8, e.subject);
        PutWide(body, at + 108, e.body);
        PutWide(body, at + 908, e.sender);
        PutU64(body, at + 976, static_cast<std::uint64_t>(e.currency));
        PutU64(body, at + 984, e.attachmentId);
        PutU32(body, at + 992, static_cast<std::uint32_t>(e.attachmentKot));
        PutU64(body, at + 1000, e.attachmentSubkey);
        PutU16(body, at + 1008, static_cast<std::uint16_t>(e.attachmentCount));
        body[at + 1010] = e.type;
        PutU64(body, at + 1016, static_cast<std::uint64_t>(e.expiry));
        PutU64(body, at + 1024, static_cast<std::uint64_t>(e.dateSent));
        body[at + 1032] = e.read;
        body[at + 1033] = e.localized;
    }
    return body;
}

std::vector<std::uint8_t> AuctionListBody(bool fullRefresh, std::uint16_t value1, std::uint16_t value2,
                                          const std::vector<AuctionSpec>& entries) {
    std::vector<std::uint8_t> body = Body(17, 12 + 176 * entries.size());
    body[4] = fullRefresh ? 1 : 0;
    PutU16(body, 6, value1);
    PutU16(body, 8, value2);
    PutU16(body, 10, static_cast<std::uint16_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AuctionSpec& e = entries[i];
        const std::size_t at = 12 + 176 * i;
        PutU64(body, at, e.id);
        PutWide(body, at + 8, e.seller);
        PutWide(body, at + 72, e.bidder);
        PutU64(body, at + 136, static_cast<std::uint64_t>(e.price));
        PutU64(body, at + 144, static_cast<std::uint64_t>(e.second));
        PutU64(body, at + 152, static_cast<std::uint64_t>(e.buyout));
        PutU64(body, at + 160, e.item);
        PutU32(body, at + 168, static_cast<std::uint32_t>(e.endTime));
    }
    return body;
}

std::vector<std::uint8_t> NoticeBody(std::uint32_t kind, std::uint64_t item, std::uint32_t count) {
    std::vector<std::uint8_t> body = Body(2, 48);
    PutU32(body, 4, kind);
    PutU64(body, 24, item);
    PutU32(body, 40, count);
    return body;
}

std::vector<std::uint8_t> AsClientPacket(const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> packet(kGameHeaderLength, 0);
    WriteGameHeader(packet.data(), CLIENT, 49);
    packet.insert(packet.end(), body.begin(), body.end());
    return packet;
}

}  // namespace zatnet::mailtest
