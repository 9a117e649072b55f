#include "net/mail/mail_packets.h"

#include <algorithm>
#include <cstring>

#include "net/client/chat_packets.h"
#include "net/client/world_packets.h"
#include "net/packets/game_packet.h"

namespace zatnet {
namespace {

constexpr std::size_t kMinimumBodies[kMailKindCount] = {
    992, 8, 48, 4, 12, 24, 16, 24, 16, 16, 16, 4, 40, 16, 16, 24, 8, 12, 24, 24,
};

struct ResultKey {
    std::uint32_t code;
    const char16_t* key;
};

// The key of `code` in the table, else `otherwise`.
template <std::size_t N>
const char16_t* KeyOf(const ResultKey (&table)[N], std::uint32_t code, const char16_t* otherwise) {
    for (const ResultKey& entry : table) {
        if (entry.code == code) return entry.key;
    }
    return otherwise;
}

constexpr ResultKey kSendKeys[] = {
    {0, u"MAIL_SEND_SUCCESS"},
    {1, u"MAIL_SEND_FAILED_NOT_ENOUGH_MONEY"},
    {2, u"MAIL_SEND_FAILED_ATTACHED_ITEM_NOT_FOUND"},
    {3, u"MAIL_SEND_FAILED_ITEM_CANNOT_BE_MAILED"},
    {4, u"MAIL_SEND_FAILED_CANNOT_MAIL_YOURSELF"},
    {5, u"MAIL_SEND_FAILED_RECIPIENT_NOT_FOUND"},
    {6, u"MAIL_SEND_FAILED_DIFFERENT_FACTION"},
    {8, u"MAIL_SEND_FAILED_MODERATION"},
    {9, u"MAIL_SEND_FAILED_MUTE"},
    {11, u"MAIL_SEND_FAILED_RECIPIENT_IGNORED"},
};
constexpr ResultKey kDeleteKeys[] = {
    {0, u"MAIL_DELETE_SUCCESS"}, {1, u"MAIL_DELETE_FAIL_ATTACHMENTS"}, {2, u"MAIL_DELETE_FAIL_NOT_FOUND"},
    {3, u"MAIL_FAIL_THROTTLED"}, {4, u"MAIL_DELETE_FAIL_UNKNOWN"},
};
constexpr ResultKey kCollectKeys[] = {
    {0, u"MAIL_REM_ATTACH_SUCCESS"},      {1, u"MAIL_REM_ATTACH_FAIL_ATTACH_NOT_FOUND"},
    {2, u"MAIL_REM_ATTACH_FAIL_NOT_FIT"}, {3, u"MAIL_REM_ATTACH_FAIL_MAIL_NOT_FOUND"},
    {4, u"MAIL_FAIL_THROTTLED"},          {5, u"MAIL_REM_ATTACH_FAIL_UNKNOWN"},
};
constexpr ResultKey kAuctionCreateKeys[] = {
    {0, u"AUCTION_CREATE_SUCCESS"},
    {1, u"AUCTION_CREATE_FAILED_NOT_ENOUGH_MONEY"},
    {2, u"AUCTION_CREATE_FAILED_ITEM_NOT_FOUND"},
    {3, u"AUCTION_CREATE_FAILED_ITEM_NOT_SELLABLE"},
    {4, u"AUCTION_CREATE_FAILED_UNKNOWN"},
};
constexpr ResultKey kAuctionCancelKeys[] = {
    {1, u"AUCTION_CANCEL_FAIL_NO_LONGER_EXISTS"}, {2, u"AUCTION_CANCEL_FAIL_NOT_YOURS"},
    {3, u"AUCTION_CANCEL_FAIL_HAS_BID"},          {4, u"AUCTION_CANCEL_FAIL_NO_LONGER_EXISTS"},
    {5, u"AUCTION_CANCEL_FAIL_UNKNOWN"},
};
constexpr ResultKey kAuctionBidKeys[] = {
    {0, u"AUCTION_BID_SUCCESS"},
    {1, u"AUCTION_BID_FAIL_NOT_ENOUGH_MONEY"},
    {2, u"AUCTION_BID_FAIL_YOU_WERE_OUTBID"},
    {3, u"AUCTION_BID_FAIL_NOT_FOUND"},
    {4, u"AUCTION_BID_FAIL_NOT_FOUND"},
    {5, u"AUCTION_BID_FAIL_CANNNOT_BID_ON_OWN_AUCTION"},
    {6, u"AUCTION_BID_FAIL_ALREADY_HIGH_BIDDER"},
    {7, u"AUCTION_BID_FAIL_UNKNOWN"},
    {8, u"AUCTION_BID_FAIL_BID_TOO_LOW"},
    {9, u"AUCTION_BID_FAIL_UNKNOWN"},
};

struct NoticeKeys {
    const char16_t* withItem;
    const char16_t* withoutItem;
};
constexpr NoticeKeys kAuctionNoticeKeys[] = {
    {u"AUCTION_ITEM_AUCTION_WON", u"AUCTION_GEN_YOU_HAVE_WON_AN_AUCTION"},
    {u"AUCTION_ITEM_AUCTION_SOLD", u"AUCTION_GEN_YOU_HAVE_SOLD_AN_AUCTION"},
    {u"AUCTION_ITEM_OUTBID_ON_AUCTION", u"AUCTION_GEN_YOU_WERE_OUTBID_ON_AN_AUCTION"},
    {u"AUCTION_ITEM_AUCTION_EXPIRED", u"AUCTION_GEN_AN_AUCTION_HAS_EXPIRED"},
    {u"AUCTION_ITEM_AUCTION_CANCELLED", u"AUCTION_GEN_AN_AUCTION_HAS_BEEN_CANCELLED"},
    {u"AUCTION_ITEM_AUCTION_UPDATED", u"AUCTION_GEN_AN_AUCTION_HAS_BEEN_UPDATED"},
};

std::uint16_t EntriesInside(std::uint16_t count, std::size_t length, std::size_t entryBytes) {
    const std::size_t room = length > kMailListHeaderBytes ? (length - kMailListHeaderBytes) / entryBytes : 0;
    return static_cast<std::uint16_t>(std::min<std::size_t>(count, room));
}

std::vector<std::uint8_t> MailBody(MailPacketKind kind, std::size_t bytes) {
    std::vector<std::uint8_t> body(bytes, 0);
    PutLittleU32(body.data(), static_cast<std::uint32_t>(kind));
    return body;
}

}  // namespace

std::size_t MailMinimumBody(std::int32_t kind) {
    return kind >= 0 && kind < kMailKindCount ? kMinimumBodies[kind] : 0;
}

std::int32_t MailKindOf(const std::uint8_t* body) { return static_cast<std::int32_t>(ChatU32(body)); }

bool IsValidMailPacket(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 4) return false;
    const std::int32_t kind = MailKindOf(body);
    if (kind < 0 || kind >= kMailKindCount) return false;
    return length >= MailMinimumBody(kind);
}

