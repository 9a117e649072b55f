#pragma once
// The mail object: the character's mailbox and a cache of auction records,
// the turning of records into mails, and the handlers of the mail bodies by
// kind. Written for both ends of the mail service: the client reaches the
// list operations, the subject formatting and the response handlers; the
// settlement of auctions and the expiry of mails belong to the serving end
// and only call each other.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/mail/mail_record.h"

namespace zatnet {

class ZatMailSystem {
public:
    // Seconds a mail the model makes stays in the mailbox (30 days).
    static constexpr std::int64_t kMailLifetimeSeconds = 2592000;

    ZatMailSystem() = default;
    virtual ~ZatMailSystem();
    ZatMailSystem(const ZatMailSystem&) = delete;
    ZatMailSystem& operator=(const ZatMailSystem&) = delete;

    // Checks the body (IsValidMailPacket), then runs the handler of its kind;
    // a body that fails the check is dropped without a message.
    void HandleMailPacket(const std::uint8_t* body, std::size_t length);

    // The first record with the id, or null.
    MailRecord* FindMail(std::uint64_t id) const;
    MailRecord* FindAuctionRecord(std::uint64_t id) const;

    const std::vector<std::unique_ptr<MailRecord>>& Mails() const { return mails_; }
    const std::vector<std::unique_ptr<MailRecord>>& AuctionRecords() const { return auctionRecords_; }
    std::uint16_t RefreshValue1() const { return refreshValue1_; }
    std::uint16_t RefreshValue2() const { return refreshValue2_; }

    // ---- List operations ----
    // Removes and frees the first mail with the id; false when none has it.
    virtual bool RemoveMail(std::uint64_t id);
    virtual void ClearMail();
    virtual bool RemoveAuctionRecord(std::uint64_t id);
    // Also zeroes both refresh values.
    virtual void ClearAuctions();

    // ---- Settlement (the serving end's bookkeeping) ----
    virtual void ProcessExpiredAuctions();
    virtual void RebuildAuctions();
    virtual void PurgeOrphanBids();
    virtual void ExpireMail();
    virtual void PlaceBid(std::uint64_t bidId, std::uint64_t auctionId);
    virtual void SettleAuction(std::uint64_t auctionId, std::uint64_t bidId);
    virtual bool Accepts(std::uint32_t, std::uint32_t) { return true; }
    // Storage and notice hooks: empty here.
    virtual void NotifyCharacter(std::uint64_t, MailRecord*, std::uint64_t) {}
    virtual std::u16string GetItemSubject(std::uint64_t, std::int32_t) { return {}; }
    virtual void SaveRecord(MailRecord*) {}
    virtual void ReturnBid(MailRecord* record);
    virtual void DeleteRecord(MailRecord*) {}
    // SaveRecord for each record that is there, in order.
    virtual void SaveRecords(MailRecord* a, MailRecord* b, MailRecord* c);

    // ---- Records into mails ----
    virtual void MakeAuctionEndMail(MailRecord* auction, bool won, MailRecord* other);
    virtual void MakeSaleMail(MailRecord* bid, std::int64_t refund, const std::u16string& sellerName,
                              std::uint64_t sellerId, std::uint64_t itemId, std::int32_t kot);
    virtual void MakeReturnedBidMail(MailRecord* record, bool outbid);
    // The text of a phrase key; here the key itself.
    virtual std::u16string Localize(const char16_t* key);
    // The subject shown in the mailbox for a mail of the type.
    virtual void FormatMailSubject(MailRecord* record, const char16_t* text, std::uint8_t type);

    // ---- Handlers of the bodies, by kind ----
    virtual void HandleSendRequest(const std::uint8_t*, std::size_t) {}
    virtual void HandleListRequest(const std::uint8_t*, std::size_t) {}
    virtual void HandleCollectRequest(const std::uint8_t*, std::size_t) {}
    virtual void HandleDeleteRequest(const std::uint8_t*, std::size_t) {}
    virtual void HandleReadRequest(const std::uint8_t*, std::size_t) {}
    virtual void HandleNotificationRequest(const std::uint8_t*, std::size_t) {}
    virtual void HandleAuctionCreateRequest(const std::uint8_t*, std::size_t) {}
    virtual void HandleAuctionListRequest(const std::uint8_t*, std::size_t) {}
    virtual void HandleAuctionBidRequest(const std::uint8_t*, std::size_t) {}
    virtual void HandleAuctionCancelRequest(const std::uint8_t*, std::size_t) {}
    virtual void HandleSendResponse(const std::uint8_t*, std::size_t) {}
    // Rebuilds the mailbox from the entries (status 1: throttled, no list).
    virtual void HandleListResponse(const std::uint8_t* body, std::size_t length);
    // Result 0 clears the mail's attachment and currency.
    virtual void HandleCollectResponse(const std::uint8_t* body, std::size_t length);
    // Result 0 removes the mail.
    virtual void HandleDeleteResponse(const std::uint8_t* body, std::size_t length);
    virtual void HandleAuctionCreateResponse(const std::uint8_t*, std::size_t) {}
    // Applies a full or partial refresh to the auction records.
    virtual void HandleAuctionList(const std::uint8_t* body, std::size_t length);
    virtual void HandleAuctionCancelResponse(const std::uint8_t*, std::size_t) {}
    virtual void HandleReadResponse(const std::uint8_t*, std::size_t) {}
    virtual void HandleNotification(const std::uint8_t*, std::size_t) {}
    virtual void HandleAuctionBidResponse(const std::uint8_t*, std::size_t) {}

protected:
    // Seconds since 1970; tests replace it.
    virtual std::int64_t CurrentTime() const;

    std::vector<std::unique_ptr<MailRecord>> mails_;
    std::vector<std::unique_ptr<MailRecord>> auctionRecords_;
    std::uint16_t refreshValue1_ = 0;
    std::uint16_t refreshValue2_ = 0;

private:
    // Takes the record out of the auction list and frees it.
    void DropAuctionRecord(MailRecord* record);
    void StampNewMail(MailRecord* record) const;
    // The won mail to the bidder and the sold mail to the seller.
    void SellAuction(MailRecord* auction, MailRecord* bid);
};

}  // namespace zatnet
