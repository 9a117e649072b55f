#include "net/mail/zat_mail_system.h"

#include <algorithm>
#include <ctime>

#include "client/core/util/wide_format.h"
#include "net/mail/mail_packets.h"

namespace zatnet {
namespace {

using MailHandler = void (ZatMailSystem::*)(const std::uint8_t*, std::size_t);

// The handler of each kind, in kind order.
constexpr MailHandler kMailHandlers[kMailKindCount] = {
    &ZatMailSystem::HandleSendRequest,          &ZatMailSystem::HandleSendResponse,
    &ZatMailSystem::HandleNotification,         &ZatMailSystem::HandleListRequest,
    &ZatMailSystem::HandleListResponse,         &ZatMailSystem::HandleCollectRequest,
    &ZatMailSystem::HandleCollectResponse,      &ZatMailSystem::HandleDeleteRequest,
    &ZatMailSystem::HandleDeleteResponse,       &ZatMailSystem::HandleReadRequest,
    &ZatMailSystem::HandleReadResponse,         &ZatMailSystem::HandleNotificationRequest,
    &ZatMailSystem::HandleAuctionCreateRequest, &ZatMailSystem::HandleAuctionCreateResponse,
    &ZatMailSystem::HandleAuctionCancelRequest, &ZatMailSystem::HandleAuctionCancelResponse,
    &ZatMailSystem::HandleAuctionListRequest,   &ZatMailSystem::HandleAuctionList,
    &ZatMailSystem::HandleAuctionBidRequest,    &ZatMailSystem::HandleAuctionBidResponse,
};

// The "Auction ..." title of the subject of each mail type from 1 to 5.
constexpr const char16_t* kAuctionSubjectTitles[] = {
    u"Auction Outbid", u"Auction Sold", u"Auction Won", u"Auction Expired", u"Auction Cancelled",
};

constexpr std::size_t kSubjectWorkUnits = 512;

bool RemoveFirstWithId(std::vector<std::unique_ptr<MailRecord>>& list, std::uint64_t id) {
    const auto found = std::find_if(list.begin(), list.end(), [id](const std::unique_ptr<MailRecord>& r) {
        return r != nullptr && r->id == id;
    });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

MailRecord* FirstWithId(const std::vector<std::unique_ptr<MailRecord>>& list, std::uint64_t id) {
    for (const auto& record : list) {
        if (record != nullptr && record->id == id) return record.get();
    }
    return nullptr;
}

void ClearSender(MailRecord* record) {
    record->senderId = kNoMailId;
    record->SetSenderName(nullptr);
}

}  // namespace

ZatMailSystem::~ZatMailSystem() = default;

std::int64_t ZatMailSystem::CurrentTime() const { return static_cast<std::int64_t>(std::time(nullptr)); }

void ZatMailSystem::HandleMailPacket(const std::uint8_t* body, std::size_t length) {
    if (!IsValidMailPacket(body, length)) return;
    (this->*kMailHandlers[MailKindOf(body)])(body, length);
}

MailRecord* ZatMailSystem::FindMail(std::uint64_t id) const { return FirstWithId(mails_, id); }
MailRecord* ZatMailSystem::FindAuctionRecord(std::uint64_t id) const {
    return FirstWithId(auctionRecords_, id);
}

bool ZatMailSystem::RemoveMail(std::uint64_t id) { return RemoveFirstWithId(mails_, id); }
void ZatMailSystem::ClearMail() { mails_.clear(); }
bool ZatMailSystem::RemoveAuctionRecord(std::uint64_t id) { return RemoveFirstWithId(auctionRecords_, id); }

void ZatMailSystem::ClearAuctions() {
    auctionRecords_.clear();
    refreshValue1_ = 0;
    refreshValue2_ = 0;
}

void ZatMailSystem::DropAuctionRecord(MailRecord* record) {
    const auto found =
        std::find_if(auctionRecords_.begin(), auctionRecords_.end(),
                     [record](const std::unique_ptr<MailRecord>& r) { return r.get() == record; });
    if (found != auctionRecords_.end()) auctionRecords_.erase(found);
}

void ZatMailSystem::StampNewMail(MailRecord* record) const {
    const std::int64_t now = CurrentTime();
    record->dateSent = now;
    record->expiry = now + kMailLifetimeSeconds;
    record->changed = 0;
}

void ZatMailSystem::ReturnBid(MailRecord* record) {
    MakeReturnedBidMail(record, true);
    SaveRecord(record);
}

void ZatMailSystem::SaveRecords(MailRecord* a, MailRecord* b, MailRecord* c) {
    for (MailRecord* record : {a, b, c}) {
        if (record != nullptr) SaveRecord(record);
    }
}

void ZatMailSystem::MakeReturnedBidMail(MailRecord* record, bool outbid) {
    if (record == nullptr) return;
    record->ownerId = record->senderId;
    record->recipientName = record->senderName;
    ClearSender(record);
    record->type = outbid ? kMailOutbid : kMailBidReturned;
    StampNewMail(record);
}

void ZatMailSystem::MakeSaleMail(MailRecord* bid, std::int64_t refund, const std::u16string& sellerName,
                                 std::uint64_t sellerId, std::uint64_t itemId, std::int32_t kot) {
    if (bid == nullptr) return;
    // The house keeps 1 %, the division truncating toward zero.
    bid->currency = bid->currency - bid->currency / 100 + refund;
    bid->SetSubject(GetItemSubject(itemId, kot).c_str());
    bid->type = kMailSold;
    bid->ownerId = sellerId;
    bid->SetRecipientName(sellerName.c_str());
    ClearSender(bid);
    StampNewMail(bid);
}

void ZatMailSystem::MakeAuctionEndMail(MailRecord* auction, bool won, MailRecord* other) {
    if (auction == nullptr) return;
    if (won) {
        if (other != nullptr) {
            auction->ownerId = other->senderId;
            auction->recipientName = other->senderName;
        }
        auction->type = kMailWon;
    } else {
        auction->ownerId = auction->senderId;
        auction->recipientName = auction->senderName;
        auction->type =
            (other != nullptr && other->senderId == auction->senderId) ? kMailCancelled : kMailExpired;
    }
    auction->SetSubject(GetItemSubject(auction->attachmentId, auction->attachmentKot).c_str());
    ClearSender(auction);
    auction->currency = 0;
    StampNewMail(auction);
}

std::u16string ZatMailSystem::Localize(const char16_t* key) { return key != nullptr ? key : u""; }

void ZatMailSystem::FormatMailSubject(MailRecord* record, const char16_t* text, std::uint8_t type) {
    if (record == nullptr) return;
    if (type == kMailOrdinary) {
        record->SetSubject(text);
        return;
    }
    if (type > kMailBidReturned) {
        record->SetSubject(nullptr);
        return;
    }
    char16_t work[kSubjectWorkUnits] = {};
    if (type == kMailLostInMail || type == kMailBidReturned) {
        const std::u16string title =
            Localize(type == kMailLostInMail ? u"Item Lost In Mail" : u"Bid Returned");
        FormatWideN(work, kSubjectWorkUnits, u"%s", title.c_str());
    } else {
        const std::u16string title = Localize(kAuctionSubjectTitles[type - 1]);
        const std::u16string sent = Localize(text != nullptr ? text : u"");
        FormatWideN(work, kSubjectWorkUnits, u"%s: %s", title.c_str(), sent.c_str());
    }
    record->SetSubject(work);
}

void ZatMailSystem::HandleListResponse(const std::uint8_t* body, std::size_t length) {
    const MailListHeader header = ReadMailListHeader(body, length);
    if (header.status == 1) return;
    ClearMail();
    for (std::uint16_t i = 0; i < header.readable; ++i) {
        auto record = std::make_unique<MailRecord>();
        std::u16string subject;
        const std::uint8_t type = ReadMailEntry(body, i, *record, subject);
        FormatMailSubject(record.get(), subject.c_str(), type);
        mails_.push_back(std::move(record));
    }
}

void ZatMailSystem::HandleCollectResponse(const std::uint8_t* body, std::size_t length) {
    const MailResult result = ReadMailResult(body, length);
    MailRecord* mail = FindMail(result.id);
    if (mail == nullptr || result.result != 0) return;
    mail->attachmentId = kNoMailId;
    mail->attachmentKot = -1;
    mail->attachmentSubkey = 0;
    mail->attachmentCount = 0;
    mail->currency = 0;
}

void ZatMailSystem::HandleDeleteResponse(const std::uint8_t* body, std::size_t length) {
    const MailResult result = ReadMailResult(body, length);
    if (result.result == 0) RemoveMail(result.id);
}

void ZatMailSystem::HandleAuctionList(const std::uint8_t* body, std::size_t length) {
    const AuctionListHeader header = ReadAuctionListHeader(body, length);
    if (header.fullRefresh) {
        ClearAuctions();
        refreshValue1_ = header.refreshValue1;
        refreshValue2_ = header.refreshValue2;
    }
    for (std::uint16_t i = 0; i < header.readable; ++i) {
        const AuctionEntry entry = ReadAuctionEntry(body, i);
        if (entry.expiry < 0) {
            if (!header.fullRefresh) RemoveAuctionRecord(entry.id);
            continue;
        }
        MailRecord* record = nullptr;
        if (header.fullRefresh) {
            auctionRecords_.push_back(std::make_unique<MailRecord>());
            record = auctionRecords_.back().get();
        } else {
            record = FindAuctionRecord(entry.id);
            if (record == nullptr) continue;
        }
        record->attachmentId = entry.attachmentId;
        record->id = entry.id;
        record->buyoutPrice = entry.buyoutPrice;
        record->secondAmount = entry.secondAmount;
        record->currency = entry.currency;
        record->expiry = entry.expiry;
        record->SetSenderName(entry.senderName.c_str());
        record->SetRecipientName(entry.recipientName.c_str());
    }
}

void ZatMailSystem::ExpireMail() {
    const std::int64_t now = CurrentTime();
    for (auto it = mails_.begin(); it != mails_.end();) {
        MailRecord* mail = it->get();
        if (mail == nullptr || mail->expiry > now) {
            ++it;
            continue;
        }
        const bool empty = mail->currency <= 0 && !mail->HasItem();
        if (empty || mail->ownerId == mail->senderId) {
            DeleteRecord(mail);
            it = mails_.erase(it);
            continue;
        }
        // Back to its sender.
        std::swap(mail->senderName, mail->recipientName);
        mail->ownerId = mail->senderId;
        mail->dateSent = now;
        mail->expiry = now + kMailLifetimeSeconds;
        SaveRecord(mail);
        ++it;
    }
}

void ZatMailSystem::SellAuction(MailRecord* auction, MailRecord* bid) {
    // The sale reads the seller before the won mail clears it.
    MakeSaleMail(bid, auction->refundAmount, auction->SenderName(), auction->senderId, auction->attachmentId,
                 auction->attachmentKot);
    MakeAuctionEndMail(auction, true, bid);
}

void ZatMailSystem::PlaceBid(std::uint64_t bidId, std::uint64_t auctionId) {
    MailRecord* bid = FindAuctionRecord(bidId);
    if (bid == nullptr) return;
    MailRecord* auction = FindAuctionRecord(auctionId);
    if (auction == nullptr || bid->currency <= auction->currency) {
        NotifyCharacter(bid->senderId, bid, bidId);
        ReturnBid(bid);
        DropAuctionRecord(bid);
        return;
    }
    MailRecord* previous = auction->linkedId != kNoMailId ? FindAuctionRecord(auction->linkedId) : nullptr;
    if (previous == bid) previous = nullptr;
    const std::uint64_t previousBidder = previous != nullptr ? previous->senderId : kNoMailId;
    auction->linkedId = bid->id;
    auction->currency = bid->currency;
    auction->ownerId = bid->senderId;
    auction->recipientName = bid->senderName;
    const std::uint64_t bidder = bid->senderId;
    const std::uint64_t seller = auction->senderId;
    const bool boughtOut = auction->buyoutPrice > 0 && auction->currency >= auction->buyoutPrice;
    if (boughtOut) SellAuction(auction, bid);
    if (previous != nullptr) MakeReturnedBidMail(previous, previousBidder != bidder);
    SaveRecords(auction, bid, previous);
    NotifyCharacter(bidder, bid, bidId);
    if (previous != nullptr) NotifyCharacter(previousBidder, previous, previous->id);
    if (boughtOut) NotifyCharacter(seller, auction, auctionId);
    if (previous != nullptr) DropAuctionRecord(previous);
    if (boughtOut) {
        DropAuctionRecord(bid);
        DropAuctionRecord(auction);
    }
}

void ZatMailSystem::ProcessExpiredAuctions() {
    const std::int64_t now = CurrentTime();
    std::vector<MailRecord*> ended;
    for (const auto& record : auctionRecords_) {
        if (record != nullptr && record->HasItem() && record->expiry <= now) ended.push_back(record.get());
    }
    for (MailRecord* auction : ended) {
        MailRecord* bid = auction->linkedId != kNoMailId ? FindAuctionRecord(auction->linkedId) : nullptr;
        if (bid != nullptr) {
            SellAuction(auction, bid);
        } else {
            MakeAuctionEndMail(auction, false, nullptr);
        }
        SaveRecords(auction, bid, nullptr);
        if (bid != nullptr) DropAuctionRecord(bid);
        DropAuctionRecord(auction);
    }
}

void ZatMailSystem::SettleAuction(std::uint64_t auctionId, std::uint64_t bidId) {
    MailRecord* auction = FindAuctionRecord(auctionId);
    if (auction == nullptr) return;
    MailRecord* other = FindAuctionRecord(bidId);
    if (other == nullptr || other->expiry <= CurrentTime() || other->currency > 0) {
        NotifyCharacter(auction->senderId, auction, auctionId);
        DeleteRecord(auction);
        DropAuctionRecord(auction);
        return;
    }
    MakeAuctionEndMail(auction, false, other);
    SaveRecord(auction);
    if (other != auction) DropAuctionRecord(other);
    DropAuctionRecord(auction);
}

void ZatMailSystem::PurgeOrphanBids() {
    std::vector<MailRecord*> orphans;
    for (const auto& record : auctionRecords_) {
        if (record == nullptr || record->HasItem()) continue;
        const MailRecord* auction = FindAuctionRecord(record->linkedId);
        if (auction == nullptr || !auction->HasItem()) orphans.push_back(record.get());
    }
    for (MailRecord* bid : orphans) {
        if (bid->currency > 0) {
            ReturnBid(bid);
        } else {
            DeleteRecord(bid);
        }
        DropAuctionRecord(bid);
    }
}

void ZatMailSystem::RebuildAuctions() {
    std::vector<MailRecord*> auctions;
    for (const auto& record : auctionRecords_) {
        if (record != nullptr && record->HasItem()) auctions.push_back(record.get());
    }
    for (MailRecord* auction : auctions) {
        MailRecord* highest = nullptr;
        std::vector<MailRecord*> bids;
        for (const auto& record : auctionRecords_) {
            if (record == nullptr || record->HasItem() || record->linkedId != auction->id) continue;
            bids.push_back(record.get());
            if (highest == nullptr || record->currency > highest->currency) highest = record.get();
        }
        if (highest != nullptr) {
            auction->linkedId = highest->id;
            auction->currency = highest->currency;
            auction->ownerId = highest->senderId;
            auction->recipientName = highest->senderName;
        }
        for (MailRecord* bid : bids) {
            if (bid == highest) continue;
            ReturnBid(bid);
            DropAuctionRecord(bid);
        }
    }
    ProcessExpiredAuctions();
}

}  // namespace zatnet