MailResult ReadMailResult(const std::uint8_t* body, std::size_t length) {
    MailResult result;
    if (length >= 8) result.result = ChatU32(body + 4);
    if (length >= 16) result.id = ChatU64(body + 8);
    return result;
}

MailNotice ReadMailNotice(const std::uint8_t* body) {
    MailNotice notice;
    notice.kind = ChatU32(body + 4);
    notice.itemId = ChatU64(body + 24);
    notice.newMailCount = ChatU32(body + 40);
    return notice;
}

MailListHeader ReadMailListHeader(const std::uint8_t* body, std::size_t length) {
    MailListHeader header;
    header.status = ChatU32(body + 4);
    header.count = ChatU16(body + 8);
    header.readable = EntriesInside(header.count, length, kMailEntryBytes);
    return header;
}

std::uint8_t ReadMailEntry(const std::uint8_t* body, std::size_t index, MailRecord& record,
                           std::u16string& subject) {
    const std::uint8_t* at = body + kMailListHeaderBytes + index * kMailEntryBytes;
    record.id = ChatU64(at);
    subject = ReadFixedWide(at + 8, MailRecord::kSubjectUnits);
    record.SetBody(ReadFixedWide(at + 108, MailRecord::kBodyUnits).c_str());
    record.SetSenderName(ReadFixedWide(at + 908, MailRecord::kNameUnits).c_str());
    record.currency = static_cast<std::int64_t>(ChatU64(at + 976));
    record.attachmentId = ChatU64(at + 984);
    record.attachmentKot = static_cast<std::int32_t>(ChatU32(at + 992));
    record.attachmentSubkey = ChatU64(at + 1000);
    record.attachmentCount = static_cast<std::int16_t>(ChatU16(at + 1008));
    record.expiry = static_cast<std::int64_t>(ChatU64(at + 1016));
    record.dateSent = static_cast<std::int64_t>(ChatU64(at + 1024));
    record.read = at[1032];
    record.localized = at[1033];
    record.extra16 = ChatU16(at + 1034);
    return at[1010];
}

