#pragma once
// The mail bodies of MSG_CLIENT_MAIL (CLIENT 49) and MSG_WORLD_CLIENT_MAIL
// (WORLD 23): the kind that opens every body, the smallest body of each kind,
// the readers of the kinds the client receives, the builders of the ones it
// sends, and the phrase keys of the result codes. Offsets count from the
// first byte of the body; readers take a body that passed IsValidMailPacket
// and never read past its length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/mail/mail_record.h"

namespace zatnet {

enum MailPacketKind : std::int32_t {
    kMailSendRequest = 0,
    kMailSendResponse = 1,
    kMailNotification = 2,
    kMailListRequest = 3,
    kMailListResponse = 4,
    kMailCollectRequest = 5,
    kMailCollectResponse = 6,
    kMailDeleteRequest = 7,
    kMailDeleteResponse = 8,
    kMailReadRequest = 9,
    kMailReadResponse = 10,
    kMailNotificationRequest = 11,
    kMailAuctionCreateRequest = 12,
    kMailAuctionCreateResponse = 13,
    kMailAuctionCancelRequest = 14,
    kMailAuctionCancelResponse = 15,
    kMailAuctionListRequest = 16,
    kMailAuctionListResponse = 17,
    kMailAuctionBidRequest = 18,
    kMailAuctionBidResponse = 19,
};
inline constexpr std::int32_t kMailKindCount = 20;

enum MailNotificationKind : std::uint32_t {
    kMailNoticeNewMail = 0,
    kMailNoticeAuctionWon = 2,
    kMailNoticeAuctionSold = 3,
    kMailNoticeOutbid = 4,
    kMailNoticeAuctionExpired = 5,
    kMailNoticeAuctionCancelled = 6,
    kMailNoticeAuctionUpdated = 7,
};

inline constexpr std::size_t kMailSendRequestBytes = 992;
inline constexpr std::size_t kMailEntryBytes = 1040;
inline constexpr std::size_t kAuctionEntryBytes = 176;
inline constexpr std::size_t kMailListHeaderBytes = 12;

// The smallest body of the kind accepted on arrival (0 for an unknown kind).
std::size_t MailMinimumBody(std::int32_t kind);
// The kind of a body of at least 4 bytes, read as a signed number.
std::int32_t MailKindOf(const std::uint8_t* body);
// A body that is there, holds a known kind and reaches the kind's minimum.
bool IsValidMailPacket(const std::uint8_t* body, std::size_t length);

// SendResponse, CollectResponse, DeleteResponse, ReadResponse,
// AuctionCreateResponse, AuctionCancelResponse, AuctionBidResponse: the
// result at 4 and, where the kind has one, the mail or auction id at 8.
struct MailResult {
    std::uint32_t result = 0;
    std::uint64_t id = 0;
};
MailResult ReadMailResult(const std::uint8_t* body, std::size_t length);

struct MailNotice {
    std::uint32_t kind = 0;
    std::uint64_t itemId = 0;
    std::uint32_t newMailCount = 0;
};
MailNotice ReadMailNotice(const std::uint8_t* body);

struct MailListHeader {
    std::uint32_t status = 0;
    std::uint16_t count = 0;
    // The entries that lie wholly inside the body (at most count).
    std::uint16_t readable = 0;
};
MailListHeader ReadMailListHeader(const std::uint8_t* body, std::size_t length);
// Entry `index` (below `readable`) into a record; the entry's mail type is
// returned apart, the subject is left to the caller.
std::uint8_t ReadMailEntry(const std::uint8_t* body, std::size_t index, MailRecord& record,
                           std::u16string& subject);

struct AuctionListHeader {
    bool fullRefresh = false;
    std::uint16_t refreshValue1 = 0;
    std::uint16_t refreshValue2 = 0;
    std::uint16_t count = 0;
    std::uint16_t readable = 0;
};
AuctionListHeader ReadAuctionListHeader(const std::uint8_t* body, std::size_t length);
struct AuctionEntry {
    std::uint64_t id = 0;
    std::u16string senderName;
    std::u16string recipientName;
    std::int64_t currency = 0;
    std::int64_t secondAmount = 0;
    std::int64_t buyoutPrice = 0;
    std::uint64_t attachmentId = 0;
    std::int64_t expiry = 0;  // the end time, sign-extended
};
AuctionEntry ReadAuctionEntry(const std::uint8_t* body, std::size_t index);

// Bodies the client sends. Texts are cut to their array less one unit.
std::vector<std::uint8_t> BuildMailSendRequest(const std::u16string& recipient, const std::u16string& subject,
                                               const std::u16string& text, std::int64_t currency,
                                               std::uint64_t attachmentId, std::uint16_t attachmentCount,
                                               std::uint16_t language);
// ListRequest and NotificationRequest: the kind alone.
std::vector<std::uint8_t> BuildMailKindOnly(MailPacketKind kind);
// CollectRequest and DeleteRequest: mail id at 8, the character at 16.
std::vector<std::uint8_t> BuildMailItemRequest(MailPacketKind kind, std::uint64_t mailId,
                                               std::uint64_t characterId);
// ReadRequest: mail id at 8.
std::vector<std::uint8_t> BuildMailReadRequest(std::uint64_t mailId);

// The phrase key of a result code; null where nothing is shown, "" where an
// empty text is shown.
const char16_t* MailSendResultKey(std::uint32_t code);
const char16_t* MailDeleteResultKey(std::uint32_t code);
const char16_t* MailCollectResultKey(std::uint32_t code);
const char16_t* AuctionCreateResultKey(std::uint32_t code);
const char16_t* AuctionCancelResultKey(std::uint32_t code);
const char16_t* AuctionBidResultKey(std::uint32_t code);
// The notice text keys of auction notice kinds 2 to 7; null for others.
const char16_t* AuctionNoticeKey(std::uint32_t kind, bool withItem);

}  // namespace zatnet
