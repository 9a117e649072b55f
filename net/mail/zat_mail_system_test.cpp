// The mail model: body checks and dispatch by kind, the mailbox rebuilt from
// list responses, subjects of auction mails, records turned into mails,
// mail expiry and the auction cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/mail/mail_packets.h"
#include "net/mail/mail_testutil.h"
#include "net/mail/zat_mail_system.h"

namespace zatnet {
namespace {

using namespace mailtest;

class RecordingMail : public ZatMailSystem {
public:
    std::vector<std::string> handled;
    std::vector<MailRecord*> saved, deleted;
    std::int64_t now = 1000;

    void HandleListRequest(const std::uint8_t*, std::size_t) override { handled.push_back("ListRequest"); }
    void HandleSendResponse(const std::uint8_t*, std::size_t) override { handled.push_back("SendResponse"); }
    void SaveRecord(MailRecord* record) override { saved.push_back(record); }
    void DeleteRecord(MailRecord* record) override { deleted.push_back(record); }
    std::u16string GetItemSubject(std::uint64_t item, std::int32_t) override {
        return u"Item " + std::u16string(1, static_cast<char16_t>(u'0' + item % 10));
    }
    MailRecord* AddAuctionRecord(std::uint64_t id) {
        auctionRecords_.push_back(std::make_unique<MailRecord>());
        auctionRecords_.back()->id = id;
        return auctionRecords_.back().get();
    }
    MailRecord* AddMail(std::uint64_t id) {
        mails_.push_back(std::make_unique<MailRecord>());
        mails_.back()->id = id;
        return mails_.back().get();
    }

protected:
    std::int64_t CurrentTime() const override { return now; }
};

void Feed(ZatMailSystem& mail, const std::vector<std::uint8_t>& body) {
    mail.HandleMailPacket(body.data(), body.size());
}

TEST(MailPackets, ValidityByKindAndMinimumSize) {
    struct Case {
        std::int32_t kind;
        std::size_t bytes;
        bool valid;
    };
    const Case cases[] = {
        {3, 4, true},   {3, 3, false},   {4, 11, false},  {4, 12, true},   {0, 991, false},
        {0, 992, true}, {20, 64, false}, {-1, 64, false}, {19, 23, false}, {19, 24, true},
        {2, 47, false}, {2, 48, true},   {17, 12, true},  {12, 39, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> body(std::max<std::size_t>(c.bytes, 4), 0);
        PutU32(body, 0, static_cast<std::uint32_t>(c.kind));
        EXPECT_EQ(IsValidMailPacket(body.data(), c.bytes), c.valid) << c.kind << " " << c.bytes;
    }
    EXPECT_FALSE(IsValidMailPacket(nullptr, 16));
}

TEST(MailSystem, HandlerOfTheKindRunsOnlyForAValidBody) {
    RecordingMail mail;
    Feed(mail, Body(3, 4));
    Feed(mail, ResultBody(1, 0, 0, 8));
    Feed(mail, Body(20, 64));
    Feed(mail, Body(-5, 64));
    Feed(mail, Body(4, 11));
    EXPECT_EQ(mail.handled, (std::vector<std::string>{"ListRequest", "SendResponse"}));
}

TEST(MailSystem, ListResponseRebuildsTheMailboxFromWholeEntries) {
    RecordingMail mail;
    EntrySpec first;
    first.id = 11;
    first.currency = 25;
    first.attachmentId = 900;
    first.attachmentKot = 4;
    first.attachmentSubkey = 6;
    first.attachmentCount = 3;
    first.dateSent = 123;
    first.expiry = 456;
    first.read = 1;
    EntrySpec second;
    second.id = 12;
    second.subject = std::u16string(60, u's');
    // Three entries announced, two in the body: only whole entries are read.
    Feed(mail, ListBody({first, second}, 0, 3));
    ASSERT_EQ(mail.Mails().size(), 2u);
    const MailRecord& a = *mail.Mails()[0];
    EXPECT_EQ(a.id, 11u);
    EXPECT_EQ(a.Subject(), u"Hello");
    EXPECT_EQ(a.Body(), u"Text");
    EXPECT_EQ(a.SenderName(), u"Pine");
    EXPECT_EQ(a.currency, 25);
    EXPECT_EQ(a.attachmentId, 900u);
    EXPECT_EQ(a.attachmentKot, 4);
    EXPECT_EQ(a.attachmentSubkey, 6u);
    EXPECT_EQ(a.attachmentCount, 3);
    EXPECT_EQ(a.dateSent, 123);
    EXPECT_EQ(a.expiry, 456);
    EXPECT_EQ(a.read, 1);
    EXPECT_EQ(mail.Mails()[1]->Subject(), std::u16string(49, u's'));

    // A list cut inside its second entry gives one mail.
    std::vector<std::uint8_t> cut = ListBody({first, second});
    cut.resize(cut.size() - 1);
    Feed(mail, cut);
    EXPECT_EQ(mail.Mails().size(), 1u);

    Feed(mail, ListBody({}, 1));  // throttled: left as it was
    EXPECT_EQ(mail.Mails().size(), 1u);
    Feed(mail, ListBody({}, 0));
    EXPECT_TRUE(mail.Mails().empty());
}

TEST(MailSystem, SubjectsOfEachMailType) {
    RecordingMail mail;
    MailRecord record;
    const std::pair<std::uint8_t, std::u16string> cases[] = {
        {0, u"Sent"},
        {1, u"Auction Outbid: Sent"},
        {2, u"Auction Sold: Sent"},
        {3, u"Auction Won: Sent"},
        {4, u"Auction Expired: Sent"},
        {5, u"Auction Cancelled: Sent"},
        {6, u"Item Lost In Mail"},
        {7, u"Bid Returned"},
        {8, u""},
        {255, u""},
    };
    for (const auto& [type, subject] : cases) {
        record.SetSubject(u"old");
        mail.FormatMailSubject(&record, u"Sent", type);
        EXPECT_EQ(record.Subject(), subject) << int(type);
    }
    mail.FormatMailSubject(nullptr, u"Sent", 1);  // nothing happens
}

TEST(MailSystem, RecordsBecomeMails) {
    RecordingMail mail;
    MailRecord bid;
    bid.currency = 199;
    bid.senderId = 5;
    bid.SetSenderName(u"Bidder");
    mail.MakeSaleMail(&bid, 0, u"Seller", 9, 77, 3);
    EXPECT_EQ(bid.currency, 198);
    EXPECT_EQ(bid.type, kMailSold);
    EXPECT_EQ(bid.ownerId, 9u);
    EXPECT_EQ(bid.RecipientName(), u"Seller");
    EXPECT_EQ(bid.senderId, kNoMailId);
    EXPECT_EQ(bid.SenderName(), u"");
    EXPECT_EQ(bid.Subject(), u"Item 7");
    EXPECT_EQ(bid.dateSent, 1000);
    EXPECT_EQ(bid.expiry, 1000 + ZatMailSystem::kMailLifetimeSeconds);

    MailRecord small;
    small.currency = 50;
    mail.MakeSaleMail(&small, 0, u"Seller", 9, 77, 3);
    EXPECT_EQ(small.currency, 50);
    MailRecord negative;
    negative.currency = -199;  // truncates toward zero
    mail.MakeSaleMail(&negative, 10, u"Seller", 9, 77, 3);
    EXPECT_EQ(negative.currency, -199 + 1 + 10);

    MailRecord returned;
    returned.senderId = 4;
    returned.SetSenderName(u"Oak");
    mail.MakeReturnedBidMail(&returned, false);
    EXPECT_EQ(returned.type, kMailBidReturned);
    EXPECT_EQ(returned.ownerId, 4u);
    EXPECT_EQ(returned.RecipientName(), u"Oak");
    mail.MakeReturnedBidMail(&returned, true);
    EXPECT_EQ(returned.type, kMailOutbid);

    MailRecord auction;
    auction.senderId = 9;
    auction.SetSenderName(u"Seller");
    auction.currency = 40;
    auction.attachmentId = 72;
    MailRecord winner;
    winner.senderId = 5;
    winner.SetSenderName(u"Bidder");
    mail.MakeAuctionEndMail(&auction, true, &winner);
    EXPECT_EQ(auction.type, kMailWon);
    EXPECT_EQ(auction.ownerId, 5u);
    EXPECT_EQ(auction.RecipientName(), u"Bidder");
    EXPECT_EQ(auction.currency, 0);
    EXPECT_EQ(auction.attachmentId, 72u);

    MailRecord unsold;
    unsold.senderId = 9;
    unsold.SetSenderName(u"Seller");
    mail.MakeAuctionEndMail(&unsold, false, nullptr);
    EXPECT_EQ(unsold.type, kMailExpired);
    EXPECT_EQ(unsold.RecipientName(), u"Seller");
    MailRecord cancelled;
    cancelled.senderId = 9;
    MailRecord byTheSeller;
    byTheSeller.senderId = 9;
    mail.MakeAuctionEndMail(&cancelled, false, &byTheSeller);
    EXPECT_EQ(cancelled.type, kMailCancelled);
}

TEST(MailSystem, ExpireMailDeletesEmptyAndReturnedMailsAndSendsBackTheRest) {
    RecordingMail mail;
    MailRecord* fresh = mail.AddMail(1);
    fresh->expiry = 2000;
    MailRecord* empty = mail.AddMail(2);
    empty->expiry = 10;
    MailRecord* returnedOnce = mail.AddMail(3);
    returnedOnce->expiry = 10;
    returnedOnce->attachmentId = 55;  // still holds an item
    returnedOnce->ownerId = returnedOnce->senderId = 8;
    MailRecord* withMoney = mail.AddMail(4);
    withMoney->expiry = 10;
    withMoney->currency = 5;
    withMoney->senderId = 8;
    withMoney->ownerId = 9;
    withMoney->SetSenderName(u"Sender");
    withMoney->SetRecipientName(u"Owner");
    mail.ExpireMail();
    ASSERT_EQ(mail.Mails().size(), 2u);
    EXPECT_EQ(mail.Mails()[0]->id, 1u);
    EXPECT_EQ(mail.Mails()[1]->id, 4u);
    EXPECT_EQ(mail.deleted.size(), 2u);
    EXPECT_EQ(withMoney->SenderName(), u"Owner");
    EXPECT_EQ(withMoney->RecipientName(), u"Sender");
    EXPECT_EQ(withMoney->ownerId, 8u);
    EXPECT_EQ(withMoney->expiry, 1000 + ZatMailSystem::kMailLifetimeSeconds);
    EXPECT_EQ(mail.saved, std::vector<MailRecord*>{withMoney});
}

TEST(MailSystem, CollectAndDeleteResponsesChangeTheFoundMailOnly) {
    RecordingMail mail;
    MailRecord* kept = mail.AddMail(7);
    kept->attachmentId = 3;
    kept->attachmentKot = 2;
    kept->attachmentSubkey = 9;
    kept->attachmentCount = 4;
    kept->currency = 11;
    Feed(mail, ResultBody(6, 1, 7));  // failure: unchanged
    EXPECT_EQ(kept->attachmentId, 3u);
    Feed(mail, ResultBody(6, 0, 8));  // another id: unchanged
    EXPECT_EQ(kept->attachmentId, 3u);
    Feed(mail, ResultBody(6, 0, 7));
    EXPECT_EQ(kept->attachmentId, kNoMailId);
    EXPECT_EQ(kept->attachmentKot, -1);
    EXPECT_EQ(kept->attachmentSubkey, 0u);
    EXPECT_EQ(kept->attachmentCount, 0);
    EXPECT_EQ(kept->currency, 0);
    Feed(mail, ResultBody(8, 2, 7));
    EXPECT_EQ(mail.Mails().size(), 1u);
    Feed(mail, ResultBody(8, 0, 7));
    EXPECT_TRUE(mail.Mails().empty());
}

TEST(MailSystem, FullAndPartialAuctionRefresh) {
    RecordingMail mail;
    AuctionSpec first;
    first.id = 1;
    AuctionSpec gone;
    gone.id = 2;
    gone.endTime = -1;
    AuctionSpec third;
    third.id = 3;
    third.price = 30;
    Feed(mail, AuctionListBody(true, 5, 6, {first, gone, third}));
    ASSERT_EQ(mail.AuctionRecords().size(), 2u);
    EXPECT_EQ(mail.RefreshValue1(), 5);
    EXPECT_EQ(mail.RefreshValue2(), 6);
    EXPECT_EQ(mail.FindAuctionRecord(3)->currency, 30);
    EXPECT_EQ(mail.FindAuctionRecord(1)->SenderName(), u"Seller");
    EXPECT_EQ(mail.FindAuctionRecord(1)->RecipientName(), u"Bidder");
    EXPECT_EQ(mail.FindAuctionRecord(1)->attachmentId, 77u);
    EXPECT_EQ(mail.FindAuctionRecord(1)->expiry, 1000);

    // Partial: an update of a known id, a removal, an unknown id skipped.
    AuctionSpec update = third;
    update.price = 45;
    AuctionSpec remove = first;
    remove.endTime = -1;
    AuctionSpec unknown;
    unknown.id = 99;
    Feed(mail, AuctionListBody(false, 8, 8, {update, remove, unknown}));
    ASSERT_EQ(mail.AuctionRecords().size(), 1u);
    EXPECT_EQ(mail.AuctionRecords()[0]->id, 3u);
    EXPECT_EQ(mail.AuctionRecords()[0]->currency, 45);
    EXPECT_EQ(mail.RefreshValue1(), 5);  // only a full refresh stores them

    mail.ClearAuctions();
    EXPECT_TRUE(mail.AuctionRecords().empty());
    EXPECT_EQ(mail.RefreshValue1(), 0);
}

TEST(MailSystem, BidsTakeTheAuctionAndABuyoutSellsIt) {
    RecordingMail mail;
    MailRecord* auction = mail.AddAuctionRecord(100);
    auction->attachmentId = 77;
    auction->senderId = 9;
    auction->SetSenderName(u"Seller");
    auction->currency = 10;
    auction->buyoutPrice = 50;
    MailRecord* low = mail.AddAuctionRecord(1);
    low->currency = 10;  // not above the price: returned
    low->senderId = 5;
    MailRecord* first = mail.AddAuctionRecord(2);
    first->currency = 20;
    first->senderId = 5;
    first->linkedId = 100;
    MailRecord* second = mail.AddAuctionRecord(3);
    second->currency = 60;
    second->senderId = 6;
    second->SetSenderName(u"Rich");
    second->linkedId = 100;

    mail.PlaceBid(1, 100);
    EXPECT_EQ(mail.FindAuctionRecord(1), nullptr);
    mail.PlaceBid(2, 100);
    EXPECT_EQ(auction->linkedId, 2u);
    EXPECT_EQ(auction->currency, 20);
    EXPECT_EQ(auction->ownerId, 5u);
    mail.PlaceBid(3, 100);  // outbids the first and reaches the buyout
    EXPECT_EQ(mail.FindAuctionRecord(2), nullptr);
    EXPECT_EQ(mail.FindAuctionRecord(3), nullptr);
    EXPECT_EQ(mail.FindAuctionRecord(100), nullptr);
    EXPECT_TRUE(mail.AuctionRecords().empty());
}

TEST(MailSystem, OrphanBidsGoBackOrAreDeleted) {
    RecordingMail mail;
    MailRecord* withMoney = mail.AddAuctionRecord(1);
    withMoney->currency = 5;
    withMoney->linkedId = 42;
    MailRecord* empty = mail.AddAuctionRecord(2);
    empty->linkedId = 42;
    mail.PurgeOrphanBids();
    EXPECT_TRUE(mail.AuctionRecords().empty());
    EXPECT_EQ(mail.deleted.size(), 1u);
    EXPECT_EQ(mail.saved.size(), 1u);
}

}  // namespace
}  // namespace zatnet