AuctionListHeader ReadAuctionListHeader(const std::uint8_t* body, std::size_t length) {
    AuctionListHeader header;
    header.fullRefresh = body[4] != 0;
    header.refreshValue1 = ChatU16(body + 6);
    header.refreshValue2 = ChatU16(body + 8);
    header.count = ChatU16(body + 10);
    header.readable = EntriesInside(header.count, length, kAuctionEntryBytes);
    return header;
}

AuctionEntry ReadAuctionEntry(const std::uint8_t* body, std::size_t index) {
    const std::uint8_t* at = body + kMailListHeaderBytes + index * kAuctionEntryBytes;
    AuctionEntry entry;
    entry.id = ChatU64(at);
    entry.senderName = ReadFixedWide(at + 8, MailRecord::kNameUnits);
    entry.recipientName = ReadFixedWide(at + 72, MailRecord::kNameUnits);
    entry.currency = static_cast<std::int64_t>(ChatU64(at + 136));
    entry.secondAmount = static_cast<std::int64_t>(ChatU64(at + 144));
    entry.buyoutPrice = static_cast<std::int64_t>(ChatU64(at + 152));
    entry.attachmentId = ChatU64(at + 160);
    entry.expiry = static_cast<std::int32_t>(ChatU32(at + 168));
    return entry;
}

std::vector<std::uint8_t> BuildMailSendRequest(const std::u16string& recipient, const std::u16string& subject,
                                               const std::u16string& text, std::int64_t currency,
                                               std::uint64_t attachmentId, std::uint16_t attachmentCount,
                                               std::uint16_t language) {
    std::vector<std::uint8_t> body = MailBody(kMailSendRequest, kMailSendRequestBytes);
    PutWideUnits(body.data() + 4, subject, MailRecord::kSubjectUnits - 1);
    PutWideUnits(body.data() + 104, text, MailRecord::kBodyUnits - 1);
    PutWideUnits(body.data() + 904, recipient, MailRecord::kNameUnits - 1);
    PutLittleU64(body.data() + 968, static_cast<std::uint64_t>(currency));
    PutLittleU64(body.data() + 976, attachmentId);
    PutLittleU16(body.data() + 984, attachmentCount);
    PutLittleU16(body.data() + 986, language);
    return body;
}

std::vector<std::uint8_t> BuildMailKindOnly(MailPacketKind kind) { return MailBody(kind, 4); }

std::vector<std::uint8_t> BuildMailItemRequest(MailPacketKind kind, std::uint64_t mailId,
                                               std::uint64_t characterId) {
    std::vector<std::uint8_t> body = MailBody(kind, 24);
    PutLittleU64(body.data() + 8, mailId);
    PutLittleU64(body.data() + 16, characterId);
    return body;
}

std::vector<std::uint8_t> BuildMailReadRequest(std::uint64_t mailId) {
    std::vector<std::uint8_t> body = MailBody(kMailReadRequest, 16);
    PutLittleU64(body.data() + 8, mailId);
    return body;
}

const char16_t* MailSendResultKey(std::uint32_t code) {
    return KeyOf(kSendKeys, code, u"MAIL_SEND_FAILED_UNKNOWN");
}
const char16_t* MailDeleteResultKey(std::uint32_t code) { return KeyOf(kDeleteKeys, code, u""); }
const char16_t* MailCollectResultKey(std::uint32_t code) { return KeyOf(kCollectKeys, code, u""); }
const char16_t* AuctionCreateResultKey(std::uint32_t code) {
    return KeyOf(kAuctionCreateKeys, code, nullptr);
}
const char16_t* AuctionCancelResultKey(std::uint32_t code) {
    return KeyOf(kAuctionCancelKeys, code, nullptr);
}
const char16_t* AuctionBidResultKey(std::uint32_t code) { return KeyOf(kAuctionBidKeys, code, nullptr); }

const char16_t* AuctionNoticeKey(std::uint32_t kind, bool withItem) {
    if (kind < kMailNoticeAuctionWon || kind > kMailNoticeAuctionUpdated) return nullptr;
    const NoticeKeys& keys = kAuctionNoticeKeys[kind - kMailNoticeAuctionWon];
    return withItem ? keys.withItem : keys.withoutItem;
}

}  // namespace zatnet
